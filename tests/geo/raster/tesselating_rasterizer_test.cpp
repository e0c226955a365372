// Tests of polygons painted through the tessellator into an 8-bit image:
// concave outlines, self-crossing outlines by the non-zero rule, rings with
// holes by the positive rule, crossing rings joined at made vertices,
// shapes the tessellator hands over as fans, strips and triangles, and thin
// lines. Painted pixels are checked against the winding number of each
// pixel's centre; centres lying on an outline are left out.
#include "geo/raster/tesselating_rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace veltrin::mapping {
namespace {

constexpr uint32_t kTessSide = 64;
constexpr uint8_t kTessValue = 7;

using TessRing = std::vector<OutputPoint>;

struct TessImage {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kTessSide * kTessSide);
  ImageRasterizer rasterizer{ImageScanLines{pixels.data(), kTessSide, 8}};

  bool painted(uint32_t x, uint32_t y) const { return pixels[y * kTessSide + x] == kTessValue; }
  int painted_count() const {
    int count = 0;
    for (uint8_t pixel : pixels) count += pixel == kTessValue;
    return count;
  }
};

MultipartPolygon<OutputPoint> tess_shape(const std::vector<std::pair<int32_t, TessRing>>& parts) {
  MultipartPolygon<OutputPoint> shape;
  shape.value = kTessValue;
  for (const auto& [kind, ring] : parts) shape.parts.push_back(PolygonPart<OutputPoint>{kind, 0, ring});
  return shape;
}

// Distance from (px, py) to the side from a to b.
double tess_distance(double px, double py, OutputPoint a, OutputPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 == 0 ? 0 : std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Winding number of the centre of (x, y) around the rings (counter-clockwise
// with y growing upward counts +1), or nothing when it lies on a side or
// closer to one than margin.
std::optional<int> tess_winding(const std::vector<TessRing>& rings, uint32_t x, uint32_t y, double margin) {
  const int64_t px = 2 * int64_t{x} + 1;
  const int64_t py = 2 * int64_t{y} + 1;
  int winding = 0;
  for (const TessRing& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const int64_t ax = 2 * int64_t{ring[i].x}, ay = 2 * int64_t{ring[i].y};
      const int64_t bx = 2 * int64_t{ring[(i + 1) % ring.size()].x}, by = 2 * int64_t{ring[(i + 1) % ring.size()].y};
      const int64_t cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
      if (margin > 0 && tess_distance(x + 0.5, y + 0.5, ring[i], ring[(i + 1) % ring.size()]) < margin) {
        return std::nullopt;
      }
      if (cross == 0 && std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py &&
          py <= std::max(ay, by)) {
        return std::nullopt;
      }
      if (ay <= py && by > py && cross > 0) ++winding;
      if (ay > py && by <= py && cross < 0) --winding;
    }
  }
  return winding;
}

// Every pixel off the outlines is painted exactly when fill(winding) holds.
// A margin leaves out pixels near the sides, where vertices made at
// crossings, rounded to whole pixels, move the outline.
template <typename Fill>
void tess_expect_fill(const TessImage& image, const std::vector<TessRing>& rings, Fill fill, double margin = 0) {
  int checked = 0;
  for (uint32_t y = 0; y < kTessSide; ++y) {
    for (uint32_t x = 0; x < kTessSide; ++x) {
      const std::optional<int> winding = tess_winding(rings, x, y, margin);
      if (!winding) continue;
      ++checked;
      EXPECT_EQ(image.painted(x, y), fill(*winding)) << "pixel " << x << "," << y << " winding " << *winding;
    }
  }
  EXPECT_GT(checked, 0);
}

bool tess_nonzero(int winding) { return winding != 0; }
bool tess_positive(int winding) { return winding > 0; }

const TessRing kTessLShape = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
const TessRing kTessBowTie = {{0, 0}, {20, 20}, {20, 0}, {0, 20}};
// Counter-clockwise with y upward, and a hole wound the other way.
const TessRing kTessOuter = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
const TessRing kTessHole = {{10, 10}, {10, 20}, {20, 20}, {20, 10}};

TEST(TesselatingRasterizerTest, ConcavePolygonPaintsExactlyItsInside) {
  TessImage image;
  image.rasterizer.draw_polygon(kTessLShape, kTessValue, nullptr, 0);
  EXPECT_EQ(image.painted_count(), 300);
  tess_expect_fill(image, {kTessLShape}, tess_nonzero);
}

struct TessPolygonCase {
  const char* name;
  TessRing ring;
  double margin;
};

TEST(TesselatingRasterizerTest, PolygonsTheTessellatorSplitsInEveryWayFollowTheNonZeroRule) {
  TessRing circle;  // convex, many sides
  for (int i = 0; i < 40; ++i) {
    const double angle = i * 2 * 3.14159265358979 / 40;
    circle.push_back({static_cast<int32_t>(std::lround(32 + 27 * std::cos(angle))),
                      static_cast<int32_t>(std::lround(32 + 27 * std::sin(angle)))});
  }
  TessRing comb = {{2, 60}, {2, 2}};  // concave, teeth pointing up
  for (int32_t x = 6; x <= 58; x += 8) {
    comb.push_back({x, 40});
    comb.push_back({x + 4, 2});
  }
  comb.push_back({62, 60});
  TessRing star;  // self-crossing pentagram: the middle winds twice
  for (int i = 0; i < 5; ++i) {
    const double angle = (i * 144 - 90) * 3.14159265358979 / 180;
    star.push_back({static_cast<int32_t>(std::lround(32 + 30 * std::cos(angle))),
                    static_cast<int32_t>(std::lround(32 + 30 * std::sin(angle)))});
  }
  const std::vector<TessPolygonCase> cases = {
      {"circle", circle, 0}, {"comb", comb, 0}, {"star", star, 1.0}, {"bow-tie", kTessBowTie, 0}};
  for (const TessPolygonCase& c : cases) {
    SCOPED_TRACE(c.name);
    TessImage image;
    image.rasterizer.draw_polygon(c.ring, kTessValue, nullptr, 0);
    tess_expect_fill(image, {c.ring}, tess_nonzero, c.margin);
  }
}

TEST(TesselatingRasterizerTest, ConvexFanPaintsWhatTheTessellatorPaints) {
  const TessRing square = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  TessImage fan;
  fan.rasterizer.draw_convex_polygon(square, kTessValue, nullptr, 0);
  TessImage tessellated;
  tessellated.rasterizer.draw_polygon(square, kTessValue, nullptr, 0);
  EXPECT_EQ(fan.painted_count(), 100);
  EXPECT_EQ(fan.pixels, tessellated.pixels);
}

TEST(TesselatingRasterizerTest, MultipartPolygonsFollowThePositiveRule) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, TessRing>> parts;
    bool draw_exterior;
    bool draw_interior;
    std::vector<TessRing> drawn;
    int count;
  };
  const TessRing overlapping = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
  const std::vector<Case> cases = {
      {"hole left empty",
       {{kExteriorRing, kTessOuter}, {kInteriorRing, kTessHole}},
       true,
       true,
       {kTessOuter, kTessHole},
       800},
      {"hole filled without interiors",
       {{kExteriorRing, kTessOuter}, {kInteriorRing, kTessHole}},
       true,
       false,
       {kTessOuter},
       900},
      {"a hole alone paints nothing",
       {{kExteriorRing, kTessOuter}, {kInteriorRing, kTessHole}},
       false,
       true,
       {kTessHole},
       0},
      {"other kinds always drawn", {{2, kTessOuter}, {3, kTessHole}}, false, false, {kTessOuter, kTessHole}, 800},
      {"crossing rings joined",
       {{kExteriorRing, kTessOuter}, {kExteriorRing, overlapping}},
       true,
       true,
       {kTessOuter, overlapping},
       900 + 900 - 400},
      {"bow-tie keeps its counter-clockwise lobe", {{kExteriorRing, kTessBowTie}}, true, true, {kTessBowTie}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TessImage image;
    image.rasterizer.draw_multipart_polygon_xy(tess_shape(c.parts), c.draw_exterior, c.draw_interior);
    if (c.count >= 0) {
      EXPECT_EQ(image.painted_count(), c.count);
    }
    tess_expect_fill(image, c.drawn, tess_positive);
  }
}

