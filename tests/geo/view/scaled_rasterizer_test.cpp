// Shapes in map pixels drawn through a view: each reaches the surface
// rasterizer through its own operation, converted, with widths unscaled and
// polygon attributes kept; batches stay with the caller.
#include "geo/view/scaled_rasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrin::mapping {
namespace {

// Checks what a shape in map pixels looks like once ScaledRasterizer has passed it to the
// rasterizer below. The fixture puts a recording target under it, with origin {1000, 2000} and
// scale 4. Each call on the target appends a ScaledCall with its operation name and arguments, and
// the tests compare that log with values worked out by hand. Order in the log is the order of
// drawing.
struct ScaledCall {
  std::string operation;
  std::vector<OutputPoint> points;
  uint32_t value = 0;
  // Kept as an address, so that a test can tell whether the caller's own colour object was passed
  // through.
  const OutlineColor* outline = nullptr;
  float width = 0.0f;
  uint8_t fill = 0;
  uint8_t mask_interiors = 0;
  MultipartPolygon<OutputPoint> shape;
};

class ScaledRecordingTarget : public Rasterizer<OutputPoint> {
 public:
  // Batches are logged too, so that an empty log proves they were not forwarded.
  void begin_batch() override { record("begin_batch"); }
  void end_batch() override { record("end_batch"); }
  void draw_convex_polygon(const std::vector<OutputPoint>& points, uint32_t value, const OutlineColor* outline,
                           int32_t outline_width) override {
    // The integer width is widened to float, so that rings and lines share one field.
    record_ring("convex", points, value, outline, static_cast<float>(outline_width));
  }
  void draw_polygon(const std::vector<OutputPoint>& points, uint32_t value, const OutlineColor* outline,
                    int32_t outline_width) override {
    record_ring("polygon", points, value, outline, static_cast<float>(outline_width));
  }
  void draw_multipart_polygon_xy(const MultipartPolygon<OutputPoint>& shape, uint8_t fill,
                                 uint8_t mask_interiors) override {
    ScaledCall& call = record("multipart");
    call.shape = shape;
    call.fill = fill;
    call.mask_interiors = mask_interiors;
  }
  void draw_line(OutputPoint from, OutputPoint to, uint32_t value, float width) override {
    // A line has no outline, so null is logged for it.
    record_ring("line", {from, to}, value, nullptr, width);
  }

  std::vector<ScaledCall> calls;

 private:
  // Returns a reference into calls, which holds until the next record may move the vector's
  // storage; callers fill it in at once.
  ScaledCall& record(const std::string& operation) {
    calls.emplace_back().operation = operation;
    return calls.back();
  }
  void record_ring(const std::string& operation, const std::vector<OutputPoint>& points, uint32_t value,
                   const OutlineColor* outline, float width) {
    ScaledCall& call = record(operation);
    call.points = points;
    call.value = value;
    call.outline = outline;
    call.width = width;
  }
};

// Compares the outline by address and not by colour, so a copy with equal components would fail.
void expect_scaled_ring_call(const ScaledCall& call, const std::string& operation,
                             const std::vector<OutputPoint>& points, uint32_t value, const OutlineColor* outline,
                             float width) {
  SCOPED_TRACE(operation);
  EXPECT_EQ(call.operation, operation);
  EXPECT_EQ(call.points, points);
  EXPECT_EQ(call.value, value);
  EXPECT_EQ(call.outline, outline);
  EXPECT_FLOAT_EQ(call.width, width);
}

class ScaledRasterizerTest : public testing::Test {
 protected:
  // With these values a map offset of 10 becomes 40 surface pixels, and the sign shows the side of
  // the origin.
  ScaledRasterizerTest() {
    rasterizer_.transform.origin = MapPoint{1000, 2000};
    rasterizer_.transform.scale = 4.0f;
  }

