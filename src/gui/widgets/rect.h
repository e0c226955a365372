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
  // Edges included: x + w and y + h are inside.
  bool holds(int32_t px, int32_t py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// rect moved by parent's origin and cut so that it ends no further right
// and no further down than parent (never below zero size).
inline Rect placed_in(const Rect& parent, Rect rect) {
  rect.x += parent.x;
  rect.y += parent.y;
  const int32_t right = parent.x + parent.w;
  const int32_t bottom = parent.y + parent.h;
  if (rect.x + rect.w > right) rect.w = right > rect.x ? right - rect.x : 0;
  if (rect.y + rect.h > bottom) rect.h = bottom > rect.y ? bottom - rect.y : 0;
  return rect;
}

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const Point&) const = default;
};

}  // namespace Gui
