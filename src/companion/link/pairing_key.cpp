// The pairing key's bytes and their hexadecimal form.
#include "companion/link/pairing_key.h"

#include <string.h>

#include <algorithm>

#include "util/hex_bytes.h"

namespace veltrin::mfi {

PairingKey::PairingKey(std::span<const uint8_t, kSize> bytes) { std::copy(bytes.begin(), bytes.end(), bytes_.begin()); }

PairingKey::~PairingKey() { explicit_bzero(bytes_.data(), bytes_.size()); }

std::string PairingKey::hex() const { return hex_digits(bytes_); }

}  // namespace veltrin::mfi