TEST(TesselatingRasterizerTest, ThinLinesPaintOnlyBelowWidthTwo) {
  struct Case {
    float width;
    int count;
  };
  for (const Case& c : {Case{1.0f, 12}, Case{1.99f, 12}, Case{2.0f, 0}, Case{5.0f, 0},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    SCOPED_TRACE(c.width);
    TessImage image;
    image.rasterizer.draw_line(OutputPoint{30, 5}, OutputPoint{18, 5}, kTessValue, c.width);
    EXPECT_EQ(image.painted_count(), c.count);
    if (c.count > 0) {
      EXPECT_TRUE(image.painted(18, 5) && image.painted(29, 5) && !image.painted(30, 5));
    }
  }
}

TEST(TesselatingRasterizerTest, EndBatchOfTheImageFormChangesNothing) {
  TessImage image;
  image.rasterizer.draw_polygon(kTessLShape, kTessValue, nullptr, 0);
  const std::vector<uint8_t> before = image.pixels;
  image.rasterizer.begin_batch();
  image.rasterizer.end_batch();
  EXPECT_EQ(image.pixels, before);
}

TEST(TesselatingRasterizerTest, TooFewPointsPaintNothing) {
  TessImage image;
  image.rasterizer.draw_polygon({}, kTessValue, nullptr, 0);
  image.rasterizer.draw_polygon({{1, 1}, {20, 20}}, kTessValue, nullptr, 0);
  image.rasterizer.draw_convex_polygon({{1, 1}, {20, 20}}, kTessValue, nullptr, 0);
  image.rasterizer.draw_multipart_polygon_xy(tess_shape({}), true, true);
  EXPECT_EQ(image.painted_count(), 0);
}

}  // namespace
}  // namespace veltrin::mapping
