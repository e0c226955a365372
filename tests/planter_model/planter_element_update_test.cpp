// Tests of carrying a parent's state to an element: turn radius with its
// sign, speeds scaled by the ratio of radii, the map point offset with its
// rounding, the flags taken from the parent, and the trace fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include "planter_model/heading_trig_cache.h"
#include "planter_model/planter_model.h"
#include "planter_model_test_support.h"

namespace veltrin::planting::planter_model {
namespace {

using planter_model_test::moving_state;

PlanterElement update_element(int32_t type, float x, float y) {
  PlanterElement element(type);
  element.x = x;
  element.y = y;
  element.scale_speeds = type != ELEMENT_HITCH;
  return element;
}

TEST(PlanterElementUpdateTest, RadiusAndSpeedsFollowTheTurnTable) {
  struct Case {
    int32_t type;
    float parent_radius;
    float y;
    float radius;  // expected
    bool scaled;
  };
  // x is 5 ft forward in every case.
  const Case cases[] = {
      {ELEMENT_ROW, 100.0f, 10.0f, std::sqrt(25.0f + 110.0f * 110.0f), true},
      {ELEMENT_ROW, 100.0f, -10.0f, std::sqrt(25.0f + 90.0f * 90.0f), true},
      {ELEMENT_ROW, -100.0f, 10.0f, -std::sqrt(25.0f + 90.0f * 90.0f), true},
      {ELEMENT_ROW, -100.0f, -10.0f, -std::sqrt(25.0f + 110.0f * 110.0f), true},
      {ELEMENT_ROW, 0.0f, 10.0f, 0.0f, false},
      {ELEMENT_HITCH, 100.0f, 10.0f, std::sqrt(25.0f + 110.0f * 110.0f), false},
  };
  auto model = std::make_unique<PlanterModel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " R " << c.parent_radius << " y " << c.y);
    PlanterElement element = update_element(c.type, 5.0f, c.y);
    const PlanterElementState parent = moving_state(0.0f, c.parent_radius, 6.0f);
    element.update(parent, *model);
    EXPECT_FLOAT_EQ(element.state.radius, c.radius);
    const float ratio = c.scaled ? c.radius / c.parent_radius : 1.0f;
    EXPECT_FLOAT_EQ(element.state.speed, 6.0f * ratio);
    EXPECT_FLOAT_EQ(element.state.speed_check, 6.0f * ratio);
    EXPECT_FLOAT_EQ(element.state.travelled, parent.travelled * ratio);
    EXPECT_EQ(element.last_radius, element.state.radius);
  }
}

TEST(PlanterElementUpdateTest, MapPointOffsetsRoundHalfAwayFromZeroTable) {
  struct Case {
    float heading;
    float x, y;
    int64_t east, north;  // pixels, scale 0.5
  };
  const Case cases[] = {
      {0.0f, 0.0f, 1.25f, 3, 0},    // 2.5 px right of north: east
      {0.0f, 0.0f, -1.25f, -3, 0},  // -2.5 px
      {0.0f, 1.2f, 0.0f, 0, 2},     // 2.4 px forward
      {90.0f, 10.0f, 0.0f, 20, 0},  // forward facing east
      {180.0f, 10.0f, 1.0f, -2, -20},
  };
  auto model = std::make_unique<PlanterModel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " " << c.x << " " << c.y);
    PlanterElement element = update_element(ELEMENT_ROW, c.x, c.y);
    const PlanterElementState parent = moving_state(c.heading, 0.0f, 6.0f);
    element.update(parent, *model);
    EXPECT_EQ(static_cast<int64_t>(element.state.map_x) - parent.map_x, c.east);
    EXPECT_EQ(static_cast<int64_t>(parent.map_y) - element.state.map_y, c.north);
  }
}

TEST(PlanterElementUpdateTest, WithoutAScaleOrAHeadingTheParentsPointIsKept) {
  auto model = std::make_unique<PlanterModel>();
  HeadingTrigCache cache;
  for (const float scale : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    PlanterElement element(ELEMENT_ROW, &cache);
    element.x = 10.0f;
    PlanterElementState parent = moving_state(0.0f, 0.0f, 6.0f);
    parent.scale = scale;
    element.update(parent, *model);
    EXPECT_EQ(element.state.map_x, parent.map_x);
    EXPECT_EQ(element.state.map_y, parent.map_y);
  }
  PlanterElement element(ELEMENT_ROW, &cache);
  element.x = 10.0f;
  PlanterElementState parent = moving_state(std::numeric_limits<float>::infinity(), 0.0f, 6.0f);
  element.update(parent, *model);
  EXPECT_EQ(element.state.map_y, parent.map_y);
}

