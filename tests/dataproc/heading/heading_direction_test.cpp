// The heading tracker's direction: backing up after a stop on the recorded
// pass, the returns to forward, and every flip with its log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/heading/heading_fixes.h"
#include "dataproc/heading/heading_tracker.h"
#include "support/debug_log_lines.h"
#include "support/recorded_pass.h"

namespace {

using heading_fixes::drive_north;
using heading_fixes::feed;
using heading_fixes::feed_heading;
using heading_fixes::fix_at;
using heading_fixes::heading_gap;
using heading_fixes::kFixStepUs;
using veltrin::planting::planter_model::STATE_FORWARD;
using veltrin::planting::planter_model::STATE_HEADING_CORRECTED;

// Checks when the tracker goes into and out of reverse, by feeding it fixes in time order and
// comparing its state and log lines afterwards. Two tests replay the recorded pass, a third uses
// it to get into reverse before drawn fixes take over, and the rest start from set_direction or
// drawn fixes alone. Direction depends on what the tracker has already queued, stops above all, so
// each test builds its own. Captured log lines outlive a tracker, so a test that compares them
// first takes whatever is there.
constexpr int64_t kDirectionStartUs = 1'700'000'000'000'000;

// Taking the lines empties the capture, so a second call returns only the flips logged since the
// first. Whole messages are kept because the tests compare them word for word.
std::vector<std::string> direction_flip_lines() {
  std::vector<std::string> flips;
  for (const std::string& line : take_log_line_texts()) {
    if (line.find("Planter flip") != std::string::npos) flips.push_back(line);
  }
  return flips;
}

// Feet north of the recorded pass's origin, the same measure fix_at takes, so drawn fixes can
// carry on from where a recorded one ended.
double direction_north_of(const Comm::GpsFix& fix) {
  double north = 0.0;
  veltrin::mapping::LatLon{fix.latitude, fix.longitude}.offset_ft(recorded_pass::origin(), nullptr, &north);
  return north;
}

// The recorded pass fed up to (not including) fix end.
void direction_feed_pass(HeadingTracker& tracker, const recorded_pass::RecordedPass& pass, std::size_t end,
                         int planting = 0) {
  for (std::size_t i = 0; i < end; ++i) feed(tracker, pass.fixes[i], 10, planting);
}

TEST(HeadingDirection, BackingUpAfterAStopKeepsTheFacingHeading) {
  const recorded_pass::RecordedPass pass = recorded_pass::make_recorded_pass();
  take_log_lines();
  HeadingTracker tracker;
  // Stops short of the backup. The tracker must still be forward and have a stop in its queue,
  // because a bearing turned round counts as a backup only after one.
  direction_feed_pass(tracker, pass, pass.reverse_begin);
  ASSERT_EQ(tracker.is_forward(), 1);
  ASSERT_GT(tracker.stop_count(), 0);

  for (std::size_t i = pass.reverse_begin; i < pass.fixes.size(); ++i) {
    feed(tracker, pass.fixes[i]);
    // Travel while backing up is north, yet the heading must stay 180: the bearing of 0 is turned
    // by 180 in reverse, and the turn comes off once travel points south again. Checking after
    // each fix catches a heading that is wrong only at a flip.
    EXPECT_LT(heading_gap(tracker.root().heading, 180.0f), 1.0f) << "fix " << i;
    // The last fix of the backup, by which the flip must have happened. Later fixes lead back to
    // forward, so the reverse state can't be checked after the loop.
    if (i == pass.second_stop_begin - 1) {
      EXPECT_EQ(tracker.is_forward(), 0);
      EXPECT_EQ(tracker.heading_adjusted(), 1);
      EXPECT_FALSE(tracker.root().has(STATE_FORWARD));
      EXPECT_TRUE(tracker.root().has(STATE_HEADING_CORRECTED));
    }
  }
  // Driving off forward after the second stop flips back.
  EXPECT_EQ(tracker.is_forward(), 1);
  EXPECT_FALSE(tracker.root().has(STATE_HEADING_CORRECTED));
  EXPECT_EQ(direction_flip_lines(), (std::vector<std::string>{"Planter flip -> reverse [0] from forward",
                                                              "Planter flip -> forward [0] from backwards"}));
}

TEST(HeadingDirection, PlantingNeverReversesAndEndsAReverse) {
  const recorded_pass::RecordedPass pass = recorded_pass::make_recorded_pass();
  take_log_lines();
  HeadingTracker planting;
  for (const Comm::GpsFix& fix : pass.fixes) {
    // Planting is 1 from the first fix, so the stop and backup that reverse the tracker in the
    // test above must cause no flip here.
    feed(planting, fix, 10, 1);
    ASSERT_EQ(planting.is_forward(), 1);
  }
  EXPECT_TRUE(direction_flip_lines().empty());

  HeadingTracker reversing;
  direction_feed_pass(reversing, pass, pass.second_stop_begin);
  ASSERT_EQ(reversing.is_forward(), 0);
  // A single planting fix ends the reverse, and the 180 degree turn comes off in the same update.
  feed(reversing, pass.fixes[pass.second_stop_begin], 10, 1);
  EXPECT_EQ(reversing.is_forward(), 1);
  EXPECT_EQ(reversing.heading_adjusted(), 0);
  EXPECT_FALSE(reversing.root().has(STATE_HEADING_CORRECTED));
  // The heading is the travel bearing again: north.
  EXPECT_LT(heading_gap(reversing.root().heading, 0.0f), 1.0f);
  // Only the last line is compared, because the flip into reverse was logged after the previous
  // take.
  EXPECT_EQ(direction_flip_lines().back(), "Planter flip -> forward [1] from backwards");
}

TEST(HeadingDirection, ReversingAbove5MphOnAverageReturnsToForward) {
  const recorded_pass::RecordedPass pass = recorded_pass::make_recorded_pass();
  HeadingTracker tracker;
  direction_feed_pass(tracker, pass, pass.second_stop_begin);
  ASSERT_EQ(tracker.is_forward(), 0);
  take_log_lines();

  // Backing on northwards at 8 mph.
  int64_t time = pass.fixes[pass.second_stop_begin - 1].gps_time + kFixStepUs;
  // One step beyond the last fed fix in distance as well as time, so the queue carries on without
  // a gap.
  double north = direction_north_of(pass.fixes[pass.second_stop_begin - 1]) + recorded_pass::step_ft(8.0);
  std::vector<float> averages;
  while (tracker.is_forward() == 0 && averages.size() < 300) {
    // Read before the fix is fed, so the last entry is the average the flipping update started
    // from. It must be over 5 and the entry before it not, which ties the flip to the first update
    // that finds the limit passed.
    averages.push_back(tracker.average_speed_mph());
    // These fixes report a speed of 3, so it is their spacing, one 8 mph step per interval, that
    // lifts the average past 5.
    north = drive_north(tracker, -recorded_pass::kPlanterWidthFt, north, recorded_pass::step_ft(8.0), 1, time);
  }
  ASSERT_EQ(tracker.is_forward(), 1);
  ASSERT_GE(averages.size(), 2u);
  EXPECT_GT(averages.back(), 5.0f);
  EXPECT_LE(averages[averages.size() - 2], 5.0f);
  EXPECT_EQ(direction_flip_lines(), (std::vector<std::string>{"Planter flip -> forward [1] from backwards"}));
}

TEST(HeadingDirection, CorrectedTravelBeyond1000FtReturnsToForward) {
  HeadingTracker tracker;
  // Reason 3 gives forward adjusted: still forward, with the heading turned by 180. No fix has
  // been fed yet, so the corrected distance is all driven below.
  tracker.set_direction(3, 0);
  ASSERT_EQ(tracker.heading_adjusted(), 1);
  take_log_lines();

  int64_t time = kDirectionStartUs;
  double north = 0.0;
  std::vector<float> corrected;
  while (tracker.heading_adjusted() == 1 && corrected.size() < 3000) {
    // Also read before feeding: the last value is over 1000 and the one before it is not, so the
    // adjustment ends no later than the first update that finds the limit passed.
    corrected.push_back(tracker.corrected_ft());
    north = drive_north(tracker, 0.0, north, recorded_pass::step_ft(4.0), 1, time);
    // Leaves out updates that can't show a turned heading: fewer than three points keep the old
    // one, and the update that ends the adjustment already gives the plain bearing.
    if (tracker.heading_adjusted() == 1 && tracker.point_count() >= 3 && tracker.root().travelled > 0.0f) {
      ASSERT_LT(heading_gap(tracker.root().heading, 180.0f), 1.0f) << "the heading is turned while adjusted";
    }
  }
  ASSERT_EQ(tracker.heading_adjusted(), 0);
  EXPECT_GT(corrected.back(), 1000.0f);
  EXPECT_LE(corrected[corrected.size() - 2], 1000.0f);
  EXPECT_EQ(tracker.is_forward(), 1);
  EXPECT_EQ(tracker.corrected_ft(), 0.0f);
  EXPECT_FALSE(tracker.root().has(STATE_HEADING_CORRECTED));
  EXPECT_LT(heading_gap(tracker.root().heading, 0.0f), 1.0f);
  EXPECT_EQ(direction_flip_lines(), (std::vector<std::string>{"Planter flip -> forward [0] from forward adjusted"}));
}

TEST(HeadingDirection, SetDirectionFlipsAndLogsEachTransition) {
  enum Start { kForward, kForwardAdjusted, kReversing };
  // One set_direction call from a start state. Reason 0 goes to reverse from plain forward and
  // otherwise to forward, 1 goes to forward, 2 reverses only plain forward, 3 adjusts plain
  // forward and otherwise returns to it, and 4 clears an adjustment.
  struct Case {
    Start start;
    int reason;
    // Reasons 0, 1 and 2 turn the current heading only when this is 1: from kForward, reason 2
    // leaves 0 without it and gives 180 with it. Reasons 3 and 4 turn it regardless.
    int apply;
    int forward;
    int adjusted;
    float heading;  // from 0 at the start of kForward and kReversing, 180 of kForwardAdjusted
    const char* line;
  };
  const Case cases[] = {
      {kForward, 0, 0, 0, 1, 0.0f, "Planter flip -> reverse [0] from forward"},
      {kForward, 1, 0, 1, 0, 0.0f, "Planter flip no change [1/1/0/0]"},
      {kForward, 2, 0, 0, 1, 0.0f, "Planter flip -> reverse [2] from forward"},
      {kForward, 2, 1, 0, 1, 180.0f, "Planter flip -> reverse [2] from forward"},
      {kForward, 3, 0, 1, 1, 180.0f, "Planter flip -> forward adjusted [3] from forward"},
      {kForward, 4, 0, 1, 0, 0.0f, "Planter flip no change [4/1/0/0]"},
      {kForward, 7, 0, 1, 0, 0.0f, "Planter flip no change [7/1/0/0]"},
      {kForwardAdjusted, 0, 0, 1, 0, 180.0f, "Planter flip -> forward [0] from forward adjusted"},
      {kForwardAdjusted, 1, 0, 1, 0, 180.0f, "Planter flip -> forward [1] from forward adjusted"},
      {kForwardAdjusted, 1, 1, 1, 0, 0.0f, "Planter flip -> forward [1] from forward adjusted"},
      {kForwardAdjusted, 2, 0, 1, 1, 180.0f, "Planter flip no change [2/1/1/1]"},
      {kForwardAdjusted, 3, 0, 1, 0, 0.0f, "Planter flip -> forward [3] from forward adjusted"},
      {kForwardAdjusted, 4, 0, 1, 0, 0.0f, "Planter flip -> forward [4] from forward adjusted"},
      {kReversing, 0, 0, 1, 0, 0.0f, "Planter flip -> forward [0] from backwards"},
      {kReversing, 1, 0, 1, 0, 0.0f, "Planter flip -> forward [1] from backwards"},
      {kReversing, 2, 0, 0, 1, 0.0f, "Planter flip no change [2/0/1/1]"},
      {kReversing, 3, 0, 1, 0, 0.0f, "Planter flip -> forward [3] from backwards"},
      {kReversing, 4, 0, 1, 0, 0.0f, "Planter flip -> forward [4] from backwards"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " reason " << c.reason << " apply " << c.apply);
    HeadingTracker tracker;
    if (c.start == kForwardAdjusted) tracker.set_direction(3, 0);
    if (c.start == kReversing) tracker.set_direction(2, 0);
    // Drops the flip logged while reaching the start state, so exactly one line is left to
    // compare.
    take_log_lines();
    tracker.set_direction(c.reason, c.apply);
    EXPECT_EQ(tracker.is_forward(), c.forward);
    EXPECT_EQ(tracker.heading_adjusted(), c.adjusted);
    EXPECT_EQ(tracker.root().has(STATE_FORWARD), c.forward == 1);
    EXPECT_EQ(tracker.root().heading, c.heading);
    // The state bit follows the turned heading, not heading_adjusted(): reason 2 without apply
    // leaves adjusted at 1, the heading at 0 and the bit clear.
    EXPECT_EQ(tracker.root().has(STATE_HEADING_CORRECTED), c.heading == 180.0f);
    EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{c.line}));
  }
}

