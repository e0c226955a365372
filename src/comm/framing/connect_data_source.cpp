// The framing source of the Connect gateway link.
#include "comm/framing/connect_data_source.h"

#include <algorithm>
#include <cinttypes>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace Comm {
namespace {

bool plausible_length(std::size_t length) {
  return length >= kConnectHeaderLength && length <= kConnectMaxPacketLength;
}

bool plausible_header_word(uint16_t word) {
  return connect_version(word) == kConnectVersion && plausible_length(connect_length(word));
}

}  // namespace

bool ConnectDataSource::fill_to(std::size_t wanted) {
  if (held_ >= wanted) return true;
  const std::span<uint8_t> missing = std::span<uint8_t>(packet_).subspan(held_, wanted - held_);
  const int count = inner_.read(missing);
  if (count < 0) return false;
  held_ += std::min(static_cast<std::size_t>(count), missing.size());
  return true;
}

void ConnectDataSource::log_bad_header_word() const {
  if (connect_version(header_word()) != kConnectVersion) {
    debug_printf(DLOG_TS "ERROR, ConnectDataSource::read, packet version is incorrect\n", get_current_time_us());
  } else {
    debug_printf(DLOG_TS "ERROR, ConnectDataSource::read, packet length is impossible\n", get_current_time_us());
  }
}

void ConnectDataSource::hunt() {
  for (std::size_t dropped = 0; dropped < kConnectMaxPacketLength; ++dropped) {
    packet_[0] = packet_[1];
    held_ = 1;
    ++hunt_dropped_;
    ++dropped_;
    if (!fill_to(kConnectHeaderWordLength) || held_ < kConnectHeaderWordLength) return;
    if (plausible_header_word(header_word())) {
      end_hunt();
      return;
    }
  }
}

void ConnectDataSource::end_hunt() {
  if (hunt_dropped_ == 0) return;
  debug_printf(DLOG_TS "ConnectDataSource::read, dropped %zu bytes before the next header word\n",
               get_current_time_us(), hunt_dropped_);
  hunt_dropped_ = 0;
}

int ConnectDataSource::read(std::span<uint8_t> buffer) {
  if (buffer.size() != kConnectMaxPacketLength) {
    debug_printf(DLOG_TS "ERROR, ConnectDataSource::read, data packet too small\n", get_current_time_us());
    return -1;
  }
  if (held_ < kConnectHeaderWordLength) {
    if (!fill_to(kConnectHeaderWordLength)) return -1;
    if (held_ < kConnectHeaderWordLength) return 0;
  }
  if (!plausible_header_word(header_word())) {
    if (hunt_dropped_ == 0) log_bad_header_word();
    hunt();
    return -1;
  }
  end_hunt();
  const std::size_t length = connect_length(header_word());
  if (!fill_to(length)) return -1;
  if (held_ < length) return 0;
  std::copy(packet_.begin(), packet_.end(), buffer.begin());
  held_ = 0;
  if (opt::d_connect_packet) log_gateway_message(buffer.first(length), "Connect -> OMAP Packet");
  return static_cast<int>(length);
}

int ConnectDataSource::write(std::span<const uint8_t> packet) {
  if (opt::d_connect_packet) log_gateway_message(packet, "OMAP -> Connect Packet");
  return inner_.write(packet);
}

std::string ConnectDataSource::describe() const {
  std::string text;
  string_appendf(&text, "Connect link: %" PRIu64 " bytes dropped", dropped_);
  return text;
}

}  // namespace Comm