TEST(PlanterElementUpdateTest, FlagsAndCopiedFieldsComeFromTheParent) {
  auto model = std::make_unique<PlanterModel>();
  PlanterElement element(ELEMENT_ROW);
  element.width = 2.5f;
  element.full_width = 5.0f;
  PlanterElementState parent = moving_state(30.0f, 0.0f, 6.0f);
  parent.flags = STATE_GPS_VALID | STATE_HEADING_CORRECTED | STATE_SOURCE_FLAG;
  parent.weight = 200;
  parent.pivot_arm_from_offset = 1;
  parent.interval_us = 123'456;
  element.update(parent, *model);
  EXPECT_EQ(element.state.flags, STATE_VALID | STATE_GPS_VALID | STATE_HEADING_CORRECTED | STATE_SOURCE_FLAG);
  EXPECT_EQ(element.state.weight, 200);
  EXPECT_EQ(element.state.pivot_arm_from_offset, 1);
  EXPECT_EQ(element.state.interval_us, 123'456);
  EXPECT_EQ(element.state.gps_time_us, parent.gps_time_us);
  EXPECT_EQ(element.state.clock_us, parent.clock_us);
  EXPECT_EQ(element.state.scale, parent.scale);
  EXPECT_EQ(element.state.width, 2.5f);
  EXPECT_EQ(element.state.full_width, 5.0f);
  EXPECT_EQ(element.state.heading, 30.0f);
  EXPECT_EQ(element.last_heading, 30.0f);

  // An unused element only loses its validity.
  element.type = ELEMENT_UNUSED;
  parent.heading = 90.0f;
  element.update(parent, *model);
  EXPECT_FALSE(element.state.has(STATE_VALID));
  EXPECT_EQ(element.state.heading, 30.0f);
}

TEST(PlanterElementUpdateTest, DamagedRootStatesPassThroughTheWholeModelTable) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float heading, radius, scale, speed_check;
    int64_t gps_time_us;
  };
  const Case cases[] = {
      {"heading not a number", kNan, 30.0f, 0.5f, 6.0f, 1'000'000'000},
      {"infinite heading and radius", kInfinity, -kInfinity, 0.5f, 6.0f, 1'000'000'000},
      {"huge heading", 1e30f, 1e-30f, 1e-30f, 6.0f, std::numeric_limits<int64_t>::min()},
      {"radius not a number", 10.0f, kNan, kNan, kNan, std::numeric_limits<int64_t>::max()},
  };
  for (const uint8_t pivot_mode : {0, 1}) {
    auto model = std::make_unique<PlanterModel>();
    PlanterModelConfig config = planter_model_test::towed_planter(54);
    config.pivot_mode = pivot_mode;
    config.articulated = 1;
    config.rear_axle_offset = {-4.0f, 0.0f, 0.0f};
    model->set_configuration(config);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", pivot mode " << int{pivot_mode});
      PlanterElementState root = moving_state(c.heading, c.radius, 6.0f);
      root.scale = c.scale;
      root.speed_check = c.speed_check;
      root.gps_time_us = c.gps_time_us;
      model->update_chain(root);
      model->update_attachments();
      EXPECT_EQ(model->element_count(), 6 + 6 + 54 + 54);
    }
  }
}

TEST(PlanterElementUpdateTest, WritesSixTraceFieldsEachFollowedByAComma) {
  PlanterElement element(ELEMENT_PLANTER);
  element.last_radius = 67.5f;
  element.last_heading = 359.25f;
  element.angle_a = 85.0f;
  element.angle_b = 83.5f;
  element.hitch_angle = 11.5f;
  element.weight = 4.0f;
  std::ostringstream out;
  element.write_csv(out);
  EXPECT_EQ(out.str(), "67.5,359.25,85,83.5,11.5,4,");
}

}  // namespace
}  // namespace veltrin::planting::planter_model