TEST(HeadingDirection, TakingTheOffsetOffKeepsTheHeadingWithin360) {
  // Reversing, facing south, with the travel bearing given about 180: the
  // turned headings lie both sides of north, so the filtered heading and
  // the last offset can disagree about which side it is.
  struct Case {
    float last_given;  // 180.5 sets the offset to -180, 179.5 to +180
    float filtered;
    float after;
  };
  for (const Case& c : {Case{180.5f, 359.5f, 179.5f}, Case{179.5f, 0.5f, 180.5f}}) {
    SCOPED_TRACE(c.last_given);
    HeadingTracker tracker;
    tracker.set_direction(2, 0);
    int64_t time = kDirectionStartUs;
    double north = 0.0;
    // The four fixes before the last get the other bearing. With 180.5 last, the newest five
    // turned headings are 359.5 four times and 0.5 once; dropping the smallest and largest leaves
    // 359.5, while the last offset is -180.
    const float other = c.last_given == 180.5f ? 179.5f : 180.5f;
    for (int i = 0; i < 14; ++i) {
      const float given = i < 10 ? (i % 2 == 0 ? 179.5f : 180.5f) : other;
      feed_heading(tracker, fix_at(0.0, north, time), given, 5);
      north += 0.5;
      time += kFixStepUs;
    }
    feed_heading(tracker, fix_at(0.0, north, time), c.last_given, 5);
    ASSERT_EQ(tracker.is_forward(), 0);
    ASSERT_NEAR(tracker.root().heading, c.filtered, 0.01f);

    // Taking -180 off 359.5 gives 539.5, which must wrap to 179.5; taking +180 off 0.5 gives
    // -179.5, which must wrap to 180.5.
    tracker.set_direction(1, 1);
    EXPECT_NEAR(tracker.root().heading, c.after, 0.01f);
  }
}

