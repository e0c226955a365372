// The adapter of the display-unit gateway link.
#include "comm/framing/dug_to_incab.h"

#include <algorithm>
#include <array>

#include "comm/framing/dug_frame.h"
#include "comm/framing/incab_packet.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr std::size_t kDugSourceOffset = 3;
constexpr std::size_t kDugSpecificOffset = 4;
constexpr std::size_t kDugFormatOffset = 5;
constexpr std::size_t kDugFlagsOffset = 6;
constexpr uint8_t kDugFlagDataPage = 0x01;
constexpr int kDugFlagPriorityShift = 2;
constexpr int kDugFlagBusShift = 5;
constexpr uint32_t kDugCanGroupBits = uint32_t{15} << 28;

uint32_t incab_id_of_dug_frame(std::span<const uint8_t> frame) {
  const uint8_t flags = frame[kDugFlagsOffset];
  const uint32_t page = flags & kDugFlagDataPage;
  const uint32_t bus = (flags >> kDugFlagBusShift) & 1u;
  return kDugCanGroupBits | (bus << 27) | (page << 26) | (uint32_t{frame[kDugSourceOffset]} << 16) |
         (uint32_t{frame[kDugFormatOffset]} << 8) | frame[kDugSpecificOffset];
}

}  // namespace

int Dug2InCab::read(std::span<uint8_t> buffer) {
  std::array<uint8_t, kDugMaxFrameLength> frame{};
  const int count = framing_.read(frame);
  if (count <= 0) return 0;
  if (buffer.size() < kIncabMaxPacketLength) {
    debug_printf(DLOG_TS "ERROR, Dug2InCab read -- max_count is not large enough\n", get_current_time_us());
    return 0;
  }
  const std::size_t held = std::min(static_cast<std::size_t>(count), frame.size());
  const std::size_t length = dug_length_field(frame);
  if (length < kDugFrameOverhead || length > held) {
    debug_printf(DLOG_TS "ERROR, Dug2InCab read -- frame length %i is shorter than its header and CRC, dropped\n",
                 get_current_time_us(), static_cast<int>(length));
    return 0;
  }
  const std::size_t data_length = length - kDugFrameOverhead;
  std::fill(buffer.begin(), buffer.end(), uint8_t{0});
  buffer[1] = static_cast<uint8_t>(data_length);
  set_incab_id(buffer, incab_id_of_dug_frame(frame));
  std::copy_n(frame.begin() + kDugHeaderLength, data_length, buffer.begin() + kIncabHeaderLength);
  complete_incab_packet(buffer);
  return static_cast<int>(packet_length(buffer));
}

int Dug2InCab::write(std::span<const uint8_t> packet) {
  if (!holds_incab_data(packet)) {
    debug_printf(DLOG_TS "ERROR, Dug2InCab write -- %i bytes are not a whole packet\n", get_current_time_us(),
                 static_cast<int>(packet.size()));
    return 0;
  }
  const uint32_t id = incab_id(packet);
  const std::span<const uint8_t> data = incab_data(packet);
  const std::size_t length = data.size() + kDugFrameOverhead;
  std::array<uint8_t, kDugMaxFrameLength> frame{};
  frame[1] = static_cast<uint8_t>(length);
  frame[2] = static_cast<uint8_t>(length >> 8);
  frame[kDugSourceOffset] = kDugDisplayAddress;
  frame[kDugSpecificOffset] = static_cast<uint8_t>(pdu_specific(id));
  frame[kDugFormatOffset] = static_cast<uint8_t>(pdu_format(id));
  const auto priority = static_cast<uint8_t>((id >> 16) & 7u);
  frame[kDugFlagsOffset] = static_cast<uint8_t>(data_page(id) | (priority << kDugFlagPriorityShift) |
                                                (can_bus(id) << kDugFlagBusShift));
  std::copy(data.begin(), data.end(), frame.begin() + kDugHeaderLength);
  return framing_.write(std::span<const uint8_t>(frame).first(length));
}

}  // namespace Comm
