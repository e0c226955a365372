// The planter model over a recorded pass of a 54-row planter: a straight
// pass north, a headland turn to the left, the pass south, a stop, backing
// up and forward again. The antenna's state is made from each fix here.
#include <gtest/gtest.h>

#include <memory>

#include "geo/map_point.h"
#include "planter_model/planter_model.h"
#include "planter_model_test_support.h"
#include "support/recorded_pass.h"

namespace veltrin::planting::planter_model {
namespace {

// Half the planter's width, handed over as the radius of the turn fixes; run_fix gives every other
// fix a radius of 0.
constexpr float kPassTurnRadiusFt = static_cast<float>(recorded_pass::kPlanterWidthFt / 2.0);
constexpr uint8_t kPassFilterSize = 4;

// Builds what the chain starts from: the flags declare position, radius and heading as known, so
// each fix must supply them all. The scale is taken at the fix's own latitude for zoom 23, the
// grid of map_x and map_y, and turns a difference in map units into feet.
PlanterElementState pass_antenna_state(const Comm::GpsFix& fix, float radius, bool forward) {
  const veltrin::mapping::LatLon position{fix.latitude, fix.longitude};
  const veltrin::mapping::MapPoint point = position.to_map_point();
  PlanterElementState state;
  state.flags = STATE_VALID | STATE_GPS_VALID | STATE_LOCATION_OK | STATE_RADIUS_KNOWN | STATE_HEADING_KNOWN;
  state.set(STATE_FORWARD, forward);
  state.clock_us = fix.position_time;
  state.gps_time_us = fix.gps_time;
  state.weight = kPassFilterSize;
  state.scale = static_cast<float>(veltrin::mapping::ground_resolution(fix.latitude, 23));
  state.map_x = point.x;
  state.map_y = point.y;
  state.radius = radius;
  state.heading = fix.heading;
  state.interval_us = recorded_pass::kFixIntervalUs;
  state.speed = fix.speed;
  state.speed_check = fix.speed;
  state.travelled = static_cast<float>(recorded_pass::step_ft(fix.speed));
  return state;
}

class PlanterModelPassTest : public testing::Test {
 protected:
  void SetUp() override { model_->set_configuration(planter_model_test::towed_planter(recorded_pass::kRows)); }

  // Fixes must be run in order from 0, because the model carries its state from one to the next.
  // Both ranges are half open: the fix at south_begin has radius 0 again and the one at
  // second_stop_begin counts as forward. The chain is updated before the attachments, and the
  // tests read rows only after both.
  void run_fix(std::size_t i) {
    const bool turning = i >= pass_.turn_begin && i < pass_.south_begin;
    const bool reversing = i >= pass_.reverse_begin && i < pass_.second_stop_begin;
    model_->update_chain(pass_antenna_state(pass_.fixes[i], turning ? kPassTurnRadiusFt : 0.0f, !reversing));
    model_->update_attachments();
  }

  const recorded_pass::RecordedPass pass_ = recorded_pass::make_recorded_pass();
  std::unique_ptr<PlanterModel> model_ = std::make_unique<PlanterModel>();
};

TEST_F(PlanterModelPassTest, RowsLieAcrossThePlanterOnEachPass) {
  for (std::size_t i = 0; i < pass_.turn_begin; ++i) run_fix(i);
  // The references are taken once and read again after the turn, so they rely on the model
  // updating its rows in place.
  const PlanterRowElement& left = model_->row(0);
  const PlanterRowElement& right = model_->row(recorded_pass::kRows - 1);
  // Heading north: the left row lies west, 132.5 ft from the right one.
  EXPECT_LT(left.state.map_x, right.state.map_x);
  // 54 rows have 53 gaps of 30 inches: 53 * 2.5 = 132.5 ft, while the full width would be 135 ft.
  EXPECT_NEAR((right.state.map_x - left.state.map_x) * left.state.scale, 132.5, 0.5);
  EXPECT_NEAR(left.state.map_y, right.state.map_y, 1.0);
  EXPECT_FLOAT_EQ(left.state.speed, right.state.speed);
  EXPECT_EQ(model_->element_count(), 6 + 6 + 54 + 54);

  // The turn has to be run as well, since the planter's heading south grows out of it fix by fix.
  for (std::size_t i = pass_.turn_begin; i < pass_.stop_begin; ++i) run_fix(i);
  // Heading south: the left row lies east.
  EXPECT_GT(left.state.map_x, right.state.map_x);
  EXPECT_NEAR(model_->planter().state.heading, 180.0f, 0.5f);
}

TEST_F(PlanterModelPassTest, InTheTurnThePlanterSwingsAndItsLeftRowsSlowDown) {
  for (std::size_t i = 0; i < pass_.turn_begin; ++i) run_fix(i);
  float largest_hitch_angle = 0.0f;
  for (std::size_t i = pass_.turn_begin; i < pass_.south_begin; ++i) {
    run_fix(i);
    SCOPED_TRACE(i);
    const PlanterElement& planter = model_->planter();
    ASSERT_GE(planter.hitch_angle, -kMaxHitchAngle);
    ASSERT_LE(planter.hitch_angle, kMaxHitchAngle);
    // The angle is signed and the maximum starts at 0, so only a swing to the positive side, that
    // of a left turn, can satisfy the check after the loop.
    largest_hitch_angle = std::max(largest_hitch_angle, planter.hitch_angle);
    for (int r = 0; r < recorded_pass::kRows; ++r) {
      ASSERT_GE(model_->row(r).state.heading, 0.0f);
      ASSERT_LE(model_->row(r).state.heading, 360.0f);
    }
    // Row 0 is the leftmost and so nearest the centre of a left turn. Speeds must rise strictly
    // from row to row, from the first turn fix on.
    for (int r = 1; r < recorded_pass::kRows; ++r)
      ASSERT_LT(model_->row(r - 1).state.speed, model_->row(r).state.speed);
  }
  // Turning left, the towed planter lags behind the tractor's heading.
  EXPECT_GT(largest_hitch_angle, 5.0f);
}

TEST_F(PlanterModelPassTest, BackingUpThePlanterTakesTheTractorsHeading) {
  for (std::size_t i = 0; i < pass_.reverse_begin; ++i) run_fix(i);
  for (std::size_t i = pass_.reverse_begin; i < pass_.second_stop_begin; ++i) {
    run_fix(i);
    // Compared exactly, without a tolerance: from the first reversing fix the planter has the
    // hitch's very heading, with no smoothing left over from the pass south.
    ASSERT_EQ(model_->planter().state.heading, model_->hitch().state.heading);
    // run_fix clears the forward flag on the antenna's state only; the rows must get it through
    // the chain.
    ASSERT_FALSE(model_->row(0).state.has(STATE_FORWARD));
  }
}

}  // namespace
}  // namespace veltrin::planting::planter_model