  // Must be declared before rasterizer_, which is built with its address.
  ScaledRecordingTarget target_;
  ScaledRasterizer rasterizer_{&target_};
};

TEST_F(ScaledRasterizerTest, BatchesNeverReachTheTarget) {
  rasterizer_.begin_batch();
  rasterizer_.end_batch();
  EXPECT_TRUE(target_.calls.empty());
}

// The point {1010, 1990} is 10 right of and 10 above the origin and lands at {40, -40}; the line's
// start {999, 2001} lands at {-4, 4}. The widths 3, 1 and 4.5 arrive as given, where scaling would
// make the last one 18. Two different colours show that each call keeps its own outline.
TEST_F(ScaledRasterizerTest, RingsAndLinesReachTheirOwnOperationConvertedWithWidthsUnscaled) {
  const std::vector<MapPoint> ring = {{1000, 2000}, {1010, 2000}, {1010, 1990}};
  const std::vector<OutputPoint> on_surface = {{0, 0}, {40, 0}, {40, -40}};
  const OutlineColor first{1.0, 0.0, 0.0, 1.0};
  const OutlineColor second{0.0, 0.0, 1.0, 0.5};
  rasterizer_.draw_convex_polygon(ring, 5, &first, 3);
  rasterizer_.draw_polygon(ring, 6, &second, 1);
  rasterizer_.draw_line(MapPoint{999, 2001}, MapPoint{1002, 2000}, 7, 4.5f);

  ASSERT_EQ(target_.calls.size(), 3u);
  expect_scaled_ring_call(target_.calls[0], "convex", on_surface, 5, &first, 3.0f);
  expect_scaled_ring_call(target_.calls[1], "polygon", on_surface, 6, &second, 1.0f);
  expect_scaled_ring_call(target_.calls[2], "line", {{-4, 4}, {8, 0}}, 7, nullptr, 4.5f);
}

// Only coordinates may change: 1020 becomes 80, and 1005 and 1006 become 20 and 24. The two-point
// ring and the part without points must still arrive, in the same order, since dropping short
// parts would shift the rest.
TEST_F(ScaledRasterizerTest, MultipartPolygonKeepsItsAttributesRingsAndFlags) {
  MultipartPolygon<MapPoint> shape;
  shape.value = 42;
  shape.style.outlined = 1;
  shape.style.outline_color = OutlineColor{0.25, 0.5, 0.75, 1.0};
  shape.style.outline_width = 3;
  shape.parts.push_back(PolygonPart<MapPoint>{kExteriorRing, 11, {{1000, 2000}, {1020, 2000}, {1020, 2020}}});
  shape.parts.push_back(PolygonPart<MapPoint>{kInteriorRing, 12, {{1005, 2005}, {1006, 2005}}});
  shape.parts.push_back(PolygonPart<MapPoint>{7, 13, {}});

  // The two flags differ, so swapping them on the way would show in fill and mask_interiors.
  rasterizer_.draw_multipart_polygon_xy(shape, true, false);

  ASSERT_EQ(target_.calls.size(), 1u);
  const ScaledCall& call = target_.calls[0];
  EXPECT_EQ(call.operation, "multipart");
  EXPECT_EQ(call.fill, 1);
  EXPECT_EQ(call.mask_interiors, 0);
  EXPECT_EQ(call.shape.value, 42u);
  EXPECT_EQ(call.shape.style, shape.style);
  ASSERT_EQ(call.shape.parts.size(), 3u);
  EXPECT_EQ(call.shape.parts[0].kind, kExteriorRing);
  EXPECT_EQ(call.shape.parts[0].flags, 11);
  EXPECT_EQ(call.shape.parts[0].points, (std::vector<OutputPoint>{{0, 0}, {80, 0}, {80, 80}}));
  EXPECT_EQ(call.shape.parts[1].kind, kInteriorRing);
  EXPECT_EQ(call.shape.parts[1].flags, 12);
  EXPECT_EQ(call.shape.parts[1].points, (std::vector<OutputPoint>{{20, 20}, {24, 20}}));
  EXPECT_EQ(call.shape.parts[2].kind, 7);
  EXPECT_EQ(call.shape.parts[2].flags, 13);
  EXPECT_TRUE(call.shape.parts[2].points.empty());
}

}  // namespace
}  // namespace veltrin::mapping
