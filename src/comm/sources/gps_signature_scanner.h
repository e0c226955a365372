// Finds where a GPS receiver's sentences begin ("$GP" or "$GN") in a byte
// stream that arrives cut into reads. The last bytes of a read that could
// start a signature are kept and put in front of the next read, so a
// signature split across reads is found; the bytes from the signature on
// are then what the caller hands on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Comm {

class GpsSignatureScanner {
 public:
  // Signature length, and how many bytes a read carries into the next.
  static constexpr std::size_t kSignatureLength = 3;
  static constexpr std::size_t kCarryLength = kSignatureLength - 1;

  // Writes the kept bytes to the front of buffer (which holds at least
  // kCarryLength bytes) and returns their count; the next read goes after them.
  std::size_t restore(std::span<uint8_t> buffer) const;

  // Scans the first length bytes of buffer: the restored bytes and the new
  // ones after them. On a signature, moves the bytes from its first byte on
  // to the front of buffer and returns their count. Otherwise keeps the
  // last bytes for the next read and returns 0.
  std::size_t scan(std::span<uint8_t> buffer, std::size_t length);

  // Forgets the kept bytes.
  void clear() { kept_ = 0; }

 private:
  std::array<uint8_t, kCarryLength> carry_{};
  std::size_t kept_ = 0;
};

}  // namespace Comm
