// Rectangles and points of the screen, in whole pixels, origin top left.
#pragma once

#include <cstdint>

namespace Gui {

struct Rect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;

  bool operator==(const Rect&) const = default;
  bool empty() const { return w <= 0 || h <= 0; }
};

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const Point&) const = default;
};

}  // namespace Gui
