// The pairing key's bytes and their hexadecimal form.
#include "companion/link/pairing_key.h"

#include <string.h>

#include <algorithm>

namespace veltrin::mfi {

PairingKey::PairingKey(std::span<const uint8_t, kSize> bytes) { std::copy(bytes.begin(), bytes.end(), bytes_.begin()); }

PairingKey::~PairingKey() { explicit_bzero(bytes_.data(), bytes_.size()); }

std::string PairingKey::hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * kSize);
  for (const uint8_t byte : bytes_) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

}  // namespace veltrin::mfi
