// The byte stuffing of the in-cab and display-unit gateway links: after the
// start byte 0xD4, every 0xD4 or 0xA6 travels as the escape byte 0xA6 and the
// byte with its nibbles swapped, so 0xD4 on the wire always starts a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Comm {

inline constexpr uint8_t kFrameStartByte = 0xD4;
inline constexpr uint8_t kEscapeByte = 0xA6;

constexpr uint8_t swap_nibbles(uint8_t byte) { return static_cast<uint8_t>((byte << 4) | (byte >> 4)); }

// The most bytes a frame of frame_length bytes takes once stuffed.
constexpr std::size_t stuffed_capacity(std::size_t frame_length) {
  return frame_length == 0 ? 0 : 2 * frame_length - 1;
}

// Stuffs frame into out (the first byte as it is) and returns the count
// written; 0 when out is smaller than stuffed_capacity(frame.size()).
std::size_t stuff_bytes(std::span<const uint8_t> frame, std::span<uint8_t> out);

// Undoes the stuffing one wire byte at a time.
class Unstuffer {
 public:
  // Drops a pending escape (a start byte begins a new frame).
  void reset() { escape_pending_ = false; }
  // False when the byte was an escape and gives nothing yet; else true with
  // the frame byte in out.
  bool take(uint8_t wire_byte, uint8_t& out) {
    if (escape_pending_) {
      escape_pending_ = false;
      out = swap_nibbles(wire_byte);
      return true;
    }
    if (wire_byte == kEscapeByte) {
      escape_pending_ = true;
      return false;
    }
    out = wire_byte;
    return true;
  }

 private:
  bool escape_pending_ = false;
};

}  // namespace Comm
