// Walks one edge of a polygon downward a row at a time in 1/65536 pixel
// fixed point, giving the edge's x where it crosses the centre line of each
// row, rounded to the nearest pixel boundary (an exact half rounds down).
// Fields are 64-bit: an edge may span 65536 pixels, whose product with
// 65536 does not fit 32 bits.
#pragma once

#include <cstdint>

namespace veltrin::mapping {

struct EdgeStepper {
  // Starts the edge from the current (x, y) to (to_x, to_y). A horizontal
  // edge stops after recording its end.
  void set_up(int64_t to_x, int64_t to_y);
  // Moves x to the next row's crossing; the caller advances y first, except
  // for the first step after set_up, which gives the near row's crossing.
  // On the far row x is the far corner's x exactly.
  void step();

  int64_t x = 0;
  int64_t y = 0;
  int64_t x_end = 0;
  int64_t y_end = 0;
  int64_t x_origin = 0;
  int64_t offset = 0;
  int64_t error = 0;
  int64_t sign = 1;
  int64_t height16 = 0;
  int64_t step_size = 0;
  int64_t error_step = 0;
};

}  // namespace veltrin::mapping
