// The heading tracker's point queue, heading, filters, radius and CSV
// fields, on small drawn tracks and on the recorded pass.
#include "dataproc/heading/heading_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "dataproc/heading/heading_fixes.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/recorded_pass.h"
#include "support/scoped_option.h"

namespace {

using heading_fixes::drive_north;
using heading_fixes::feed;
using heading_fixes::feed_heading;
using heading_fixes::fix_at;
using heading_fixes::heading_gap;
using heading_fixes::kFixStepUs;
using veltrin::planting::planter_model::STATE_HEADING_KNOWN;
using veltrin::planting::planter_model::STATE_RADIUS_KNOWN;

// Feeds the tracker small tracks with known geometry and checks what it derives from its queue of
// points: heading, filtered heading, turn radius, stop count and travelled distance. An update
// first decides whether the queue survives and whether the fix joins it; heading and radius then
// come from the queued points, so most tests first drive enough fixes to fill it. The root state
// is refreshed even by a fix that isn't queued. The last tests cover what the tracker writes out,
// its CSV fields and trace lines.
constexpr int64_t kHeadingStartUs = 1'700'000'000'000'000;

// The fixes of the recorded pass mirrored east to west: a right turn.
std::vector<Comm::GpsFix> heading_mirrored(std::vector<Comm::GpsFix> fixes) {
  // A fix d degrees east of the origin lands d degrees west of it, since 2 * origin - (origin + d)
  // is origin - d. Latitudes and times stay, so speed and spacing don't change.
  for (Comm::GpsFix& fix : fixes) fix.longitude = 2.0 * recorded_pass::kOriginLongitude - fix.longitude;
  return fixes;
}

// A field is stored only when its comma arrives, so text after the last comma would be lost; the
// check at the end reports it as a failure instead.
std::vector<std::string> heading_csv_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  EXPECT_TRUE(field.empty()) << "no comma after the last field: " << line;
  return fields;
}

TEST(HeadingTracker, FewerThanThreePointsKeepHeadingRadiusAndDirection) {
  const recorded_pass::RecordedPass pass = recorded_pass::make_recorded_pass();
  HeadingTracker tracker;
  const std::size_t middle_of_turn = (pass.turn_begin + pass.south_begin) / 2;
  for (std::size_t i = 0; i <= middle_of_turn; ++i) feed(tracker, pass.fixes[i]);
  // Forward is the state of a fresh tracker, so reverse is set here to show that the direction
  // outlives the emptied queue.
  tracker.set_direction(2, 1);
  const float heading = tracker.root().heading;
  const float radius = tracker.root().radius;
  ASSERT_TRUE(tracker.root().has(STATE_HEADING_KNOWN));
  ASSERT_TRUE(tracker.root().has(STATE_RADIUS_KNOWN));

  // 16 s later the queue starts again; two points give no heading or radius.
  Comm::GpsFix fix = pass.fixes[middle_of_turn + 1];
  // Longer than the 15 s gap the queue tolerates, so this fix becomes its first point.
  fix.gps_time += 16'000'000;
  for (int n = 1; n <= 2; ++n) {
    feed(tracker, fix);
    EXPECT_EQ(tracker.point_count(), n);
    // The old values stay readable, and only the cleared KNOWN bits tell that they are no longer
    // backed by points.
    EXPECT_EQ(tracker.root().heading, heading);
    EXPECT_EQ(tracker.root().radius, radius);
    EXPECT_FALSE(tracker.root().has(STATE_HEADING_KNOWN));
    EXPECT_FALSE(tracker.root().has(STATE_RADIUS_KNOWN));
    EXPECT_EQ(tracker.is_forward(), 0);
    fix.gps_time += kFixStepUs;
  }
}

