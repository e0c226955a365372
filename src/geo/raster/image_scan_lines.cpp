// Block fills of one run at each depth: whole 32-bit words of bits, byte
// fills, two 16-bit pixels per 32-bit store, 32-bit words.
#include "geo/raster/image_scan_lines.h"

#include <cstring>

namespace veltrin::mapping {
namespace {

void store16(uint8_t* at, uint16_t unit) { std::memcpy(at, &unit, sizeof unit); }
void store32(uint8_t* at, uint32_t word) { std::memcpy(at, &word, sizeof word); }

// Sets or clears the bits of one word selected by mask.
void update_word(uint8_t* at, uint32_t mask, bool set) {
  uint32_t word;
  std::memcpy(&word, at, sizeof word);
  word = set ? (word | mask) : (word & ~mask);
  store32(at, word);
}

void fill_bits(uint8_t* pixels, uint64_t begin, uint64_t end, bool set) {
  const uint64_t first_word = begin / 32;
  const uint64_t last_word = end / 32;
  const uint32_t first_bit = static_cast<uint32_t>(begin % 32);
  const uint32_t end_bit = static_cast<uint32_t>(end % 32);
  if (first_word == last_word) {
    update_word(pixels + first_word * 4, ((1u << end_bit) - 1u) & ~((1u << first_bit) - 1u), set);
    return;
  }
  // A first word the run covers whole is stored with the middle ones.
  uint64_t word = first_word;
  if (first_bit != 0) update_word(pixels + word++ * 4, ~0u << first_bit, set);
  const uint64_t middle_words = last_word - word;
  std::memset(pixels + word * 4, set ? 0xFF : 0x00, middle_words * 4);
  if (end_bit != 0) update_word(pixels + last_word * 4, (1u << end_bit) - 1u, set);
}

void fill_units16(uint8_t* pixels, uint64_t begin, uint64_t end, uint16_t unit) {
  if (begin < end && begin % 2 != 0) store16(pixels + begin * 2, unit);
  if (begin % 2 != 0) ++begin;
  if (begin < end && end % 2 != 0) {
    --end;
    store16(pixels + end * 2, unit);
  }
  const uint32_t pair = uint32_t{unit} * 0x00010001u;
  for (uint64_t at = begin; at < end; at += 2) store32(pixels + at * 2, pair);
}

}  // namespace

void ImageScanLines::fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t value) const {
  const uint64_t row = uint64_t{y} * stride;
  const uint64_t begin = x_begin + row;
  const uint64_t end = x_end + row;
  if (begin >= end) return;
  switch (bits_per_pixel) {
    case 1:
      fill_bits(pixels, begin, end, value != 0);
      break;
    case 8:
      std::memset(pixels + begin, static_cast<uint8_t>(value), end - begin);
      break;
    case 16:
      fill_units16(pixels, begin, end, static_cast<uint16_t>(value));
      break;
    case 32:
      for (uint64_t at = begin; at < end; ++at) store32(pixels + at * 4, value);
      break;
    default:
      break;
  }
}

}  // namespace veltrin::mapping
