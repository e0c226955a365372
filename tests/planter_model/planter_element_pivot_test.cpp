// Tests of the headings of swivelling and articulated elements: the
// turn-radius triangle, its clamp and smoothing weights, the
// track-following model with its gap, jump and reversal rules, and the
// mounting of the antenna on the planter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "planter_model/planter_model.h"
#include "planter_model_test_support.h"

namespace veltrin::planting::planter_model {
namespace {

using planter_model_test::moving_state;
using planter_model_test::towed_planter;

std::unique_ptr<PlanterModel> pivot_model(uint8_t pivot_mode, bool articulated) {
  auto model = std::make_unique<PlanterModel>();
  PlanterModelConfig config = towed_planter(4);
  config.pivot_mode = pivot_mode;
  config.articulated = articulated ? 1 : 0;
  model->set_configuration(config);
  return model;
}

// A swivelling element of type that has already been updated once, facing
// previous_heading.
PlanterElement pivot_element(int32_t type, float x, float arm, float previous_heading) {
  PlanterElement element(type);
  element.x = x;
  element.arm = arm;
  element.hitch_pivot = true;
  element.state = moving_state(previous_heading, 0.0f, 6.0f);
  return element;
}

TEST(PlanterElementPivotTest, TurnRadiusHitchAngleFromTheTriangleAndItsClampTable) {
  struct Case {
    float parent_x, arm, radius;
    float angle_a, angle_b, hitch_angle;
  };
  const Case cases[] = {
      {0.0f, -10.0f, 10.0f, 90.0f, 60.0f, 30.0f},
      {0.0f, -10.0f, -10.0f, 90.0f, 120.0f, -30.0f},
      {-9.9f, -19.9f, 10.0f, 8.1096f, 5.7319f, 135.0f},        // 166 clamped
      {-9.9f, -19.9f, -10.0f, 171.8904f, 174.2681f, -135.0f},  // -166 clamped
      {-30.0f, -40.0f, 10.0f, 0.0f, 0.0f, 135.0f},             // beyond the triangle: 180 clamped
      {0.0f, -10.0f, 0.0f, 0.0f, 0.0f, 0.0f},                  // no radius: straight behind
  };
  auto model = pivot_model(0, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parent_x << " " << c.arm << " " << c.radius);
    PlanterElement element = pivot_element(ELEMENT_PLANTER, -15.0f, c.arm, 0.0f);
    PlanterElementState parent = moving_state(0.0f, c.radius, 6.0f);
    parent.x = c.parent_x;
    parent.weight = 0;
    element.update(parent, *model);
    EXPECT_NEAR(element.angle_a, c.angle_a, 1e-3);
    EXPECT_NEAR(element.angle_b, c.angle_b, 1e-3);
    EXPECT_NEAR(element.hitch_angle, c.hitch_angle, 1e-3);
    const float expected_heading = c.hitch_angle < 0.0f ? c.hitch_angle + 360.0f : c.hitch_angle;
    EXPECT_NEAR(element.state.heading, expected_heading, 1e-3);
  }
}

TEST(PlanterElementPivotTest, ThePivotArmSelectorTakesTheOffsetInstead) {
  auto model = pivot_model(0, false);
  PlanterElement element = pivot_element(ELEMENT_PLANTER, -10.0f, -20.0f, 0.0f);
  PlanterElementState parent = moving_state(0.0f, 10.0f, 6.0f);
  parent.weight = 0;
  parent.pivot_arm_from_offset = 1;
  element.update(parent, *model);
  EXPECT_NEAR(element.angle_b, 60.0f, 1e-3);  // acos(0.5 x 10 / 10)
}

TEST(PlanterElementPivotTest, SmoothingWeightsTable) {
  struct Case {
    const char* name;
    int32_t type;
    bool articulated;
    uint8_t previous_flags_off;  // cleared on the element's previous state
    uint8_t parent_flags_off;    // cleared on the parent
    uint8_t parent_flags_on;     // set on the parent
    float speed_check;
    uint8_t filter_size;
    float previous_heading;
    float weight;  // expected
  };
  const Case cases[] = {
      {"plain", ELEMENT_HITCH, false, 0, 0, 0, 6.0f, 4, 20.0f, 4.0f},
      {"filter size 0", ELEMENT_HITCH, false, 0, 0, 0, 6.0f, 0, 20.0f, 0.0f},
      {"filter size 128", ELEMENT_HITCH, false, 0, 0, 0, 6.0f, 128, 20.0f, 128.0f},
      {"filter size 255", ELEMENT_HITCH, false, 0, 0, 0, 6.0f, 255, 20.0f, 255.0f},
      {"was reversing", ELEMENT_HITCH, false, STATE_FORWARD, 0, 0, 6.0f, 4, 20.0f, 0.0f},
      {"now corrected", ELEMENT_HITCH, false, 0, 0, STATE_HEADING_CORRECTED, 6.0f, 4, 20.0f, 0.0f},
      {"radius unknown", ELEMENT_HITCH, false, 0, STATE_RADIUS_KNOWN, 0, 6.0f, 4, 20.0f, 0.0f},
      {"heading unknown", ELEMENT_HITCH, false, 0, STATE_HEADING_KNOWN, 0, 6.0f, 4, 20.0f, 0.0f},
      {"standing", ELEMENT_HITCH, false, 0, 0, 0, 0.00009f, 4, 20.0f, 100000.0f},
      {"jump over 120", ELEMENT_HITCH, false, 0, 0, 0, 6.0f, 4, 150.0f, 0.0f},
      {"articulated planter", ELEMENT_PLANTER, true, 0, 0, 0, 6.0f, 4, 20.0f, 14.0f},
      {"articulated rear section", ELEMENT_REAR_SECTION, true, 0, 0, 0, 6.0f, 4, 20.0f, 5.0f},
      {"planter of a rigid tractor", ELEMENT_PLANTER, false, 0, 0, 0, 6.0f, 4, 20.0f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = pivot_model(0, c.articulated);
    PlanterElement element = pivot_element(c.type, -15.0f, -15.0f, c.previous_heading);
    element.state.flags &= static_cast<uint8_t>(~c.previous_flags_off);
    PlanterElementState parent = moving_state(0.0f, 0.0f, 6.0f);
    parent.flags = static_cast<uint8_t>((parent.flags & ~c.parent_flags_off) | c.parent_flags_on);
    parent.speed_check = c.speed_check;
    parent.weight = c.filter_size;
    element.update(parent, *model);
    EXPECT_FLOAT_EQ(element.weight, c.weight);
    // No radius: the candidate is the parent's heading, unwrapped against the previous one.
    const float candidate = c.previous_heading > 200.0f ? 360.0f : 0.0f;
    const float heading = (c.weight * c.previous_heading + candidate) / (c.weight + 1.0f);
    EXPECT_TRUE(std::isfinite(element.state.heading));
    EXPECT_FLOAT_EQ(element.state.heading, heading);
  }
}

TEST(PlanterElementPivotTest, SmoothedHeadingsStayWithinACircleAcrossNorth) {
  auto model = pivot_model(0, false);
  PlanterElement element = pivot_element(ELEMENT_HITCH, -15.0f, -15.0f, 358.0f);
  PlanterElementState parent = moving_state(2.0f, 0.0f, 6.0f);
  parent.weight = 1;
  element.update(parent, *model);
  // Candidate 2 is taken as 362: (358 + 362) / 2 = 360.
  EXPECT_FLOAT_EQ(element.state.heading, 360.0f);
  parent.heading = 4.0f;
  element.update(parent, *model);
  EXPECT_FLOAT_EQ(element.state.heading, 2.0f);  // (360 + 364) / 2 - 360
}

TEST(PlanterElementPivotTest, ReversingGivesPivotingAndArticulatedElementsTheParentsHeading) {
  auto model = pivot_model(0, true);
  for (const bool articulated : {false, true}) {
    SCOPED_TRACE(articulated);
    PlanterElement element = pivot_element(ELEMENT_PLANTER, -15.0f, -15.0f, 10.0f);
    element.hitch_pivot = !articulated;
    element.articulated = articulated;
    PlanterElementState parent = moving_state(100.0f, 20.0f, 3.0f);
    parent.set(STATE_FORWARD, false);
    element.update(parent, *model);
    EXPECT_EQ(element.state.heading, 100.0f);
  }
}

TEST(PlanterElementPivotTest, ArticulationAngleFollowsTheTurnTable) {
  struct Case {
    float x, radius;
    float angle_b, heading;
  };
  const Case cases[] = {{-5.0f, 10.0f, 60.0f, 80.0f},
                        {0.0f, 10.0f, 90.0f, 50.0f},
                        {-5.0f, 0.0f, 90.0f, 50.0f},
                        {5.0f, 10.0f, 120.0f, 20.0f},
                        {-5.0f, -10.0f, 120.0f, 20.0f}};
  auto model = pivot_model(0, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.radius);
    PlanterElement element(ELEMENT_TRACTOR_ORIGIN);
    element.x = c.x;
    element.articulated = true;
    element.state = moving_state(50.0f, 0.0f, 6.0f);
    element.update(moving_state(50.0f, c.radius, 6.0f), *model);
    EXPECT_NEAR(element.angle_b, c.angle_b, 1e-3);
    EXPECT_NEAR(element.hitch_angle, 90.0f - c.angle_b, 1e-3);
    EXPECT_NEAR(element.state.heading, c.heading, 1e-3);
  }
}

// Track following: an element 10 ft behind whose previous point was at
// (1000000, 2000020) with the scale 0.5.
PlanterElement pivot_track_element(float hitch_angle) {
  PlanterElement element = pivot_element(ELEMENT_PLANTER, -10.0f, -10.0f, 0.0f);
  element.state.map_y += 20;
  element.hitch_angle = hitch_angle;
  return element;
}

TEST(PlanterElementPivotTest, TrackFollowingPointsAtTheParentsNewPositionTable) {
  struct Case {
    const char* name;
    int64_t gps_time_step_us;
    int32_t parent_dx, parent_dy;  // pixels from the parent's usual point
    float parent_heading;
    bool previous_heading_known;
    float hitch_angle, heading;  // expected
  };
  const Case cases[] = {
      {"straight on", 100'000, 0, 0, 10.0f, true, -10.0f, 0.0f},
      {"to the east", 100'000, 20, 20, 0.0f, true, 90.0f, 90.0f},
      {"gap of more than 5 s keeps the hitch angle", 5'000'001, 20, 20, 350.0f, true, 25.0f, 15.0f},
      {"exactly 5 s is no gap", 5'000'000, 0, 0, 10.0f, true, -10.0f, 0.0f},
      {"jump of over 1000 ft keeps the hitch angle", 100'000, 0, -2002, 20.0f, true, 25.0f, 45.0f},
      {"behind the element snaps to the parent", 100'000, 0, 40, 0.0f, true, 180.0f, 0.0f},
      {"behind without a known heading", 100'000, 0, 40, 0.0f, false, 180.0f, 180.0f},
      {"over 150 degrees snaps", 100'000, 10, 40, 0.0f, true, 153.435f, 0.0f},
      {"under 150 degrees does not", 100'000, 10, 37, 0.0f, true, 149.534f, 149.534f},
  };
  auto model = pivot_model(1, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterElement element = pivot_track_element(25.0f);
    if (!c.previous_heading_known) element.state.set(STATE_HEADING_KNOWN, false);
    PlanterElementState parent = moving_state(c.parent_heading, 0.0f, 6.0f);
    parent.gps_time_us = element.state.gps_time_us + c.gps_time_step_us;
    parent.map_x = static_cast<uint32_t>(parent.map_x + c.parent_dx);
    parent.map_y = static_cast<uint32_t>(parent.map_y + c.parent_dy);
    element.update(parent, *model);
    EXPECT_NEAR(element.hitch_angle, c.hitch_angle, 0.01);
    EXPECT_NEAR(element.state.heading, c.heading, 0.01);
    EXPECT_EQ(element.weight, 0.0f);
  }
}

TEST(PlanterElementPivotTest, WithTheAntennaOnThePlanterThePlanterFollowsTheAntenna) {
  auto model = std::make_unique<PlanterModel>();
  PlanterModelConfig config = towed_planter(4);
  config.gps_on_planter = 1;
  config.gps_offset = {5.0f, 0.0f, 0.0f};
  model->set_configuration(config);
  const PlanterElementState root = moving_state(0.0f, 0.0f, 6.0f);
  model->update_chain(root);
  // The planter is 15 ft behind the antenna (planter x -10 less antenna x 5),
  // the hitch 5 ft behind it.
  EXPECT_EQ(root.map_y + 30, model->planter().state.map_y);
  EXPECT_EQ(root.map_y + 10, model->hitch().state.map_y);
  EXPECT_EQ(model->planter().state.map_x, root.map_x);
}

}  // namespace
}  // namespace veltrin::planting::planter_model