TEST(HeadingTracker, ReceiverTimeGapsAndInvalidFixesEmptyTheQueue) {
  struct Case {
    const char* name;
    int64_t gap_us;
    int require_gps_valid;
    int gps_valid;
    int points_after;  // of the 10 queued before
  };
  // A gap of exactly 15 s is kept and one microsecond more is not. A time gap empties the queue
  // and then adds the new fix, leaving 1 point; an invalid fix where validity is required empties
  // it and isn't added, leaving 0.
  const Case cases[] = {
      {"15 s later", 15'000'000, 0, 1, 11},
      {"just over 15 s", 15'000'001, 0, 1, 1},
      {"backwards", -1, 0, 1, 1},
      {"same time", 0, 0, 1, 11},
      {"invalid, validity required", kFixStepUs, 1, 0, 0},
      {"invalid, validity not required", kFixStepUs, 0, 0, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadingTracker tracker;
    int64_t time = kHeadingStartUs;
    const double north = drive_north(tracker, 0.0, 0.0, 1.1, 10, time);
    ASSERT_EQ(tracker.point_count(), 10);
    ASSERT_TRUE(tracker.root().has(STATE_HEADING_KNOWN));
    // drive_north leaves time one step past the last queued fix, so the step is taken off to
    // measure gap_us from that fix.
    const Comm::GpsFix fix = fix_at(0.0, north, time - kFixStepUs + c.gap_us);
    tracker.update(fix, 10, c.require_gps_valid, 0, c.gps_valid, 1, 0.0f, 3.0f, 3.0f, 0, 0, 0);
    EXPECT_EQ(tracker.point_count(), c.points_after);
    EXPECT_EQ(tracker.root().has(STATE_HEADING_KNOWN), c.points_after == 11);
    if (c.points_after <= 1) {
      EXPECT_EQ(tracker.elapsed_ft(), 0.0f);
    }
  }
}

TEST(HeadingTracker, RootTakesTheFixAndTheInputsComparedWithOne) {
  struct Case {
    const char* name;
    uint8_t events;
    // One value feeds three inputs, so the row with 2 shows that each is compared with 1 and not
    // just tested for nonzero.
    int flag_input;  // gps_valid, source_flag and pivot_arm_from_offset
    int location_ok;
    bool queued;
    int64_t interval_us;
  };
  const Case cases[] = {
      {"new reading", Comm::kGpsEventNewPosition, 1, 1, true, kFixStepUs},
      {"inputs of 2 count as 0", Comm::kGpsEventNewPosition, 2, 1, true, kFixStepUs},
      {"no location quality", Comm::kGpsEventNewPosition, 1, 0, false, kFixStepUs},
      {"no new reading", 0, 1, 1, false, kFixStepUs},
      {"heartbeat without a new reading", Comm::kGpsEventHeartbeat, 1, 1, false, 1'000'000},
  };
  using veltrin::planting::planter_model::STATE_GPS_VALID;
  using veltrin::planting::planter_model::STATE_LOCATION_OK;
  using veltrin::planting::planter_model::STATE_SOURCE_FLAG;
  using veltrin::planting::planter_model::STATE_VALID;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadingTracker tracker;
    int64_t time = kHeadingStartUs;
    const double north = drive_north(tracker, 0.0, 0.0, 1.1, 5, time);
    Comm::GpsFix fix = fix_at(0.0, north, time);
    fix.events = c.events;
    // Unlike gps_time, so that clock_us can be seen to come from position_time.
    fix.position_time = 77;
    // Filter size 9 and the unequal speeds 4.5 and 4.25 would expose inputs stored in each other's
    // place.
    tracker.update(fix, 9, 0, 0, c.flag_input, c.location_ok, 0.0f, 4.5f, 4.25f, c.flag_input, 0, c.flag_input);
    const HeadingTracker::State& root = tracker.root();
    // Joining the queue takes both a new position event and location quality. The root checks
    // below hold for the rows that aren't queued too.
    EXPECT_EQ(tracker.point_count(), c.queued ? 6 : 5);
    EXPECT_EQ(root.interval_us, c.interval_us);
    EXPECT_EQ(root.gps_time_us, time);
    EXPECT_EQ(root.clock_us, 77);
    EXPECT_EQ(root.weight, 9);
    EXPECT_EQ(root.speed, 4.5f);
    EXPECT_EQ(root.speed_check, 4.25f);
    EXPECT_TRUE(root.has(STATE_VALID));
    EXPECT_EQ(root.has(STATE_GPS_VALID), c.flag_input == 1);
    EXPECT_EQ(root.has(STATE_SOURCE_FLAG), c.flag_input == 1);
    EXPECT_EQ(root.pivot_arm_from_offset, c.flag_input == 1 ? 1 : 0);
    EXPECT_EQ(root.has(STATE_LOCATION_OK), c.location_ok == 1);
    const veltrin::mapping::MapPoint point = veltrin::mapping::LatLon{fix.latitude, fix.longitude}.to_map_point();
    EXPECT_EQ(tracker.latitude(), fix.latitude);
    EXPECT_EQ(tracker.longitude(), fix.longitude);
    EXPECT_EQ(root.map_x, point.x);
    EXPECT_EQ(root.map_y, point.y);
    EXPECT_EQ(root.scale, static_cast<float>(veltrin::mapping::ground_resolution(fix.latitude, 23)));
  }
}

