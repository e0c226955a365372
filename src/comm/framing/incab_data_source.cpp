// The framing source of the in-cab link.
#include "comm/framing/incab_data_source.h"

#include <algorithm>
#include <cstring>

#include "comm/framing/byte_stuffing.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/hex_bytes.h"

namespace Comm {

namespace {

enum class ScanState { kHunting, kHeader, kData };

static_assert(stuffed_capacity(kIncabMaxPacketLength) <= InCabDataSource::kBufferSize);

}  // namespace

int InCabDataSource::read(std::span<uint8_t> buffer) {
  if (buffer.size() < kIncabMaxPacketLength) {
    debug_printf(DLOG_TS "ERROR, InCabDataSource::read, data packet too small\n", get_current_time_us());
    return -1;
  }
  if (fill_ < kBufferSize) {
    const std::size_t room = kBufferSize - fill_;
    const int count = inner_.read(std::span<uint8_t>(receive_).subspan(fill_));
    if (count > 0) fill_ += std::min(static_cast<std::size_t>(count), room);
  }
  if (fill_ < kIncabHeaderLength) return 0;
  const int length = scan(buffer.first(kIncabMaxPacketLength));
  if (length > 0 && opt::d_incab_raw) {
    debug_printf(DLOG_TS "InCab -> DU Packet: { %s }\n", get_current_time_us(),
                 hex_dump_block(buffer.first(static_cast<std::size_t>(length))).c_str());
  }
  return length;
}

int InCabDataSource::scan(std::span<uint8_t> out) {
  ScanState state = ScanState::kHunting;
  Unstuffer unstuffer;
  std::size_t count = 0;
  std::size_t wanted = 0;
  std::size_t latest_start = 0;
  for (std::size_t position = 0; position < fill_; ++position) {
    const uint8_t wire_byte = receive_[position];
    if (wire_byte == kFrameStartByte) {
      state = ScanState::kHeader;
      unstuffer.reset();
      latest_start = position;
      count = 0;
      out[count++] = wire_byte;
      continue;
    }
    uint8_t byte = 0;
    if (state == ScanState::kHunting || !unstuffer.take(wire_byte, byte)) continue;
    out[count++] = byte;
    if (state == ScanState::kHeader && count == kIncabHeaderLength) {
      if (!incab_header_crc_ok(out.first(count))) {
        debug_printf(DLOG_TS "ERROR: InCab packet header CRC error\n", get_current_time_us());
        state = ScanState::kHunting;
        continue;
      }
      const int data_length = out[1];
      if (data_length > kIncabMaxDataLength) {
        debug_printf(DLOG_TS "ERROR: InCab packet data length %i is too large\n", get_current_time_us(), data_length);
        state = ScanState::kHunting;
        continue;
      }
      wanted = packet_length(out.first(count));
      state = ScanState::kData;
    }
    if (state == ScanState::kData && count == wanted) {
      if (wanted > kIncabHeaderLength && !incab_data_crc_ok(out.first(count))) {
        debug_printf(DLOG_TS "ERROR: InCab data CRC error\n", get_current_time_us());
        state = ScanState::kHunting;
        continue;
      }
      // The packet's last byte stays at the front; the next scan skips it.
      drop_front(position);
      return static_cast<int>(count);
    }
  }
  if (state == ScanState::kHunting) {
    fill_ = 0;
  } else {
    drop_front(latest_start);
  }
  return 0;
}

void InCabDataSource::drop_front(std::size_t count) {
  if (count == 0) return;
  std::memmove(receive_.data(), receive_.data() + count, fill_ - count);
  fill_ -= count;
}

int InCabDataSource::write(std::span<const uint8_t> packet) {
  std::array<uint8_t, kIncabMaxPacketLength> framed{};
  const std::size_t length = packet_length(packet);
  if (packet.size() < length || length > framed.size()) {
    debug_printf(DLOG_TS "ERROR, InCabDataSource::write, packet of %zu bytes is not a whole packet\n",
                 get_current_time_us(), packet.size());
    return 0;
  }
  std::copy_n(packet.begin(), length, framed.begin());
  const std::span<uint8_t> frame(framed.data(), length);
  complete_incab_packet(frame);
  if (opt::d_incab_raw) {
    debug_printf(DLOG_TS "DU->InCab packet: { %s }\n", get_current_time_us(), hex_dump_block(frame).c_str());
  }
  const std::size_t stuffed = stuff_bytes(frame, send_);
  const std::span<const uint8_t> wire(send_.data(), stuffed);
  if (opt::d_incab_bytestuff) {
    debug_printf(DLOG_TS "Byte stuffed RS422 data: { %s }\n", get_current_time_us(), hex_dump_block(wire).c_str());
  }
  const int written = inner_.write(wire);
  return written == static_cast<int>(stuffed) ? static_cast<int>(length) : 0;
}

}  // namespace Comm
