// Shapes in map pixels drawn through a view: each reaches the surface
// rasterizer through its own operation, converted, with widths unscaled and
// polygon attributes kept; preparing and finishing stay with the caller.
#include "geo/view/scaled_rasterizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrin::mapping {
namespace {

struct ScaledCall {
  std::string operation;
  std::vector<OutputPoint> points;
  uint32_t value = 0;
  uint32_t outline = 0;
  float width = 0.0f;
  bool draw_exterior = false;
  bool draw_interior = false;
  MultipartPolygon<OutputPoint> shape;
};

class ScaledRecordingTarget : public Rasterizer<OutputPoint> {
 public:
  void prepare() override { record("prepare"); }
  void finish() override { record("finish"); }
  void draw_convex_polygon(const std::vector<OutputPoint>& points, uint32_t value, uint32_t outline,
                           float outline_width) override {
    record_ring("convex", points, value, outline, outline_width);
  }
  void draw_polygon(const std::vector<OutputPoint>& points, uint32_t value, uint32_t outline,
                    float outline_width) override {
    record_ring("polygon", points, value, outline, outline_width);
  }
  void draw_multipart_polygon_xy(const MultipartPolygon<OutputPoint>& shape, bool draw_exterior,
                                 bool draw_interior) override {
    ScaledCall& call = record("multipart");
    call.shape = shape;
    call.draw_exterior = draw_exterior;
    call.draw_interior = draw_interior;
  }
  void draw_line(OutputPoint from, OutputPoint to, uint32_t value, float width) override {
    record_ring("line", {from, to}, value, 0, width);
  }

  std::vector<ScaledCall> calls;

 private:
  ScaledCall& record(const std::string& operation) {
    calls.emplace_back().operation = operation;
    return calls.back();
  }
  void record_ring(const std::string& operation, const std::vector<OutputPoint>& points, uint32_t value,
                   uint32_t outline, float width) {
    ScaledCall& call = record(operation);
    call.points = points;
    call.value = value;
    call.outline = outline;
    call.width = width;
  }
};

void expect_scaled_ring_call(const ScaledCall& call, const std::string& operation,
                             const std::vector<OutputPoint>& points, uint32_t value, uint32_t outline, float width) {
  SCOPED_TRACE(operation);
  EXPECT_EQ(call.operation, operation);
  EXPECT_EQ(call.points, points);
  EXPECT_EQ(call.value, value);
  EXPECT_EQ(call.outline, outline);
  EXPECT_FLOAT_EQ(call.width, width);
}

class ScaledRasterizerTest : public testing::Test {
 protected:
  ScaledRasterizerTest() {
    rasterizer_.transform.origin = MapPoint{1000, 2000};
    rasterizer_.transform.scale = 4.0f;
  }

  ScaledRecordingTarget target_;
  ScaledRasterizer rasterizer_{&target_};
};

TEST_F(ScaledRasterizerTest, PrepareAndFinishNeverReachTheTarget) {
  rasterizer_.prepare();
  rasterizer_.finish();
  EXPECT_TRUE(target_.calls.empty());
}

TEST_F(ScaledRasterizerTest, RingsAndLinesReachTheirOwnOperationConvertedWithWidthsUnscaled) {
  const std::vector<MapPoint> ring = {{1000, 2000}, {1010, 2000}, {1010, 1990}};
  const std::vector<OutputPoint> on_surface = {{0, 0}, {40, 0}, {40, -40}};
  rasterizer_.draw_convex_polygon(ring, 5, 9, 2.5f);
  rasterizer_.draw_polygon(ring, 6, 8, 1.5f);
  rasterizer_.draw_line(MapPoint{999, 2001}, MapPoint{1002, 2000}, 7, 4.0f);

  ASSERT_EQ(target_.calls.size(), 3u);
  expect_scaled_ring_call(target_.calls[0], "convex", on_surface, 5, 9, 2.5f);
  expect_scaled_ring_call(target_.calls[1], "polygon", on_surface, 6, 8, 1.5f);
  expect_scaled_ring_call(target_.calls[2], "line", {{-4, 4}, {8, 0}}, 7, 0, 4.0f);
}

TEST_F(ScaledRasterizerTest, MultipartPolygonKeepsItsAttributesRingsAndFlags) {
  MultipartPolygon<MapPoint> shape;
  shape.value = 42;
  shape.style.flag = 3;
  shape.style.third = 0x1122334455667788u;
  shape.parts.push_back(PolygonPart<MapPoint>{kExteriorRing, 11, {{1000, 2000}, {1020, 2000}, {1020, 2020}}});
  shape.parts.push_back(PolygonPart<MapPoint>{kInteriorRing, 12, {{1005, 2005}, {1006, 2005}}});
  shape.parts.push_back(PolygonPart<MapPoint>{7, 13, {}});

  rasterizer_.draw_multipart_polygon_xy(shape, true, false);

  ASSERT_EQ(target_.calls.size(), 1u);
  const ScaledCall& call = target_.calls[0];
  EXPECT_EQ(call.operation, "multipart");
  EXPECT_TRUE(call.draw_exterior);
  EXPECT_FALSE(call.draw_interior);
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
