// Small geometric and sign helpers of the screens.
#pragma once

#include <cstdint>

// The angle in degrees brought into [0, 360); NaN for a NaN or infinite one.
double normalise_angle_degrees(double a);

// The sign of a gyro or accelerometer axis by its orientation code: -1 for
// code 3, +1 for any other.
double axis_sign(int code);

// Whether (x, y) lies in the rectangle, its right and bottom edges excluded.
bool point_in_rect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height);

bool is_code_2_or_3(int v);
