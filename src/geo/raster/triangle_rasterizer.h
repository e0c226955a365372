// Fills triangles and walks thin lines into a scan-line target S (anything
// with fill_span(x_begin, x_end, y, value)) by the pixel-centre rule: a pixel
// is painted when its centre lies inside, on a left edge counts as inside,
// on a right edge as outside, so triangles sharing a side paint each pixel
// along it once. Sides spanning more than 65536 pixels are halved first.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "geo/raster/edge_stepper.h"

namespace veltrin::mapping {

template <typename S, typename P>
class TriangleRasterizer {
 public:
  using Target = S;
  using Point = P;

  explicit TriangleRasterizer(S target) : target_(std::move(target)) {}

  S& target() { return target_; }
  const S& target() const { return target_; }

  void draw_triangle(const std::array<P, 3>& points, uint32_t value) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::size_t j = (i + 1) % points.size();
      if (too_long(points[i], points[j])) {
        const P middle = halfway(points[i], points[j]);
        std::array<P, 3> part = points;
        part[i] = middle;
        draw_triangle(part, value);
        part = points;
        part[j] = middle;
        draw_triangle(part, value);
        return;
      }
    }
    fill(points, value);
  }

  // Triangles fanned out from the first point; fewer than three points
  // paint nothing.
  void draw_fan(const std::vector<P>& points, uint32_t value) {
    if (points.size() < 3) return;
    std::array<P, 3> triangle{points[0], points[0], points[0]};
    for (std::size_t i = 2; i < points.size(); ++i) {
      triangle[1] = points[i - 1];
      triangle[2] = points[i];
      draw_triangle(triangle, value);
    }
  }

  // A line one pixel thick: on one row the run [min x, max x); otherwise one
  // pixel per row, at the walked x, from the upper end's row to the row
  // above the lower end.
  void draw_segment(P from, P to, uint32_t value) {
    if (too_long(from, to)) {
      const P middle = halfway(from, to);
      draw_segment(from, middle, value);
      draw_segment(middle, to, value);
      return;
    }
    if (from.y == to.y) {
      const uint32_t a = as_unsigned(from.x);
      const uint32_t b = as_unsigned(to.x);
      target_.fill_span(std::min(a, b), std::max(a, b), as_unsigned(from.y), value);
      return;
    }
    if (to.y < from.y) std::swap(from, to);
    EdgeStepper walker;
    walker.x = from.x;
    walker.y = from.y;
    walker.set_up(to.x, to.y);
    walker.step();
    while (walker.y < walker.y_end) {
      const uint32_t x = as_unsigned(walker.x);
      target_.fill_span(x, x + 1, as_unsigned(walker.y), value);
      ++walker.y;
      walker.step();
    }
  }

 private:
  static constexpr int64_t kLongestSide = 65536;

  static uint32_t as_unsigned(int64_t coordinate) { return static_cast<uint32_t>(coordinate); }

  static bool too_long(const P& a, const P& b) {
    const int64_t dx = int64_t{a.x} - int64_t{b.x};
    const int64_t dy = int64_t{a.y} - int64_t{b.y};
    return dx > kLongestSide || -dx > kLongestSide || dy > kLongestSide || -dy > kLongestSide;
  }

  // Each coordinate halved (towards zero) before adding.
  static P halfway(const P& a, const P& b) {
    using T = decltype(a.x);
    return P{static_cast<T>(a.x / 2 + b.x / 2), static_cast<T>(a.y / 2 + b.y / 2)};
  }

  // Two walkers from the top vertex, one backward and one forward around the
  // triangle, sharing four edge set-ups; rows top y .. bottom y - 1.
  void fill(const std::array<P, 3>& points, uint32_t value) {
    constexpr int kCount = 3;
    int top = 0;
    for (int i = 1; i < kCount; ++i) {
      if (points[i].y < points[top].y) top = i;
    }
    EdgeStepper backward;
    EdgeStepper forward;
    for (EdgeStepper* walker : {&backward, &forward}) {
      walker->x = walker->x_end = points[top].x;
      walker->y = walker->y_end = points[top].y;
    }
    int backward_next = top;
    int forward_next = top;
    int budget = 4;
    for (;;) {
      while (backward.y == backward.y_end && budget > 0) {
        --budget;
        backward_next = (backward_next + kCount - 1) % kCount;
        backward.set_up(points[backward_next].x, points[backward_next].y);
        backward.step();
      }
      while (forward.y == forward.y_end && budget > 0) {
        --budget;
        forward_next = (forward_next + 1) % kCount;
        forward.set_up(points[forward_next].x, points[forward_next].y);
        forward.step();
      }
      if (budget == 0) return;
      const uint32_t xb = as_unsigned(backward.x);
      const uint32_t xf = as_unsigned(forward.x);
      target_.fill_span(std::min(xb, xf), std::max(xb, xf), as_unsigned(backward.y), value);
      ++backward.y;
      backward.step();
      ++forward.y;
      forward.step();
    }
  }

  S target_;
};

}  // namespace veltrin::mapping
