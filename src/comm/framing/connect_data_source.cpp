// The framing source of the Connect gateway link.
#include "comm/framing/connect_data_source.h"

#include <algorithm>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {

bool ConnectDataSource::fill_to(std::size_t wanted) {
  if (held_ >= wanted) return true;
  const std::span<uint8_t> missing = std::span<uint8_t>(packet_).subspan(held_, wanted - held_);
  const int count = inner_.read(missing);
  if (count < 0) return false;
  held_ += std::min(static_cast<std::size_t>(count), missing.size());
  return true;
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
  const auto header_word = static_cast<uint16_t>(packet_[0] | (packet_[1] << 8));
  const std::size_t length = connect_length(header_word);
  if (connect_version(header_word) != kConnectVersion) {
    debug_printf(DLOG_TS "ERROR, ConnectDataSource::read, packet version is incorrect\n", get_current_time_us());
    held_ = 0;
    return -1;
  }
  if (length < kConnectHeaderLength || length > kConnectMaxPacketLength) {
    debug_printf(DLOG_TS "ERROR, ConnectDataSource::read, packet length is impossible\n", get_current_time_us());
    held_ = 0;
    return -1;
  }
  if (!fill_to(length)) return -1;
  if (held_ < length) return 0;
  std::copy(packet_.begin(), packet_.end(), buffer.begin());
  held_ = 0;
  if (opt::d_connect_packet) log_connect_packet(buffer.first(length), "Connect -> OMAP Packet");
  return static_cast<int>(length);
}

int ConnectDataSource::write(std::span<const uint8_t> packet) {
  if (opt::d_connect_packet) log_connect_packet(packet, "OMAP -> Connect Packet");
  return inner_.write(packet);
}

}  // namespace Comm
