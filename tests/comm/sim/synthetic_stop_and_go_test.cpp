// The simulation file writer's stop-and-go recording: the tractor stands,
// starts at a steady acceleration, drives and stops, over and over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "fieldmap/field_map_record.h"
#include "support/synthetic_field.h"

namespace {

// Generates recordings in memory and checks their motion against figures worked out from the plan
// that made them. One helper decodes the record bytes into plain samples of time, speed, position
// and heading, and the tests then compare neighbouring samples. A speed change over the time
// between gives the acceleration, summed speeds give a distance, and summed heading changes tell
// right turns from left. The tests share no state: each builds its own plan.
constexpr double kStopGoFtPerMile = 5280.0;
constexpr double kStopGoSPerHour = 3600.0;

struct StopAndGoRecord {
  double seconds;
  double gps_ft_s;
  double radar_ft_s;
  double latitude;
  double longitude;
  double heading_deg;
};

// Speeds are recorded in thousandths of a mph: 5000 is 5 mph, or 7.33 ft/s. The loop ends at the
// first status other than a record, whatever the reason, so a test that needs the whole recording
// must check the count.
std::vector<StopAndGoRecord> stop_and_go_records(const SyntheticFieldPlan& plan) {
  const std::string bytes = synthetic_field_records(plan);
  // The span only points at the string's bytes, so the string must be a local that outlives the
  // reader.
  FieldMapRecordReader reader(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  std::vector<StopAndGoRecord> records;
  veltrin::protobuf::FieldMapDataSet set;
  while (reader.next(set) == FieldMapRecordReader::Status::kRecord) {
    const auto& location = set.location(0);
    const auto ft_s = [](int64_t mph_x1000) { return mph_x1000 / 1000.0 * kStopGoFtPerMile / kStopGoSPerHour; };
    records.push_back({static_cast<double>(location.monotonic_time_usec() - plan.start_monotonic_us) / 1e6,
                       ft_s(location.gps().speed_x1000()), ft_s(location.radar_speed_x1000()),
                       location.gps().location().latitude(), location.gps().location().longitude(),
                       location.gps().heading_x10() / 10.0});
    set.Clear();
  }
  return records;
}

SyntheticFieldPlan stop_and_go_plan() {
  SyntheticFieldPlan plan;
  plan.stop_and_go = true;
  plan.duration_s = 120;
  return plan;
}

TEST(SyntheticStopAndGoTest, TheTractorStandsStartsAtItsAccelerationDrivesAndStopsOverAndOver) {
  const SyntheticFieldPlan plan = stop_and_go_plan();
  const std::vector<StopAndGoRecord> records = stop_and_go_records(plan);
  ASSERT_EQ(records.size(), 600u);
  const double top_ft_s = 5.0 * kStopGoFtPerMile / kStopGoSPerHour;
  const double start_s = top_ft_s / plan.accel_ft_s2;  // 2.44 s
  const double cycle_s = plan.stand_s + 2 * start_s + plan.drive_s;
  // Each phase of the first two cycles: where it lies and the speed change
  // per second (ft/s²) between its records, or its steady speed.
  struct Phase {
    const char* name;
    double from_s;
    double to_s;
    double accel_ft_s2;
    // A negative value marks a phase whose speed changes, where only the slope is checked.
    double speed_ft_s;
  };
  for (const double cycle : {0.0, cycle_s}) {
    const Phase phases[] = {
        {"standstill", cycle, cycle + plan.stand_s, 0.0, 0.0},
        {"start", cycle + plan.stand_s, cycle + plan.stand_s + start_s, plan.accel_ft_s2, -1},
        {"drive", cycle + plan.stand_s + start_s, cycle + plan.stand_s + start_s + plan.drive_s, 0.0, top_ft_s},
        {"stop", cycle + plan.stand_s + start_s + plan.drive_s, cycle + cycle_s, -plan.accel_ft_s2, -1},
    };
    for (const Phase& phase : phases) {
      SCOPED_TRACE(testing::Message() << phase.name << " from " << phase.from_s << " s");
      int checked = 0;
      for (std::size_t i = 1; i < records.size(); ++i) {
        const StopAndGoRecord& before = records[i - 1];
        const StopAndGoRecord& at = records[i];
        // Both records must lie inside the phase, since a pair across a boundary mixes two slopes.
        // The 1e-6 s margin also drops a record right on the boundary, which rounding could put on
        // either side.
        if (before.seconds < phase.from_s + 1e-6 || at.seconds > phase.to_s - 1e-6) continue;
        ++checked;
        EXPECT_NEAR((at.gps_ft_s - before.gps_ft_s) / (at.seconds - before.seconds), phase.accel_ft_s2, 0.02)
            << at.seconds << " s";
        if (phase.speed_ft_s >= 0) {
          EXPECT_NEAR(at.gps_ft_s, phase.speed_ft_s, 0.01) << at.seconds << " s";
        }
        EXPECT_DOUBLE_EQ(at.radar_ft_s, at.gps_ft_s);
        if (phase.speed_ft_s == 0.0) {
          EXPECT_EQ(at.latitude, before.latitude) << "the standing tractor moves";
        }
      }
      // Without this a phase that held no pair would pass unchecked. A start of 2.44 s holds about
      // eleven steps of 0.2 s.
      EXPECT_GE(checked, 5);
    }
  }
  // The check's start: from a standstill past 4 mph, and its stop below 0.5 mph.
  EXPECT_EQ(records.front().gps_ft_s, 0.0);
  EXPECT_GT(top_ft_s, 4.0 * kStopGoFtPerMile / kStopGoSPerHour);
}

TEST(SyntheticStopAndGoTest, TheTractorMovesAsFarAsItsSpeedsCarryIt) {
  // Along the first pass (150 m) the latitude grows with the distance travelled.
  const SyntheticFieldPlan plan = stop_and_go_plan();
  const std::vector<StopAndGoRecord> records = stop_and_go_records(plan);
  double integrated_ft = 0.0;
  constexpr double kStopGoMetersPerDegree = 111'320.0;
  // Sixty seconds at a full 5 mph would be 440 ft, or 134 m, so the tractor is still on its first
  // pass, where distance and latitude grow together.
  for (std::size_t i = 1; i < records.size() && records[i].seconds <= 60.0; ++i) {
    // The mean of two speeds is exact under steady acceleration. A step in which a phase changes
    // is off by at most 3 ft/s² * 0.2² / 8 = 0.015 ft, well within the 0.5 ft allowed.
    integrated_ft +=
        (records[i - 1].gps_ft_s + records[i].gps_ft_s) / 2 * (records[i].seconds - records[i - 1].seconds);
    const double moved_ft = (records[i].latitude - records[0].latitude) * kStopGoMetersPerDegree / 0.3048;
    ASSERT_NEAR(moved_ft, integrated_ft, 0.5) << records[i].seconds << " s";
  }
  EXPECT_GT(integrated_ft, 100.0);
}

TEST(SyntheticStopAndGoTest, WithoutItTheTractorKeepsThePlansSpeed) {
  SyntheticFieldPlan plan;
  plan.duration_s = 40;
  for (const StopAndGoRecord& record : stop_and_go_records(plan)) {
    ASSERT_NEAR(record.gps_ft_s, 5.0 * kStopGoFtPerMile / kStopGoSPerHour, 1e-9) << record.seconds << " s";
  }
}

TEST(SyntheticStopAndGoTest, DrivingTwoLapsAtATimeTheTractorStandsAtTheStartOfEverySecondPass) {
  // A 70 m pass: each drive goes up a pass, turns right, comes down the
  // next, turns left and stops where the third pass begins.
  SyntheticFieldPlan plan = stop_and_go_plan();
  plan.pass_length_m = 70.0;
  plan.drive_laps = 2;
  plan.duration_s = 300;
  const std::vector<StopAndGoRecord> records = stop_and_go_records(plan);
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it would be
  // 55,660 m.
  const double width_deg_east =
      plan.rows * plan.row_spacing_m / (111'320.0 * std::cos(plan.start_latitude * std::numbers::pi / 180.0));
  std::vector<double> stands;  // the longitude of each standstill, in widths east of the start
  double turned_deg = 0.0, right_deg = 0.0, left_deg = 0.0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const StopAndGoRecord& at = records[i];
    if (i > 0) {
      double change = at.heading_deg - records[i - 1].heading_deg;
      // Takes the short way round: 359 to 1 degrees gives -358, which becomes a right turn of 2.
      if (change > 180) change -= 360;
      if (change < -180) change += 360;
      turned_deg += change;
      right_deg = std::max(right_deg, turned_deg);
      // The left turn is measured back from the furthest right so far: 180 and back to 0 gives
      // -180. Two right turns would take right_deg to 360 instead.
      left_deg = std::min(left_deg, turned_deg - right_deg);
    }
    if (at.gps_ft_s != 0.0) continue;
    SCOPED_TRACE(testing::Message() << "standing at " << at.seconds << " s");
    EXPECT_NEAR(at.latitude, plan.start_latitude, 1e-7);
    EXPECT_EQ(std::lround(at.heading_deg * 10), 0);
    EXPECT_NEAR(std::fmod(turned_deg, 360.0), 0.0, 0.5);
    const double widths = (at.longitude - plan.start_longitude) / width_deg_east;
    // The many records of one standstill share a longitude and count once; a new entry needs a
    // move of more than a hundredth of a width.
    if (stands.empty() || std::abs(widths - stands.back()) > 0.01) stands.push_back(widths);
  }
  // Three drives: each standstill two passes east of the one before.
  ASSERT_EQ(stands.size(), 3u);
  for (std::size_t k = 0; k < stands.size(); ++k) EXPECT_NEAR(stands[k], 2.0 * k, 0.01);
  EXPECT_NEAR(right_deg, 180.0, 0.5);
  EXPECT_NEAR(left_deg, -180.0, 0.5);
}

}  // namespace
