// Tile pixels: filling, the solid test and the OR merge, a 32-bit word at a
// time (words in the little-endian order of the stored blocks).
#include "geo/tiles/tile_data.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace veltrin::mapping {
namespace {

// Works on the bytes of one tile, in whole 32-bit words where it can. fill, is_solid and merge
// share fill_word, which turns a pixel value into the word a uniform tile repeats. A solid tile
// has only a value and a length, no bytes: filling it or merging into it does nothing, while
// is_solid answers from the value and merge can use it as a source.
static_assert(std::endian::native == std::endian::little, "pixel words are little-endian");

uint32_t load_word(const uint8_t* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

void store_word(uint8_t* bytes, uint32_t word) { std::memcpy(bytes, &word, sizeof word); }

// The 32-bit word every word of a tile filled with value holds.
uint32_t fill_word(uint32_t value, uint32_t bits_per_pixel) {
  switch (bits_per_pixel) {
    case 1:
      return (value & 1u) != 0 ? 0xFFFFFFFFu : 0u;
    case 8:
      // Multiplying copies the byte into all four places: 0x2A gives 0x2A2A2A2A.
      return (value & 0xFFu) * 0x01010101u;
    case 16:
      return (value & 0xFFFFu) * 0x00010001u;
    case 32:
      return value;
    default:
      return 0;
  }
}

// The byte a filled tile holds beyond its last whole word.
uint8_t fill_tail_byte(uint32_t value, uint32_t bits_per_pixel) {
  return bits_per_pixel == 1 || bits_per_pixel == 8 ? static_cast<uint8_t>(fill_word(value, bits_per_pixel)) : 0;
}

}  // namespace

TileData::TileData(Segment bytes, uint32_t bits) : segment(std::move(bytes)), bits_per_pixel(bits) {}

TileData::TileData(uint32_t pixel_value, uint32_t length, uint32_t bits)
    : segment{0, length, nullptr, nullptr}, bits_per_pixel(bits), solid(true), value(pixel_value) {}

void TileData::fill(uint32_t pixel_value) {
  uint8_t* bytes = segment.data;
  if (bytes == nullptr) return;
  if (bits_per_pixel == 1 || bits_per_pixel == 8) {
    std::memset(bytes, fill_tail_byte(pixel_value, bits_per_pixel), segment.length);
    return;
  }
  if (bits_per_pixel != 16 && bits_per_pixel != 32) return;
  const uint32_t word = fill_word(pixel_value, bits_per_pixel);
  for (uint32_t at = 0; at + 4 <= segment.length; at += 4) store_word(bytes + at, word);
}

bool TileData::is_solid(uint32_t& pixel_value) const {
  if (solid) {
    pixel_value = value;
    return true;
  }
  const uint8_t* bytes = segment.data;
  // Fewer than 4 bytes hold no whole word, and words - 1 below would wrap around.
  if (bytes == nullptr || segment.length < 4) return false;
  const uint32_t first = load_word(bytes);
  uint32_t pattern = first;
  uint32_t found = first;
  switch (bits_per_pixel) {
    case 1:
      if (first != 0 && first != 0xFFFFFFFFu) return false;
      found = first != 0 ? 1 : 0;
      break;
    case 8:
      found = first & 0xFFu;
      // A first word of 0x05050506 gives found 6 and pattern 0x06060606, so the tile is not
      // uniform.
      pattern = fill_word(found, 8);
      break;
    case 16:
      found = first & 0xFFFFu;
      pattern = fill_word(found, 16);
      break;
    case 32:
      break;
    default:
      return false;
  }
  // Every word holds the pattern when the first does and each word equals
  // the next (one block compare).
  const uint32_t words = segment.length / 4;
  // Compares the bytes with themselves shifted by one word: for 16 bytes, 0..11 against 4..15.
  // Bytes after the last whole word are not looked at.
  if (first != pattern || std::memcmp(bytes, bytes + 4, (words - 1) * 4) != 0) return false;
  pixel_value = found;
  return true;
}

void TileData::merge(const TileData& source, TileData* overlap) {
  uint8_t* target = segment.data;
  if (target == nullptr) return;
  if (!source.solid && source.segment.data == nullptr) return;
  uint8_t* both = overlap != nullptr ? overlap->segment.data : nullptr;
  // The shortest of the blocks sets the range, so none is read or written past its end.
  uint32_t n = std::min(segment.length, source.segment.length);
  if (both != nullptr) n = std::min(n, overlap->segment.length);

  const uint32_t solid_word = source.solid ? fill_word(source.value, bits_per_pixel) : 0;
  const uint8_t solid_byte = source.solid ? fill_tail_byte(source.value, bits_per_pixel) : 0;
  const uint8_t* from = source.segment.data;

  uint32_t at = 0;
  for (; at + 4 <= n; at += 4) {
    const uint32_t incoming = source.solid ? solid_word : load_word(from + at);
    const uint32_t current = load_word(target + at);
    // Must come before target is stored, since it needs the old bits: current 1100 and incoming
    // 1010 add 1000 to the overlap and leave 1110 in target.
    if (both != nullptr) store_word(both + at, load_word(both + at) | (current & incoming));
    store_word(target + at, current | incoming);
  }
  // With n = 10 the words cover bytes 0..7 and this loop 8 and 9.
  for (; at < n; ++at) {
    const uint8_t incoming = source.solid ? solid_byte : from[at];
    if (both != nullptr) both[at] |= static_cast<uint8_t>(target[at] & incoming);
    target[at] |= incoming;
  }
}

}  // namespace veltrin::mapping
