// The gyro and acceleration test's stages over simulated drives, its start
// checks, its log rows and the verdict's limits and texts.
#include "gui/diagnostics/logs_tools/gyro_accel_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Gui {
namespace {

// The two constants hold the same interval in microseconds and in seconds. step() moves the clock
// by the first and the heading by the second, so they must change together.
constexpr int64_t kGyroStepUs = 167'000;
constexpr float kGyroStepS = 0.167f;

// A tractor that drives and turns; GPS and gyro follow it.
struct Tractor {
  // The values are positional, so swapping two fields of the same type in GyroTestReadings would
  // still compile and quietly change the starting readings.
  GyroTestReadings readings{0.05f, true, 90.0f, 0.0f, false, 0.0f, true, 0.0f};
  int64_t now_us = 1'000'000;
  float gyro_gain = 1.0f;  // the gyro's rate per true degree per second

  // One update at the speed and true turn rate.
  bool step(GyroAccelTest& test, float mph, float rate, bool details = false) {
    now_us += kGyroStepUs;
    readings.gps_speed = mph;
    // Only the gyro gets the gain; the GPS heading below follows the true rate. A gain of -1
    // therefore makes the two disagree about the turn's direction.
    readings.gyro_turn_rate = rate * gyro_gain;
    // Adding 360 before fmod keeps the heading in 0 to 360 for left turns too. At heading 1 and
    // -15 degrees a second the step is -2.505 degrees, giving 358.495 rather than -1.505.
    readings.gps_heading = std::fmod(readings.gps_heading + rate * kGyroStepS + 360.0f, 360.0f);
    return test.update(readings, now_us, details);
  }
  // Steps until the state leaves `state` (at most `limit` steps).
  int drive_while(GyroAccelTest& test, int state, float mph, float rate, int limit = 2000) {
    int steps = 0;
    // The limit keeps a stage that never ends from hanging the run: 2000 steps are 334 simulated
    // seconds. Reaching it leaves the state unchanged, so the caller's next state check fails.
    while (test.state() == state && steps < limit) {
      step(test, mph, rate);
      ++steps;
    }
    return steps;
  }
};

// Brings the truck to a stop and starts the test. A failed ASSERT in here returns only from this
// helper; the calling test goes on.
void start_still(GyroAccelTest& test, Tractor& tractor) {
  tractor.readings.gps_speed = 0.0f;
  // check_start() takes no readings itself, so the stopped truck has to be handed over first.
  test.update_latest_values(tractor.readings, tractor.now_us);
  ASSERT_EQ(test.check_start(false, 50.0f), GyroAccelTest::StartCheck::kStart);
  test.start(tractor.readings, tractor.now_us);
  ASSERT_EQ(test.state(), GyroAccelTest::kStraight);
}

TEST(GyroAccelTestTest, AGoodDriveGoesStraightThenRightThenLeftAndPasses) {
  GyroAccelTest test;
  Tractor tractor;
  // GPS counts as moved after 10 feet, before the run.
  for (int i = 0; i < 12; ++i) tractor.step(test, 5.0f, 0.0f);
  // The twelve steps above last 2.004 s, which at 7.33 ft/s is about 14.7 feet and so past the 10
  // that are needed.
  tractor.readings.gps_speed = 0.0f;
  start_still(test, tractor);
  const int straight = tractor.drive_while(test, GyroAccelTest::kStraight, 5.0f, 0.0f);
  // 200 feet at 5 mph (7.33 ft/s) is 27.3 s.
  EXPECT_NEAR(straight * kGyroStepS, 27.3f, 0.4f);
  ASSERT_EQ(test.state(), GyroAccelTest::kRightTurn);
  // Progress is counted per stage, so it is back at zero when the right turn begins.
  EXPECT_FLOAT_EQ(test.progress(), 0.0f);
  const int right = tractor.drive_while(test, GyroAccelTest::kRightTurn, 5.0f, 15.0f);
  // 135 degrees at 15 degrees a second is 9 s.
  EXPECT_NEAR(right * kGyroStepS, 9.0f, 0.3f);
  ASSERT_EQ(test.state(), GyroAccelTest::kLeftTurn);
  // A stage can end only on an update, and one step turns 2.505 degrees, so the 3 degree tolerance
  // allows about one step of overshoot.
  EXPECT_NEAR(test.right_turn(), 135.0f, 3.0f);
  tractor.drive_while(test, GyroAccelTest::kLeftTurn, 5.0f, -15.0f);
  EXPECT_EQ(test.state(), GyroAccelTest::kPassed);
  EXPECT_NEAR(test.left_turn(), -135.0f, 3.0f);
  EXPECT_EQ(test.verdict(), "");
  // Once the verdict is reached the drive is over and no further row is due.
  EXPECT_FALSE(test.row_due(tractor.now_us, false).has_value());
}

TEST(GyroAccelTestTest, AReversedGyroShowsTheWrongWayAndFailsBothTurns) {
  GyroAccelTest test;
  Tractor tractor;
  for (int i = 0; i < 12; ++i) tractor.step(test, 5.0f, 0.0f);
  tractor.gyro_gain = -1.0f;
  start_still(test, tractor);
  tractor.drive_while(test, GyroAccelTest::kStraight, 5.0f, 0.0f);
  ASSERT_EQ(test.state(), GyroAccelTest::kRightTurn);
  // The GPS leads the progress; the truck turns right, so not the wrong way.
  for (int i = 0; i < 20; ++i) tractor.step(test, 5.0f, 15.0f);
  EXPECT_FALSE(test.wrong_direction());
  // Twenty steps turn 50.1 degrees, which is 0.371 of 135. The tolerance of 0.02 is 2.7 degrees,
  // about one step.
  EXPECT_NEAR(test.progress(), 20 * 15.0f * kGyroStepS / 135.0f, 0.02f);
  // The gyro's own total runs the other way while the progress above still grows with the GPS.
  EXPECT_LT(test.stage_gyro_turn(), 0.0f);
  tractor.drive_while(test, GyroAccelTest::kRightTurn, 5.0f, 15.0f);
  tractor.drive_while(test, GyroAccelTest::kLeftTurn, 5.0f, -15.0f);
  EXPECT_EQ(test.state(), GyroAccelTest::kFailed);
  // Both findings are reported, right turn first, with a blank line between them.
  EXPECT_EQ(test.verdict(),
            "The Gyro showed a left turn while making a right turn.\nIs the gyro mounting or setting reversed?\n\n"
            "The Gyro showed a right turn while making a a left turn.\nIs the gyro mounting or setting reversed?");
}

TEST(GyroAccelTestTest, WithoutGpsAWrongWayTurnBeyond94AndAHalfDegreesIsReported) {
  GyroAccelTest test;
  Tractor tractor;
  tractor.readings.gps_valid = false;
  tractor.readings.radar_valid = true;
  // step() writes only the GPS speed, so the radar speed set here holds until the test changes it.
  tractor.readings.radar_speed = 5.0f;
  test.update_latest_values(tractor.readings, tractor.now_us);
  // Movement is refused before the missing GPS is asked about; the question comes only once the
  // radar shows zero.
  EXPECT_EQ(test.check_start(false, 50.0f), GyroAccelTest::StartCheck::kMoving);
  tractor.readings.radar_speed = 0.0f;
  test.update_latest_values(tractor.readings, tractor.now_us);
  EXPECT_EQ(test.check_start(false, 50.0f), GyroAccelTest::StartCheck::kAskNoGps);
  EXPECT_EQ(test.check_start(true, 50.0f), GyroAccelTest::StartCheck::kStart);
  test.start(tractor.readings, tractor.now_us);
  tractor.readings.radar_speed = 5.0f;
  // The speed argument of 0 goes to the invalid GPS; the radar's 5 mph carries the truck through
  // the straight stage.
  tractor.drive_while(test, GyroAccelTest::kStraight, 0.0f, 0.0f);
  ASSERT_EQ(test.state(), GyroAccelTest::kRightTurn);
  // A left turn in the right-turn stage: no progress until past 94.5 degrees.
  for (int i = 0; i < 30; ++i) tractor.step(test, 0.0f, -15.0f);  // 75 degrees
  EXPECT_FLOAT_EQ(test.progress(), 0.0f);
  EXPECT_FALSE(test.wrong_direction());
  for (int i = 0; i < 10; ++i) tractor.step(test, 0.0f, -15.0f);  // 100 degrees
  EXPECT_TRUE(test.wrong_direction());
  // Forty steps make 100.2 degrees, or 0.742 of 135. The 94.5 degree threshold is 0.7 of 135, so
  // progress appears already above 0.7.
  EXPECT_GT(test.progress(), 0.7f);
}

TEST(GyroAccelTestTest, TheStartChecksComeInTheirOrder) {
  struct Case {
    const char* name;
    float zero_offset;
    bool gyro_valid;
    float rate;
    float mph;
    bool gps_valid;
    bool confirmed;
    GyroAccelTest::StartCheck check;
  };
  using C = GyroAccelTest::StartCheck;
  // The first three rows are confirmed and still refused, so an answer overrides only the
  // questions. "turning, answered" also lacks GPS, which shows that one confirmation covers both
  // questions. The speeds 0.4 and 0.5 mph lie on either side of the moving limit.
  const Case cases[] = {
      {"not zeroed", 0.0f, true, 0.0f, 0.0f, true, true, C::kNotZeroed},
      {"no gyro", 12.0f, false, 0.0f, 0.0f, true, true, C::kNoGyro},
      {"moving", 12.0f, true, 0.0f, 0.5f, true, true, C::kMoving},
      {"turning", 12.0f, true, 2.0f, 0.4f, true, false, C::kAskTurning},
      {"turning, answered", 12.0f, true, 2.0f, 0.0f, false, true, C::kStart},
      {"turning at 1.5 is still", 12.0f, true, -1.5f, 0.0f, true, false, C::kStart},
      {"no GPS", 12.0f, true, 0.0f, 0.0f, false, false, C::kAskNoGps},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each row keeps readings from an earlier case out of the check.
    GyroAccelTest test;
    GyroTestReadings readings;
    readings.gyro_valid = c.gyro_valid;
    readings.gyro_turn_rate = c.rate;
    readings.gps_valid = c.gps_valid;
    readings.gps_speed = c.mph;
    // Exactly one speed source is valid in each row, and both carry the same speed, so the moving
    // check does not depend on which one is used.
    readings.radar_valid = !c.gps_valid;
    readings.radar_speed = c.mph;
    test.update_latest_values(readings, 1000);
    EXPECT_EQ(test.check_start(c.confirmed, c.zero_offset), c.check);
  }
}

TEST(GyroAccelTestTest, RowsGoOutDuringTheDriveWithTheSecondsSinceTheStart) {
  GyroAccelTest test;
  Tractor tractor;
  tractor.readings.radar_valid = true;
  tractor.readings.radar_speed = 4.0f;
  tractor.readings.gps_valid = false;
  // Before start() there is no drive to log.
  EXPECT_FALSE(test.row_due(tractor.now_us, false).has_value());
  test.start(tractor.readings, tractor.now_us);
  const auto first = test.row_due(tractor.now_us, true);
  ASSERT_TRUE(first.has_value());
  EXPECT_FLOAT_EQ(first->seconds, 0.0f);
  EXPECT_EQ(first->stage, 1);
  EXPECT_FLOAT_EQ(first->radar_speed_mph, 4.0f);
  EXPECT_FLOAT_EQ(first->gps_speed_mph, 0.0f);
  tractor.step(test, 0.0f, 2.0f);
  const auto next = test.row_due(tractor.now_us, false);
  ASSERT_TRUE(next.has_value());
  EXPECT_NEAR(next->seconds, 0.167f, 1e-4);
  EXPECT_FLOAT_EQ(next->gyro_turn_rate, 2.0f);
  // One step at 2 degrees a second gives 0.334 degrees, summed from the gyro since the start.
  EXPECT_NEAR(next->gyro_heading, 2.0f * kGyroStepS, 1e-4);
  // A time earlier than the last row's yields no row.
  EXPECT_FALSE(test.row_due(tractor.now_us - 1, false).has_value());
  test.cancel();
  EXPECT_FALSE(test.row_due(tractor.now_us + 1000, false).has_value());
  EXPECT_FALSE(test.row_due(tractor.now_us + 2000, false).has_value());
}

TEST(GyroAccelTestTest, RelativeAnglesFallInAHalfCircle) {
  // The result is b minus a, brought into -180 to 180 with both ends allowed. From 10 to 350 is
  // 340, which becomes -20. An exact half circle keeps the sign of the raw difference: 180 stays
  // 180, and -540 becomes -180.
  const struct {
    float a, b, d;
  } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179}, {0, 720, 0}, {0, -540, -180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
    EXPECT_FLOAT_EQ(GyroAccelTest::relative_angle(c.a, c.b), c.d);
  }
}

