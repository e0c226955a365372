// The framing source of the in-cab link: cuts the stuffed byte stream of its
// inner source into checked InCab packets, and frames, stuffs and sends the
// packets written to it.
//
// Reading: each read takes what the inner source has into a 222-byte buffer
// and scans it from the start. 0xD4 begins a frame; escapes are undone; at
// 8 bytes the header CRC and the data length are checked, at 10 + n bytes
// the data CRC. The first whole packet is returned and the buffer then
// begins with its last byte. Without one, a frame still in progress is kept
// at the front of the buffer for the next read and any other byte is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/framing/incab_packet.h"
#include "comm/sources/data_source.h"

namespace Comm {

class InCabDataSource final : public DataSource {
 public:
  static constexpr std::size_t kBufferSize = 222;

  // The inner source is not owned and must outlive this one.
  explicit InCabDataSource(DataSource& inner) : inner_(inner) {}

  // One checked packet; 0 when none is whole yet; -1 when buffer is smaller
  // than the largest packet (74 bytes).
  int read(std::span<uint8_t> buffer) override;
  // Sets the start byte and CRCs of the packet (length byte, id and data
  // filled), stuffs and sends it. Returns the packet length when the inner
  // source took every byte, else 0.
  int write(std::span<const uint8_t> packet) override;
  bool get_baud_rate(int& bits_per_second) override { return inner_.get_baud_rate(bits_per_second); }

 private:
  // Scans the buffered bytes; the length of the packet written to out, or 0.
  int scan(std::span<uint8_t> out);
  void drop_front(std::size_t count);

  DataSource& inner_;
  std::array<uint8_t, kBufferSize> receive_{};
  std::size_t fill_ = 0;
  std::array<uint8_t, kBufferSize> send_{};
};

}  // namespace Comm