TEST(HeadingTracker, QueueHoldsAtMost100FtAndFewerThan200Points) {
  struct Case {
    double step_ft;
    int fixes;
    int most_points;
  };
  // 1.1 ft steps reach 100 ft first; 0.3 ft steps reach 200 points first.
  for (const Case& c : {Case{1.1, 150, 92}, Case{0.3, 400, 199}}) {
    SCOPED_TRACE(c.step_ft);
    HeadingTracker tracker;
    int64_t time = kHeadingStartUs;
    int most_points = 0;
    float most_ft = 0.0f;
    double north = 0.0;
    for (int i = 0; i < c.fixes; ++i) {
      north = drive_north(tracker, 0.0, north, c.step_ft, 1, time);
      // Sampled after each fix, because the peak may come before the final state.
      most_points = std::max(most_points, tracker.point_count());
      most_ft = std::max(most_ft, tracker.elapsed_ft());
    }
    EXPECT_EQ(most_points, c.most_points);
    EXPECT_LT(most_ft, 100.0f);
  }
}

TEST(HeadingTracker, RepeatedReceiverTimeCountsAsStopWhenDropped) {
  // 0.3 ft steps keep the queue under 100 ft, so the 200-point limit drops
  // one point per fix from the 200th on: point n at fix 199 + n.
  HeadingTracker tracker;
  int64_t time = kHeadingStartUs;
  double north = drive_north(tracker, 0.0, 0.0, 0.3, 5, time);           // points 0 to 4; 0 and 1 carry no distance
  // north and time are already one step ahead, so taking one step off each gives point 4's
  // position and time again.
  feed(tracker, fix_at(0.0, north - 0.3, time - kFixStepUs));            // point 5 repeats point 4's time
  north = drive_north(tracker, 0.0, north - 0.3 + 0.05, 0.05, 5, time);  // points 6 to 10: stops
  ASSERT_EQ(tracker.stop_count(), 5);
  // north is already 0.05 past the last stop; with 0.25 more the next point lies 0.3 ft on and
  // isn't a stop itself.
  north += 0.25;
  std::vector<int> stops;
  for (int fix = 11; fix <= 206; ++fix) {
    north = drive_north(tracker, 0.0, north, 0.3, 1, time);
    // Counting from 0, fix 199 is the 200th and the first to push a point out.
    if (fix >= 199) stops.push_back(tracker.stop_count());
  }
  // Points 0, 1 and 5 count as stops when dropped (fixes 199, 200, 204),
  // then the real stops (205, 206).
  EXPECT_EQ(stops, (std::vector<int>{4, 3, 3, 3, 3, 2, 1, 0}));
}

