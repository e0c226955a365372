// The GPS signature scanner.
#include "comm/sources/gps_signature_scanner.h"

#include <algorithm>
#include <cstring>

namespace Comm {
namespace {

// The caller must ensure that at + 2 lies inside bytes; nothing is checked here.
bool is_signature_at(std::span<const uint8_t> bytes, std::size_t at) {
  return bytes[at] == '$' && bytes[at + 1] == 'G' && (bytes[at + 2] == 'P' || bytes[at + 2] == 'N');
}

}  // namespace

std::size_t GpsSignatureScanner::restore(std::span<uint8_t> buffer) const {
  const std::size_t count = std::min(kept_, buffer.size());
  if (count > 0) std::memcpy(buffer.data(), carry_.data(), count);
  return count;
}

std::size_t GpsSignatureScanner::scan(std::span<uint8_t> buffer, std::size_t length) {
  const std::span<uint8_t> bytes = buffer.first(std::min(length, buffer.size()));
  for (std::size_t at = 0; at + kSignatureLength <= bytes.size(); ++at) {
    if (!is_signature_at(bytes, at)) continue;
    const std::size_t count = bytes.size() - at;
    // Source and target may overlap, which memmove allows and memcpy does not.
    std::memmove(bytes.data(), bytes.data() + at, count);
    kept_ = 0;
    return count;
  }
  // Two bytes are too short for a whole signature, so none is missed or found twice. If a read
  // ends in "$G" and the next begins with "PGGA", the restored buffer starts "$GPGGA" and matches
  // at 0.
  kept_ = std::min(bytes.size(), kCarryLength);
  if (kept_ > 0) std::memcpy(carry_.data(), bytes.data() + bytes.size() - kept_, kept_);
  return 0;
}

}  // namespace Comm
