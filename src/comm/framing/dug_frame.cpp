// The frame of the display-unit gateway link.
#include "comm/framing/dug_frame.h"

#include "comm/framing/byte_stuffing.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/crc16.h"
#include "util/hex_bytes.h"

namespace Comm {

namespace {

bool holds_whole_frame(std::span<const uint8_t> frame) {
  const std::size_t length = dug_length_field(frame);
  return length >= kDugMinLengthField && length <= kDugMaxFrameLength && frame.size() >= length;
}

uint16_t frame_crc(std::span<const uint8_t> frame, std::size_t length) {
  return crc16_ccitt(frame.subspan(1, length - 3));
}

}  // namespace

std::size_t dug_length_field(std::span<const uint8_t> frame) {
  if (frame.size() < 3) return 0;
  return static_cast<std::size_t>(frame[1] | (frame[2] << 8));
}

bool dug_crc_ok(std::span<const uint8_t> frame) {
  if (!holds_whole_frame(frame)) return false;
  const std::size_t length = dug_length_field(frame);
  const uint16_t crc = frame_crc(frame, length);
  return frame[length - 2] == static_cast<uint8_t>(crc) && frame[length - 1] == static_cast<uint8_t>(crc >> 8);
}

bool complete_dug_frame(std::span<uint8_t> frame) {
  if (!holds_whole_frame(frame)) return false;
  const std::size_t length = dug_length_field(frame);
  frame[0] = kFrameStartByte;
  const uint16_t crc = frame_crc(frame, length);
  frame[length - 2] = static_cast<uint8_t>(crc);
  frame[length - 1] = static_cast<uint8_t>(crc >> 8);
  return true;
}

void log_dug_packet(std::span<const uint8_t> frame, const char* direction) {
  if (frame.size() < kDugHeaderLength) return;
  const std::size_t length = dug_length_field(frame);
  std::span<const uint8_t> data;
  if (length > kDugHeaderLength + 2 && length <= frame.size()) data = frame.subspan(kDugHeaderLength, length - 9);
  const unsigned flags = frame[6];
  debug_printf(DLOG_TS "DUGPacket(%s): id = 0x%.01x%.02x%.02x%.02x bus=%i pri=%i { %s }\n", get_current_time_us(),
               direction, flags & 1u, unsigned{frame[5]}, unsigned{frame[4]}, unsigned{frame[3]},
               static_cast<int>(flags >> 5), static_cast<int>((flags >> 2) & 7u), hex_dump_block(data).c_str());
}

}  // namespace Comm