TEST(HeadingTracker, HeadingIsTheBearingFromFiveFeetBack) {
  HeadingTracker tracker;
  int64_t time = kHeadingStartUs;
  // Filter size 1 keeps the filter from averaging, so the heading checked is the bare bearing.
  drive_north(tracker, 0.0, -11.0, 1.1, 11, time, 1);  // ends at north 0
  ASSERT_LT(heading_gap(tracker.root().heading, 0.0f), 0.5f);
  for (int i = 1; i <= 3; ++i) {
    feed(tracker, fix_at(1.1 * i, 0.0, time), 1);
    time += kFixStepUs;
  }
  // From (0, -2.2), 5.5 ft of travel back from (3.3, 0).
  EXPECT_NEAR(tracker.root().heading, 56.31f, 0.5f);

  // Standing still keeps it.
  feed(tracker, fix_at(3.3, 0.0, time), 1);
  EXPECT_NEAR(tracker.root().heading, 56.31f, 0.5f);
}

TEST(HeadingTracker, FilteredHeadingDropsMinAndMaxAndStopsAtJumps) {
  struct Case {
    const char* name;
    std::vector<float> headings;  // oldest first
    uint8_t filter_size;
    float expected;
  };
  // Headings are taken from the newest back and compared across north: the first row is -1, 1, -1,
  // 1, 0, which gives 0 where a plain mean would give 144. In the third row 10, 20 and 30 are
  // accepted, 150 ends the walk, and dropping the smallest and largest leaves 20.
  const Case cases[] = {
      {"across north", {359.0f, 1.0f, 359.0f, 1.0f, 0.0f}, 5, 0.0f},
      {"min and max dropped", {10.0f, 10.0f, 50.0f, 10.0f, 10.0f}, 5, 10.0f},
      {"walk stops past 90 degrees", {150.0f, 150.0f, 30.0f, 20.0f, 10.0f}, 5, 20.0f},
      {"two accepted give the newest", {150.0f, 150.0f, 150.0f, 20.0f, 10.0f}, 5, 10.0f},
      {"filter larger than the queue", {10.0f, 20.0f, 30.0f, 40.0f, 50.0f}, 100, 50.0f},
      {"filter 0", {10.0f, 20.0f, 30.0f, 40.0f, 50.0f}, 0, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadingTracker tracker;
    int64_t time = kHeadingStartUs;
    double north = 0.0;
    for (int i = 0; i < 10; ++i, north += 1.1, time += kFixStepUs) {
      // Ten fixes at heading 0 come first, so the queue holds 15 points at the end; a filter of
      // 100 is still larger than that and gives the newest heading.
      feed_heading(tracker, fix_at(0.0, north, time), 0.0f, c.filter_size);
    }
    for (float heading : c.headings) {
      feed_heading(tracker, fix_at(0.0, north, time), heading, c.filter_size);
      north += 1.1;
      time += kFixStepUs;
    }
    // Compared as an angle, because a result just below 360 is as good as one just above 0.
    EXPECT_LT(heading_gap(tracker.root().heading, c.expected), 0.01f) << tracker.root().heading;
  }
}

TEST(HeadingTracker, TurnRadiusIsPositiveToTheLeftAndNegativeToTheRight) {
  const recorded_pass::RecordedPass pass = recorded_pass::make_recorded_pass();
  const std::size_t middle_of_turn = (pass.turn_begin + pass.south_begin) / 2;
  struct Case {
    const char* name;
    std::vector<Comm::GpsFix> fixes;
    float radius;
  };
  const Case cases[] = {{"left", pass.fixes, 67.5f}, {"right", heading_mirrored(pass.fixes), -67.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadingTracker tracker;
    // Stopping halfway round leaves the newest points on the arc, where the radius can be
    // measured, rather than on the straight after it.
    for (std::size_t i = 0; i <= middle_of_turn; ++i) feed(tracker, c.fixes[i]);
    EXPECT_NEAR(tracker.root().radius, c.radius, 5.0f);
  }
}

TEST(HeadingTracker, RadiusIs1000WhenTheNewestPointsDifferInDirection) {
  HeadingTracker tracker;
  int64_t time = kHeadingStartUs;
  const double north = drive_north(tracker, 0.0, 0.0, 0.5, 100, time);
  ASSERT_TRUE(tracker.root().has(STATE_RADIUS_KNOWN));
  // Makes sure the 1000 checked below is set by the last fix and isn't left over from the straight
  // drive.
  ASSERT_NE(tracker.root().radius, 1000.0f);
  // The next point is queued in the adjusted direction while those before it were plain forward,
  // so the newest points disagree although the track stays straight.
  tracker.set_direction(3, 0);
  drive_north(tracker, 0.0, north, 0.5, 1, time);
  EXPECT_EQ(tracker.root().radius, 1000.0f);
}

TEST(HeadingTracker, CsvHasTwelveFieldsOfEightDigits) {
  HeadingTracker tracker;
  std::ostringstream fresh;
  tracker.write_csv(fresh);
  // In a fresh tracker only the second field, the forward state, is 1. The comma after the last
  // field belongs to the format, and heading_csv_fields relies on it.
  EXPECT_EQ(fresh.str(), "0,1,0,0,0,0,0,0,0,0,0,0,");

  int64_t time = kHeadingStartUs;
  drive_north(tracker, 0.0, 0.0, 1.1, 30, time);
  // Driving north gives heading 0; reason 2 with apply turns it to 180 at once and clears the
  // forward field, so both differ from the fresh line.
  tracker.set_direction(2, 1);
  std::ostringstream out;
  tracker.write_csv(out);
  const std::vector<std::string> fields = heading_csv_fields(out.str());
  ASSERT_EQ(fields.size(), 12u);
  EXPECT_EQ(fields[0], "180");
  EXPECT_EQ(fields[1], "0");
  EXPECT_EQ(fields[6], "1");
  // Eight digits hold the distance to 1e-7 of itself; six would not.
  const float travelled = tracker.root().travelled;
  EXPECT_NEAR(std::stod(fields[3]), travelled, travelled * 1e-7);
}

TEST(HeadingTracker, TraceLinesFollowTheirOptions) {
  struct Case {
    int planter_model;
    int detailed_log;
    bool heading_lines;
    bool queue_lines;
  };
  const recorded_pass::RecordedPass pass = recorded_pass::make_recorded_pass();
  // The detailed log option alone brings the heading and radius lines, while the planter model
  // option brings those and the queue and filter lines as well.
  for (const Case& c : {Case{0, 0, false, false}, Case{0, 1, true, false}, Case{1, 0, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.planter_model << c.detailed_log);
    // Drops lines from the case before, which would otherwise count towards this one.
    take_log_lines();
    ScopedOption model(opt::d_planter_model, c.planter_model);
    ScopedOption detailed(opt::d_detailed_log, c.detailed_log);
    HeadingTracker tracker;
    // The fixes up to south_begin include the turn, so the radius is worked out on a curve as well
    // as on the straight.
    for (std::size_t i = 0; i < pass.south_begin; ++i) feed(tracker, pass.fixes[i]);
    const std::vector<std::string> lines = take_log_line_texts();
    EXPECT_EQ(count_lines_containing(lines, "Heading:  ") > 0, c.heading_lines);
    EXPECT_EQ(count_lines_containing(lines, "Radius:  ") > 0, c.heading_lines);
    EXPECT_EQ(count_lines_containing(lines, "Queue Size = ") > 0, c.queue_lines);
    EXPECT_EQ(count_lines_containing(lines, "Filter Heading Debug: ") > 0, c.queue_lines);
  }
}

}  // namespace
