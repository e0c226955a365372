// Set-up and stepping of the fixed-point edge walker: integer arithmetic
// only, one division pair per edge.
#include "geo/raster/edge_stepper.h"

namespace veltrin::mapping {

void EdgeStepper::set_up(int64_t to_x, int64_t to_y) {
  x_end = to_x;
  y_end = to_y;
  x_origin = x;
  offset = 0;
  error = 0;
  height16 = (to_y - y) * 65536;
  // A zero height would divide by zero below; step() still gives x_end, since y already equals
  // y_end.
  if (height16 == 0) return;
  const int64_t run = (to_x - x) * 65536;
  const int64_t quotient = run / height16;
  int64_t remainder;
  if (run >= 0) {
    sign = 1;
    error = -height16;
    remainder = run - quotient * height16;
  } else {
    sign = -1;
    error = 0;
    remainder = (-run) % height16;
    if (remainder < 0) remainder += height16 < 0 ? -height16 : height16;
  }
  const int64_t scaled = remainder * 65536;
  if (scaled > 0) {
    const int64_t extra = scaled / height16;
    error_step = scaled - extra * height16;
    step_size = quotient * 65536 + sign * extra;
  } else {
    error_step = 0;
    step_size = quotient * 65536;
  }
  // Half a step back, so the first step() lands on the near row's centre: 1 across and 3 down
  // gives step_size 21845 and offset -10922, then 10923.
  offset = -(step_size / 2);
}

void EdgeStepper::step() {
  offset += step_size;
  error += error_step;
  // error gathers the fraction step_size drops; once positive, it moves offset one more unit in
  // the edge's direction.
  if (error > 0) {
    error -= height16;
    offset += sign;
  }
  x = x_origin + ((offset + 32767) >> 16);
  if (y == y_end) x = x_end;
}

}  // namespace veltrin::mapping
