// Paints horizontal runs of pixels into a pixel buffer in memory. Pixel
// (x, y) is unit x + y * stride; at 1 bit per pixel unit i is bit i mod 32
// of 32-bit word i / 32, least significant bit first, rows unpadded. No
// clipping: every run must lie inside the buffer.
#pragma once

#include <cstdint>

namespace veltrin::mapping {

struct ImageScanLines {
  // Sets pixels x_begin <= x < x_end of row y to value (1 bit: set when
  // value is not 0). Other depths than 1, 8, 16 and 32 paint nothing.
  void fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t value) const;

  uint8_t* pixels = nullptr;
  uint32_t stride = 0;
  uint32_t bits_per_pixel = 0;
};

}  // namespace veltrin::mapping