// A baseline that passes. The verdict tests overwrite just the fields they judge, so a finding
// comes from the values in the row.
GyroVerdictInputs good_drive() {
  GyroVerdictInputs in;
  in.start_acceleration = 0.05f;
  in.maximum_acceleration = 0.1f;
  in.right_gyro_turn = 135.0f;
  in.left_gyro_turn = -135.0f;
  return in;
}

TEST(GyroAccelTestTest, TheVerdictHoldsTheTurnsToTheirLimits) {
  // The limits are 0.3 and 1.5 times the 135 degree turn, 40.5 and 202.5, and a turn exactly on a
  // limit passes. Zero has its own text instead of "too small". A left turn must be negative, so
  // +150 counts as reversed although its size is within the limits.
  const struct {
    float right;
    float left;
    const char* verdict;
  } cases[] = {
      {40.5f, -135.0f, ""},
      {40.4f, -135.0f, "The Gyro showed too small a turn while making a right turn.\nIs the gyro mounted correctly?"},
      {202.5f, -202.5f, ""},
      {202.6f, -135.0f, "The Gyro showed too large a turn while making a right turn.\nIs the gyro mounted correctly?"},
      {0.0f, -135.0f, "The Gyro showed no turn value while making a right turn.\nIs the gyro mounted correctly?"},
      {135.0f, -150.0f, ""},
      {135.0f, 150.0f,
       "The Gyro showed a right turn while making a a left turn.\nIs the gyro mounting or setting reversed?"},
      {135.0f, -40.4f, "The Gyro showed too small a turn while making a left turn.\nIs the gyro mounted correctly?"},
      {135.0f, -202.6f, "The Gyro showed too large a turn while making a left turn.\nIs the gyro mounted correctly?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.right << " " << c.left);
    GyroVerdictInputs in = good_drive();
    in.right_gyro_turn = c.right;
    in.left_gyro_turn = c.left;
    EXPECT_EQ(gyro_accel_verdict(in, false), c.verdict);
  }
}

TEST(GyroAccelTestTest, TheVerdictJudgesTheAccelerationAndTheStraightStage) {
  // With no acceleration at all, the missing start is not reported separately; with a little, it
  // joins the same finding. The heading limit ignores the sign and 5 degrees itself fails. In
  // "shaking" the heading of 1 degree is fine, so the average rate of 1.5 alone causes the
  // finding.
  const struct {
    const char* name;
    float start;
    float maximum;
    float heading;
    float rate;
    const char* verdict;
  } cases[] = {
      {"none at all", 0.0f, 0.0f, 0.0f, 0.0f, "Accelerometer shows no acceleration."},
      {"little, none first", 0.0f, 0.005f, 0.0f, 0.0f,
       "Accelerometer shows very little acceleration,\nwith none at the beginning of the straight section.\nIs the "
       "PDM orientation reversed?"},
      {"little", 0.004f, 0.005f, 0.0f, 0.0f, "Accelerometer shows very little acceleration."},
      {"none first", 0.0f, 0.05f, 0.0f, 0.0f,
       "Accelerometer shows no acceleration when first moving.\nIs the PDM reversed?"},
      {"4.9 degrees", 0.05f, 0.05f, -4.9f, 0.0f, ""},
      {"5 degrees", 0.05f, 0.05f, -5.0f, 0.0f,
       "The Gyro reading showed an overall turn driving straight forward.\nPlease calibrate the gyro."},
      {"shaking", 0.05f, 0.05f, 1.0f, 1.5f,
       "The Gyro turn rate magnitude was too large driving straight forward.\nIs the PDM mounting loose?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The baseline's turns pass, so only the straight stage can add text.
    GyroVerdictInputs in = good_drive();
    in.start_acceleration = c.start;
    in.maximum_acceleration = c.maximum;
    in.relative_heading_at_end = c.heading;
    in.average_turn_rate = c.rate;
    EXPECT_EQ(gyro_accel_verdict(in, false), c.verdict);
  }
}

TEST(GyroAccelTestTest, DetailsAddTheMeasuredValues) {
  GyroVerdictInputs in = good_drive();
  in.start_acceleration = 0.0f;
  in.maximum_acceleration = 0.0f;
  in.right_gyro_turn = 40.4f;
  // 120.25 is exact in binary and lies halfway between two tenths; it is expected as 120.2, the
  // even digit.
  in.right_gps_turn = 120.25f;
  in.right_gps_turn_valid = true;
  // A positive left turn is reported as reversed even at 10 degrees, not as too small.
  in.left_gyro_turn = 10.0f;
  // Each detail line follows its own finding, before the blank line. The GPS turn is printed for
  // the right turn, whose valid flag is set; the left turn's line gives the gyro value alone.
  EXPECT_EQ(gyro_accel_verdict(in, true),
            "Accelerometer shows no acceleration.\nAt 0.5 MPH detect 0.000 G, max 0.000 G, required 0.010 G.\n\n"
            "The Gyro showed too small a turn while making a right turn.\nIs the gyro mounted correctly?\nGyro right "
            "turn 40.4 degrees, 40.5 limit, GPS turn 120.2 degrees.\n\n"
            "The Gyro showed a right turn while making a a left turn.\nIs the gyro mounting or setting reversed?\nLeft "
            "turn portion gyro turn 10.0 degrees.");
}

}  // namespace
}  // namespace Gui