TEST(HeadingDirection, ABearingTurnedRoundIsABackupOnlyAfterAStop) {
  struct Case {
    int stop_fixes;
    float before;
    float after;
    int forward;
  };
  // The limit lies between 95 and 96 degrees and is measured the short way round: 10 to 275 is 95
  // and stays forward, 10 to 274 is 96 and reverses. Without stops even 180 degrees is no backup.
  const Case cases[] = {
      {0, 0.0f, 180.0f, 1}, {5, 0.0f, 180.0f, 0},  {5, 0.0f, 95.0f, 1},
      {5, 0.0f, 96.0f, 0},  {5, 10.0f, 275.0f, 1}, {5, 10.0f, 274.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stop_fixes << " stops, " << c.before << " to " << c.after);
    HeadingTracker tracker;
    int64_t time = kDirectionStartUs;
    double north = 0.0;
    const auto drive = [&](float heading, double step_ft, int fixes) {
      for (int i = 0; i < fixes; ++i, time += kFixStepUs) {
        north += step_ft;
        // Positions go on northwards whatever heading is given, so only the given bearing turns.
        // Filter size 1 keeps older headings from smoothing the turn.
        feed_heading(tracker, fix_at(0.0, north, time), heading, 1);
      }
    };
    drive(c.before, 0.5, 60);
    // Fixes that don't move are the stops; with stop_fixes at 0 this feeds nothing.
    drive(c.before, 0.0, c.stop_fixes);
    drive(c.after, 0.5, 3);
    EXPECT_EQ(tracker.is_forward(), c.forward);
  }
}

}  // namespace
