#include "util/crc32.h"

#include <zlib.h>

#include <algorithm>

uint32_t crc32_continue(uint32_t crc, std::string_view bytes) {
  uLong value = crc;
  // zlib takes lengths as uInt: feed it in pieces that fit.
  constexpr std::size_t kPiece = 1u << 30;
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), kPiece);
    value = crc32(value, reinterpret_cast<const Bytef *>(bytes.data()),
                  static_cast<uInt>(piece));
    bytes.remove_prefix(piece);
  }
  return static_cast<uint32_t>(value);
}
