// PairingKey: the 32 secret bytes that a paired companion tablet shares with
// the display. Every copy is wiped when it goes; the bytes are never logged,
// sent or exported, and leave the display only as the 64 hexadecimal digits
// shown to the dealer for pairing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace veltrin::mfi {

class PairingKey {
 public:
  static constexpr std::size_t kSize = 32;

  explicit PairingKey(std::span<const uint8_t, kSize> bytes);
  PairingKey(const PairingKey& other) = default;
  PairingKey& operator=(const PairingKey& other) = default;
  ~PairingKey();

  std::span<const uint8_t, kSize> bytes() const { return bytes_; }
  // Lower-case hexadecimal digits, two a byte.
  std::string hex() const;

 private:
  std::array<uint8_t, kSize> bytes_;
};

}  // namespace veltrin::mfi
