// Tests of triangle filling and thin lines through a counting scan-line
// target: the pixel-centre rule on exact cases, each pixel painted once
// where triangles meet, halving of long sides without a gap, and segments.
#include "geo/raster/triangle_rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "geo/map_point.h"

namespace veltrin::mapping {
namespace {

// Drives the triangle rasterizer with a target that records runs instead of colouring pixels, then
// compares the runs or per-pixel counts with values worked out by hand or by an exact integer
// test. A run covers [x_begin, x_end) in row y. The rasterizer works on a copy of the target, but
// copies share one record, so results can be read from either side. Tests that compare run lists
// directly also fix the order of painting, while the others sort the runs or count pixels.
struct TriangleSpan {
  uint32_t x_begin;
  uint32_t x_end;
  uint32_t y;
  friend bool operator==(const TriangleSpan&, const TriangleSpan&) = default;
};

// Records every run; counts every pixel unless told not to.
struct CountingScanLines {
  struct Record {
    // Counting adds a map entry per pixel, so it is turned off for the long triangle, which covers
    // 3.5 million of them.
    bool count_pixels = true;
    std::vector<TriangleSpan> spans;
    std::map<std::pair<uint32_t, uint32_t>, int> counts;  // (y, x) -> times painted
  };

  void fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t) const {
    // Empty runs are dropped, so a rasterizer may emit them without disturbing the expected lists
    // or the checks that nothing was painted.
    if (x_begin >= x_end) return;
    record->spans.push_back({x_begin, x_end, y});
    if (!record->count_pixels) return;
    for (uint32_t x = x_begin; x < x_end; ++x) ++record->counts[{y, x}];
  }

