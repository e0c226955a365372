// The framing source of the display-unit gateway link: cuts the stuffed
// byte stream of its inner source into checked DUG frames, and stuffs and
// sends the frames written to it.
//
// Reading: each read takes what the inner source has into a 219-byte buffer
// and scans it from the start. A start byte anywhere but first reports the
// bytes before it as garbage and drops them; a length field outside 5 to 73
// or a failed CRC is reported and the bytes up to it dropped; each drop
// scans again. A frame still in
// progress stays at the front of the buffer; bytes outside a frame are
// dropped. A scan leaves at most 214 bytes (a frame is at most 145 bytes
// stuffed), so the buffer always has room for the next read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "comm/framing/dug_frame.h"
#include "comm/sources/data_source.h"

namespace Comm {

class DugDataSource final : public DataSource {
 public:
  static constexpr std::size_t kBufferSize = 219;

  // The inner source is not owned and must outlive this one; its
  // description follows every error line.
  explicit DugDataSource(DataSource& inner) : inner_(inner) {}

  // One checked frame; 0 when none is whole yet; -1 when buffer is smaller
  // than the largest frame (73 bytes).
  int read(std::span<uint8_t> buffer) override;
  // Sets the start byte and CRC of the frame (length field, id bytes and data
  // filled), stuffs and sends it. Returns the frame length when the inner
  // source took every byte, else 0.
  int write(std::span<const uint8_t> frame) override;
  bool get_baud_rate(int& bits_per_second) override { return inner_.get_baud_rate(bits_per_second); }

 private:
  enum class ScanResult { kFrame, kDropped, kNone };
  ScanResult scan(std::span<uint8_t> out, std::size_t& length);
  // The buffered bytes as a byte block, for the error lines.
  std::string buffered_block() const;
  // Follows each error line.
  void log_inner_description() const;
  void drop_front(std::size_t count);

  DataSource& inner_;
  std::array<uint8_t, kBufferSize> receive_{};
  std::size_t fill_ = 0;
  std::array<uint8_t, kBufferSize> send_{};
};

}  // namespace Comm
