// The adapter of the Connect gateway link.
#include "comm/framing/connect_to_incab.h"

#include <algorithm>
#include <array>

#include "comm/framing/connect_packet.h"
#include "comm/framing/incab_packet.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr std::size_t kConnectSourceOffset = 2;
constexpr std::size_t kConnectDestinationOffset = 3;
constexpr std::size_t kConnectPriorityOffset = 4;
constexpr std::size_t kConnectBusOffset = 5;
constexpr std::size_t kConnectDataCountOffset = 7;
constexpr std::size_t kConnectMessageIdOffset = 8;
constexpr uint32_t kConnectCanGroupBits = uint32_t{15} << 28;

uint32_t connect_message_id(std::span<const uint8_t> packet) {
  uint32_t id = 0;
  for (std::size_t i = 0; i < 4; ++i) id |= static_cast<uint32_t>(packet[kConnectMessageIdOffset + i]) << (8 * i);
  return id;
}

uint32_t incab_id_of_connect_packet(std::span<const uint8_t> packet) {
  const uint32_t message_id = connect_message_id(packet);
  const uint32_t format = (message_id >> 8) & 0xFF;
  const uint32_t specific = format >= kPdu2FirstFormat ? message_id & 0xFF : packet[kConnectDestinationOffset];
  const uint32_t page = (message_id >> 16) & 1u;
  const uint32_t bus = packet[kConnectBusOffset] & 1u;
  const uint32_t source = packet[kConnectSourceOffset];
  return kConnectCanGroupBits | (bus << 27) | (page << 26) | (source << 16) | (format << 8) | specific;
}

}  // namespace

int Connect2InCab::read(std::span<uint8_t> buffer) {
  std::array<uint8_t, kConnectMaxPacketLength> packet{};
  const int count = framing_.read(packet);
  if (count <= 0) return count;
  if (buffer.size() != kIncabMaxPacketLength) {
    debug_printf(DLOG_TS "ERROR, Connect2InCab read -- max_count is not large enough\n", get_current_time_us());
    return 0;
  }
  const std::size_t held = std::min(static_cast<std::size_t>(count), packet.size());
  const std::size_t header_length =
      held < kConnectHeaderLength ? 0 : connect_length(static_cast<uint16_t>(packet[0] | (packet[1] << 8)));
  const std::size_t data_length = packet[kConnectDataCountOffset];
  if (held < kConnectHeaderLength || data_length > static_cast<std::size_t>(kIncabMaxDataLength) ||
      kConnectHeaderLength + data_length > std::min(header_length, held)) {
    debug_printf(DLOG_TS "ERROR, Connect2InCab read -- data count %i does not fit a packet of length %i, dropped\n",
                 get_current_time_us(), static_cast<int>(data_length), static_cast<int>(std::min(header_length, held)));
    return 0;
  }
  std::fill(buffer.begin(), buffer.end(), uint8_t{0});
  buffer[1] = static_cast<uint8_t>(data_length);
  set_incab_id(buffer, incab_id_of_connect_packet(packet));
  std::copy_n(packet.begin() + kConnectHeaderLength, data_length, buffer.begin() + kIncabHeaderLength);
  complete_incab_packet(buffer);
  return static_cast<int>(packet_length(buffer));
}

int Connect2InCab::write(std::span<const uint8_t> packet) {
  if (!holds_incab_data(packet)) {
    debug_printf(DLOG_TS "ERROR, Connect2InCab write -- %i bytes are not a whole packet\n", get_current_time_us(),
                 static_cast<int>(packet.size()));
    return 0;
  }
  const uint32_t id = incab_id(packet);
  const std::span<const uint8_t> data = incab_data(packet);
  const std::size_t length = kConnectHeaderLength + data.size();
  const auto header_word = static_cast<uint16_t>(kConnectVersion | (length << 4));
  const auto format = static_cast<uint32_t>(pdu_format(id));
  const uint32_t message_id = static_cast<uint32_t>(data_page(id)) * 65536 + format * 256 +
                              (format >= kPdu2FirstFormat ? static_cast<uint32_t>(pdu_specific(id)) : 0);
  std::array<uint8_t, kConnectMaxPacketLength> out{};
  out[0] = static_cast<uint8_t>(header_word);
  out[1] = static_cast<uint8_t>(header_word >> 8);
  out[kConnectDestinationOffset] = static_cast<uint8_t>(pdu_specific(id));
  out[kConnectPriorityOffset] = static_cast<uint8_t>((id >> 16) & 7u);
  out[kConnectBusOffset] = static_cast<uint8_t>(can_bus(id));
  out[kConnectDataCountOffset] = static_cast<uint8_t>(data.size());
  for (std::size_t i = 0; i < 4; ++i) out[kConnectMessageIdOffset + i] = static_cast<uint8_t>(message_id >> (8 * i));
  std::copy(data.begin(), data.end(), out.begin() + kConnectHeaderLength);
  return framing_.write(std::span<const uint8_t>(out).first(length));
}

}  // namespace Comm