  // Held by shared pointer so that the const fill_span can write to it and copies of the target
  // report to the same place.
  std::shared_ptr<Record> record = std::make_shared<Record>();
};

using CountingTriangles = TriangleRasterizer<CountingScanLines, OutputPoint>;

// Sums repeats too, so a pixel painted twice raises the total, whereas the size of counts would
// hide it.
int triangle_pixel_total(const CountingScanLines::Record& record) {
  int total = 0;
  for (const auto& [pixel, times] : record.counts) total += times;
  return total;
}

TEST(TriangleRasterizerTest, RightTrianglePaintsPixelsWhoseCentresLieInside) {
  CountingTriangles triangles{CountingScanLines{}};
  triangles.draw_triangle({OutputPoint{0, 0}, OutputPoint{10, 0}, OutputPoint{0, 10}}, 1);
  const auto& record = *triangles.target().record;
  EXPECT_EQ(triangle_pixel_total(record), 45);
  std::vector<TriangleSpan> expected;
  // Row y's centre line meets the slanted side at 9.5 - y, exactly on the centre of pixel 9 - y,
  // which is left out. Row 0 paints 0 to 8, row 8 paints pixel 0 and row 9 nothing: 9 + 8 + ... +
  // 1 = 45.
  for (uint32_t y = 0; y <= 8; ++y) expected.push_back({0, 9 - y, y});
  EXPECT_EQ(record.spans, expected);
}

TEST(TriangleRasterizerTest, ConvexSquarePaintsEveryPixelOnce) {
  CountingTriangles triangles{CountingScanLines{}};
  // Whichever diagonal splits the square passes through ten pixel centres, so a tie rule that gave
  // them to both triangles or to neither would show here.
  triangles.draw_fan({{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 1);
  const auto& record = *triangles.target().record;
  EXPECT_EQ(record.counts.size(), 100u);
  for (const auto& [pixel, times] : record.counts) {
    EXPECT_EQ(times, 1) << pixel.second << "," << pixel.first;
    EXPECT_TRUE(pixel.first >= 10 && pixel.first < 20 && pixel.second >= 10 && pixel.second < 20);
  }
}

TEST(TriangleRasterizerTest, FewerThanThreeFanPointsOrAFlatTrianglePaintNothing) {
  CountingTriangles triangles{CountingScanLines{}};
  triangles.draw_fan({}, 1);
  triangles.draw_fan({{1, 1}, {9, 9}}, 1);
  triangles.draw_triangle({OutputPoint{0, 5}, OutputPoint{10, 5}, OutputPoint{20, 5}}, 1);
  triangles.draw_triangle({OutputPoint{3, 3}, OutputPoint{3, 3}, OutputPoint{3, 3}}, 1);
  EXPECT_TRUE(triangles.target().record->spans.empty());
}

// Twice the signed area of (a, b, c) with c given in half pixels.
int64_t triangle_side(OutputPoint a, OutputPoint b, int64_t cx2, int64_t cy2) {
  // a is doubled to match c's half-pixel units. Callers use only the sign, so the scale is free.
  // Coordinates are widened before subtracting, so differences can go negative.
  return (int64_t{b.x} - a.x) * (cy2 - 2 * int64_t{a.y}) - (int64_t{b.y} - a.y) * (cx2 - 2 * int64_t{a.x});
}

// 1 when the centre of (x, y) lies strictly inside, 0 strictly outside, -1 on a side.
int triangle_centre_inside(const std::array<OutputPoint, 3>& t, uint32_t x, uint32_t y) {
  // Doubling keeps the centre an integer: pixel 3 has its centre at 3.5, held as 7. No rounding
  // can then blur the on-a-side case.
  const int64_t cx2 = 2 * int64_t{x} + 1;
  const int64_t cy2 = 2 * int64_t{y} + 1;
  int positive = 0;
  int negative = 0;
  for (int i = 0; i < 3; ++i) {
    const int64_t side = triangle_side(t[i], t[(i + 1) % 3], cx2, cy2);
    positive += side > 0;
    negative += side < 0;
  }
  // Accepting three equal signs of either kind makes the result independent of the order in which
  // the corners are listed.
  if (positive == 3 || negative == 3) return 1;
  if (positive > 0 && negative > 0) return 0;
  // At least one sign is zero and the rest do not conflict, so the centre is on a side or corner.
  // A centre on a side's extension beyond the triangle has mixed signs and already returned 0.
  return -1;
}

TEST(TriangleRasterizerTest, TrianglesSharingASidePaintItsPixelsOnce) {
  const std::vector<std::array<OutputPoint, 3>> triangles_drawn = {
      {OutputPoint{0, 0}, OutputPoint{17, 3}, OutputPoint{5, 20}},
      {OutputPoint{17, 3}, OutputPoint{22, 25}, OutputPoint{5, 20}},
      {OutputPoint{17, 3}, OutputPoint{30, 1}, OutputPoint{22, 25}},
  };
  CountingTriangles triangles{CountingScanLines{}};
  for (const auto& t : triangles_drawn) triangles.draw_triangle(t, 1);
  const auto& counts = triangles.target().record->counts;
  // The scanned area reaches past the largest corner coordinates, 30 and 25, so paint spilled to
  // the right or below is noticed too.
  for (uint32_t y = 0; y < 30; ++y) {
    for (uint32_t x = 0; x < 35; ++x) {
      const auto found = counts.find({y, x});
      const int times = found == counts.end() ? 0 : found->second;
      EXPECT_LE(times, 1) << x << "," << y;
      int inside = 0;
      bool on_side = false;
      for (const auto& t : triangles_drawn) {
        const int where = triangle_centre_inside(t, x, y);
        inside += where == 1;
        on_side = on_side || where == -1;
      }
      // A centre on a side may belong to either neighbour or to none, so there only the limit of
      // one painting applies.
      if (!on_side) {
        EXPECT_EQ(times, inside) << x << "," << y;
      }
    }
  }
}

TEST(TriangleRasterizerTest, LongSidesAreHalvedWithoutAGap) {
  // Two sides span more than 65536 pixels. Row y's centre line meets the
  // long slanted side at 69650 - 700 y, an integer, so [0, that) is painted.
  CountingScanLines target;
  target.record->count_pixels = false;
  TriangleRasterizer<CountingScanLines, MapPoint> triangles{target};
  triangles.draw_triangle({MapPoint{0, 0}, MapPoint{70000, 0}, MapPoint{0, 100}}, 1);
  std::vector<TriangleSpan> spans = target.record->spans;
  // Halving can cut a row into several runs, painted in any order. Sorting by row and then by
  // start lets the loop below join them from left to right.
  std::sort(spans.begin(), spans.end(), [](const TriangleSpan& a, const TriangleSpan& b) {
    return a.y != b.y ? a.y < b.y : a.x_begin < b.x_begin;
  });
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> rows;  // y -> joined [begin, end)
  for (const TriangleSpan& span : spans) {
    auto [row, added] = rows.try_emplace(span.y, span.x_begin, span.x_end);
    if (added) continue;
    // Each run must start where the joined range ends: a larger start is a gap, a smaller one an
    // overlap.
    ASSERT_EQ(span.x_begin, row->second.second) << "gap or overlap in row " << span.y;
    row->second.second = span.x_end;
  }
  ASSERT_EQ(rows.size(), 100u);
  for (const auto& [y, range] : rows) {
    EXPECT_EQ(range.first, 0u) << y;
    // Row 0 ends at 69650 and row 99 at 350. An integer crossing lies between two pixel centres,
    // so no tie rule affects the end.
    EXPECT_EQ(range.second, 69650u - 700u * y) << y;
  }
}

struct SegmentCase {
  const char* name;
  MapPoint from;
  MapPoint to;
  std::vector<TriangleSpan> spans;
};

// A sloped segment takes the pixel where it crosses each row's centre line. From (10, 0) to (4, 3)
// x falls by 2 per row, giving 9, 7 and 5, so shallow lines leave gaps between rows. A level
// segment has no such crossing and becomes one run.
TEST(TriangleRasterizerTest, SegmentsPaintOnePixelPerRowOrOneRun) {
  const std::vector<SegmentCase> cases = {
      {"one row, right end excluded", {8, 4}, {2, 4}, {{2, 8, 4}}},
      {"one point", {5, 5}, {5, 5}, {}},
      {"vertical, lower end's row excluded", {3, 2}, {3, 6}, {{3, 4, 2}, {3, 4, 3}, {3, 4, 4}, {3, 4, 5}}},
      {"diagonal walked from the upper end", {4, 4}, {0, 0}, {{0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 4, 3}}},
      {"steep to the left", {10, 0}, {4, 3}, {{9, 10, 0}, {7, 8, 1}, {5, 6, 2}}},
      {"longer than 65536, halved", {0, 0}, {100000, 2}, {{25000, 25001, 0}, {75000, 75001, 1}}},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    CountingScanLines target;
    TriangleRasterizer<CountingScanLines, MapPoint> triangles{target};
    triangles.draw_segment(c.from, c.to, 1);
    EXPECT_EQ(target.record->spans, c.spans);
  }
}

}  // namespace
}  // namespace veltrin::mapping
