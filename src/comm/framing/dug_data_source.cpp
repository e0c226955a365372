// The framing source of the display-unit gateway link.
#include "comm/framing/dug_data_source.h"

#include <algorithm>
#include <cstring>

#include "comm/framing/byte_stuffing.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/hex_bytes.h"

namespace Comm {

namespace {

enum class DugState { kHunting, kLength, kBody };

constexpr std::size_t kLengthEnd = 3;
static_assert(stuffed_capacity(kDugMaxFrameLength) <= DugDataSource::kBufferSize);

}  // namespace

int DugDataSource::read(std::span<uint8_t> buffer) {
  if (buffer.size() < kDugMaxFrameLength) {
    debug_printf(DLOG_TS "ERROR, DUG::read, data packet too small\n", get_current_time_us());
    return -1;
  }
  const std::span<uint8_t> room = std::span<uint8_t>(receive_).subspan(fill_);
  const int count = inner_.read(room);
  if (count > 0) {
    const std::size_t taken = std::min(static_cast<std::size_t>(count), room.size());
    if (opt::d_dug_raw) {
      debug_printf(DLOG_TS "DUG->DU raw serial data: { %s }\n", get_current_time_us(),
                   hex_dump_block(room.first(taken)).c_str());
    }
    fill_ += taken;
  }
  if (fill_ < kLengthEnd) return 0;
  std::size_t length = 0;
  ScanResult result = ScanResult::kDropped;
  while (result == ScanResult::kDropped) result = scan(buffer, length);
  if (result == ScanResult::kNone) return 0;
  if (opt::d_dug_packet) log_dug_packet(buffer.first(length), "D->O");
  return static_cast<int>(length);
}

DugDataSource::ScanResult DugDataSource::scan(std::span<uint8_t> out, std::size_t& length) {
  DugState state = DugState::kHunting;
  Unstuffer unstuffer;
  std::size_t count = 0;
  for (std::size_t position = 0; position < fill_; ++position) {
    const uint8_t wire_byte = receive_[position];
    if (wire_byte == kFrameStartByte) {
      if (position != 0) {
        debug_printf(DLOG_TS "ERROR: DUG garbage bytes between packets: { %s }\n", get_current_time_us(),
                     buffered_block().c_str());
        log_inner_description();
        drop_front(position);
        return ScanResult::kDropped;
      }
      state = DugState::kLength;
      unstuffer.reset();
      out[count++] = wire_byte;
      continue;
    }
    uint8_t byte = 0;
    if (state == DugState::kHunting || !unstuffer.take(wire_byte, byte)) continue;
    out[count++] = byte;
    if (state == DugState::kLength && count == kLengthEnd) {
      length = dug_length_field(out.first(count));
      if (length < kDugMinLengthField || length > kDugMaxFrameLength) {
        debug_printf(DLOG_TS "ERROR: DUG invalid length %i, { %s }\n", get_current_time_us(), static_cast<int>(length),
                     buffered_block().c_str());
        log_inner_description();
        drop_front(position + 1);
        return ScanResult::kDropped;
      }
      state = DugState::kBody;
    }
    if (state == DugState::kBody && count == length) {
      if (!dug_crc_ok(out.first(count))) {
        debug_printf(DLOG_TS "ERROR: DUG CRC error, { %s }\n", get_current_time_us(), buffered_block().c_str());
        log_inner_description();
        drop_front(position + 1);
        return ScanResult::kDropped;
      }
      drop_front(position + 1);
      return ScanResult::kFrame;
    }
  }
  // A frame in progress starts at the front; anything else is not a frame.
  if (state == DugState::kHunting) fill_ = 0;
  return ScanResult::kNone;
}

std::string DugDataSource::buffered_block() const {
  return hex_dump_block(std::span<const uint8_t>(receive_).first(fill_));
}

void DugDataSource::log_inner_description() const {
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), inner_.describe().c_str());
}

void DugDataSource::drop_front(std::size_t count) {
  std::memmove(receive_.data(), receive_.data() + count, fill_ - count);
  fill_ -= count;
}

int DugDataSource::write(std::span<const uint8_t> frame) {
  const std::size_t length = dug_length_field(frame);
  if (length > kDugMaxFrameLength) {
    debug_printf(DLOG_TS "DUG::write, length of %i is too large\n", get_current_time_us(), static_cast<int>(length));
    return 0;
  }
  if (length < kDugHeaderLength + 2 || frame.size() < length) {
    debug_printf(DLOG_TS "DUG::write, length of %i does not fit a frame of %zu bytes\n", get_current_time_us(),
                 static_cast<int>(length), frame.size());
    return 0;
  }
  std::array<uint8_t, kDugMaxFrameLength> framed{};
  std::copy_n(frame.begin(), length, framed.begin());
  const std::span<uint8_t> whole(framed.data(), length);
  if (opt::d_dug_packet) log_dug_packet(whole, "O->D");
  complete_dug_frame(whole);
  const std::size_t stuffed = stuff_bytes(whole, send_);
  const std::span<const uint8_t> wire(send_.data(), stuffed);
  if (opt::d_dug_raw) {
    debug_printf(DLOG_TS "DU->DUG raw serial data: { %s }\n", get_current_time_us(), hex_dump_block(wire).c_str());
  }
  const int written = inner_.write(wire);
  if (written == static_cast<int>(stuffed)) return static_cast<int>(length);
  debug_printf(DLOG_TS "ERROR DUG write, only wrote %i of %i bytes\n", get_current_time_us(), written,
               static_cast<int>(stuffed));
  log_inner_description();
  return 0;
}

}  // namespace Comm
