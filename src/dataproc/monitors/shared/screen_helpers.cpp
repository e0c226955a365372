#include "dataproc/monitors/shared/screen_helpers.h"

#include <cmath>

double normalise_angle_degrees(double a) {
  if (a >= 360 || a <= -360) a = std::fmod(a, 360.0);
  if (a < 0) a += 360;
  // A tiny negative angle rounds up to 360 when it is added.
  return a >= 360 ? 0 : a;
}

double axis_sign(int code) { return code == 3 ? -1.0 : 1.0; }

bool point_in_rect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
  return left <= x && int64_t{x} < int64_t{left} + width && top <= y && int64_t{y} < int64_t{top} + height;
}

bool is_code_2_or_3(int v) { return v == 2 || v == 3; }
