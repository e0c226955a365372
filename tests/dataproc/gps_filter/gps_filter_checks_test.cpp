// The GPS filter's corrections and checks, each on readings set up by hand:
// the 1 Hz speed correction, spike correction, fix quality, signal, point
// validity and the usable hysteresis.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "comm/gps/gps_fix.h"
#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/gps_filter/gps_filter_track.h"
#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using gps_filter_track::kModeDisabled;
using gps_filter_track::kModeEnabled;
using gps_filter_track::kModeGpsSpeed;

// Passed as the level of correct_spike. In the spike cases below a receiver spike is corrected at
// this level and left alone at level 0.
constexpr int kChecksLevelHigh = 1;
constexpr float kChecksFeetPerSecondPerMph = gps_filter_track::kFeetPerSecondPerMph;

// Appends a reading whose five estimates move at speed_mph over interval_s,
// as the comparison with its predecessor leaves them, and points the
// filter's newest, previous and third at the last three.
GpsReading& checks_append(GpsFilter& filter, float speed_mph, float interval_s = 1.0f) {
  // The first append to a filter creates its queue. The spike cases keep the returned reference
  // across a later append, so the queue must not move its readings when it grows.
  if (filter.readings == nullptr) filter.readings = std::make_unique<GpsReadingQueue>();
  GpsReading& reading = filter.readings->push_back();
  for (SpeedSample& sample : reading.speeds) {
    sample.interval_s = interval_s;
    sample.speed_mph = speed_mph;
    // Speed, interval and distance agree with one another: 30 mph over 1 s gives 44 ft, and an
    // interval of 0 gives 0 ft. Tests that need a mismatch overwrite the distance afterwards.
    sample.distance_ft = speed_mph * interval_s * kChecksFeetPerSecondPerMph;
    // The copies start at the raw speed, so a corrected speed that later differs from it was
    // written by the method under test.
    sample.copies.fill(speed_mph);
  }
  // All three pointers share the position estimate, so a check through reading.gps looks at that
  // one even where a case concerns the receiver estimate.
  reading.gps = &reading.speeds[GpsReading::kPositionSample];
  reading.selected = reading.gps;
  reading.secondary = reading.gps;
  reading.fix_quality = 1;
  const std::size_t size = filter.readings->size();
  filter.newest = &reading;
  // With one reading previous is null and with two third is null. This is how the tests present a
  // filter with too little history.
  filter.previous = size > 1 ? &(*filter.readings)[size - 2] : nullptr;
  filter.third = size > 2 ? &(*filter.readings)[size - 3] : nullptr;
  return reading;
}

using GpsChecksTest = CleanOptionsTest;

}  // namespace

// Spacing quality 2 for three readings, then three jumps of 1.75 mph switch
// the correction on; the corrected speed repeats the last good one until
// three consistent readings end it.
TEST_F(GpsChecksTest, ThreeJumpsAfterSteadySpacingSwitchTheCorrectionOn) {
  ScopedOption log(opt::d_gps_filtering, 1);
  GpsFilter filter;
  checks_append(filter, 5.0f);
  struct Step {
    float speed;
    int active;
    float corrected;
  };
  // The reading appended before the loop gives the first step a predecessor. The move from 5 to
  // 6.75 is jump 1, back to 5 is jump 2 and up to 6.75 again is jump 3, which sets active. The
  // corrected speed is already held at 5 from jump 1, before the correction is active. Three
  // readings without a jump then release it, and the third one shows its own 6.75 again.
  const Step steps[] = {
      {5.0f, 0, 5.0f},  {5.0f, 0, 5.0f},  {5.0f, 0, 5.0f},    // spacing run 1 to 3
      {6.75f, 0, 5.0f}, {5.0f, 0, 5.0f},  {6.75f, 1, 5.0f},   // jumps 1 to 3, held from the first
      {6.75f, 1, 5.0f}, {6.75f, 1, 5.0f}, {6.75f, 0, 6.75f},  // consistent 1 to 3
  };
  int step_number = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++step_number);
    GpsReading& reading = checks_append(filter, s.speed);
    // The arguments are the mode, the frequency, the spacing quality and the hold, in the order of
    // the Case fields of the next test.
    filter.correct_speed(kModeEnabled, 1, 2, 0);
    EXPECT_EQ(filter.correction_active, s.active);
    EXPECT_FLOAT_EQ(reading.gps->corrected_mph(), s.corrected);
    // The distance must follow the corrected speed: a held reading of 6.75 mph keeps 5 mph, so
    // 7.33 ft instead of 9.9 ft.
    EXPECT_NEAR(reading.gps->distance_ft, s.corrected * kChecksFeetPerSecondPerMph, 1e-3);
  }
  // One line for each reading with the correction active, which are steps 6, 7 and 8 of the table.
  EXPECT_EQ(count_lines_containing(take_log_lines(), "GPS speed correction active at"), 3);
}

// Each case breaks one condition of the switch-on while the rest match the previous test. The
// speeds alternate by 4 mph, well above the 1.75 mph that counted as a jump there, so the broken
// condition alone has to keep the correction off.
TEST_F(GpsChecksTest, TheCorrectionStaysIdle) {
  struct Case {
    const char* name;
    int mode;
    int f;
    int spacing_quality;
    int hold;
  };
  const Case cases[] = {
      {"spacing quality below 2", kModeEnabled, 1, 1, 0},
      {"5 Hz receiver", kModeEnabled, 5, 2, 0},
      {"correction held", kModeEnabled, 1, 2, 1},
      {"GPS speed mode", kModeGpsSpeed, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    checks_append(filter, 5.0f);
    for (int i = 0; i < 12; ++i) {
      const float speed = i % 2 == 0 ? 5.0f : 9.0f;
      GpsReading& reading = checks_append(filter, speed);
      filter.correct_speed(c.mode, c.f, c.spacing_quality, c.hold);
      // Checked after each reading and not just at the end, so a correction that came on and went
      // off again would still show.
      EXPECT_EQ(filter.correction_active, 0);
      EXPECT_EQ(filter.correction_runs[2], 0);
      EXPECT_FLOAT_EQ(reading.gps->corrected_mph(), speed);
    }
  }
}

TEST_F(GpsChecksTest, AnActiveCorrectionEndsWhenItsConditionsGo) {
  GpsFilter filter;
  checks_append(filter, 5.0f);
  // Three steady readings and then three jumps of 3 mph bring the correction on, as in the table
  // of the first test.
  for (const float speed : {5.0f, 5.0f, 5.0f, 8.0f, 5.0f, 8.0f}) {
    checks_append(filter, speed);
    filter.correct_speed(kModeEnabled, 1, 2, 0);
  }
  ASSERT_EQ(filter.correction_active, 1);
  checks_append(filter, 5.0f);
  // A single call at 5 Hz is enough to end the correction; it does not wait for three consistent
  // readings.
  filter.correct_speed(kModeEnabled, 5, 2, 0);
  EXPECT_EQ(filter.correction_active, 0);
  // The spacing run counts the six calls of the loop and this one, which makes 7, since the
  // spacing quality was 2 in each. The two other runs start again from 0.
  EXPECT_EQ(filter.correction_runs, (std::array<int32_t, 3>{7, 0, 0}));  // the spacing run goes on
}

// The readings are 10 mph, s1 and s2, and the middle one is judged once the third has arrived, so
// the correction works one reading behind. A corrected spike takes the mean of its neighbours:
// between 10 and 11 mph that is 10.5.
TEST_F(GpsChecksTest, ASpikeOfOneReadingIsCorrected) {
  struct Case {
    const char* name;
    int mode;
    int level;
    int f;
    float s1;
    float s2;
    int corrected_sample;  // -1 none
  };
  // The limit is 3 mph times the frequency, measured from the older neighbour: at 5 Hz a step of
  // 14 stays and one of 16 is corrected. At frequency 0 the limit is that of 1 Hz, and 13.5 is
  // corrected for being 3.5 above 10 although it is just 2.5 above 11. A third reading of 25
  // confirms the jump to 30, so that one is kept.
  const Case cases[] = {
      {"positions at 1 Hz", kModeEnabled, 0, 1, 30.0f, 11.0f, GpsReading::kPositionSample},
      {"within 3 mph per second", kModeEnabled, 0, 1, 12.9f, 11.0f, -1},
      {"a lasting change", kModeEnabled, 0, 1, 30.0f, 25.0f, -1},
      {"5 Hz: within 15", kModeEnabled, 0, 5, 24.0f, 11.0f, -1},
      {"5 Hz: beyond 15", kModeEnabled, 0, 5, 26.0f, 11.0f, GpsReading::kPositionSample},
      {"frequency 0 as 1", kModeEnabled, 0, 0, 13.5f, 11.0f, GpsReading::kPositionSample},
      {"receiver, high level", kModeGpsSpeed, kChecksLevelHigh, 1, 30.0f, 11.0f, GpsReading::kReceiverSample},
      {"receiver, normal level", kModeGpsSpeed, 0, 1, 30.0f, 11.0f, -1},
      {"correction disabled", kModeDisabled, kChecksLevelHigh, 1, 30.0f, 11.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    checks_append(filter, 10.0f);
    GpsReading& spike = checks_append(filter, c.s1);
    checks_append(filter, c.s2);
    filter.correct_spike(c.mode, c.level, c.f);
    for (const int sample : {GpsReading::kPositionSample, GpsReading::kReceiverSample}) {
      const SpeedSample& estimate = spike.speeds[static_cast<std::size_t>(sample)];
      const bool corrected = sample == c.corrected_sample;
      EXPECT_FLOAT_EQ(estimate.corrected_mph(), corrected ? (10.0f + c.s2) / 2.0f : c.s1) << sample;
      // The raw speed survives the correction; just the corrected copy changes.
      EXPECT_FLOAT_EQ(estimate.speed_mph, c.s1);
    }
    // This is the distance of the position estimate. It shrinks from 44 to 15.4 ft when that
    // estimate is corrected, and stays at 44 ft when the receiver estimate is the corrected one.
    const float distance = spike.gps->distance_ft;
    if (c.corrected_sample == GpsReading::kPositionSample) {
      EXPECT_NEAR(distance, (10.0f + c.s2) / 2.0f * 5280.0f / 3600.0f, 1e-3);
    } else {
      EXPECT_NEAR(distance, c.s1 * kChecksFeetPerSecondPerMph, 1e-3);
    }
  }
}

TEST_F(GpsChecksTest, ASpikeNeedsThreeReadingsWithIntervals) {
  GpsFilter filter;
  checks_append(filter, 10.0f);
  checks_append(filter, 30.0f);
  // Two readings leave third null, so the jump from 10 to 30 mph cannot be judged yet.
  filter.correct_spike(kModeEnabled, 0, 1);
  EXPECT_FLOAT_EQ(filter.newest->gps->corrected_mph(), 30.0f);
  GpsReading& spike = *filter.newest;
  // The speeds 10, 30 and 11 are those of the first spike case, where the middle one was
  // corrected. The zero interval of the newest reading is what prevents it here.
  checks_append(filter, 11.0f, 0.0f);
  filter.correct_spike(kModeEnabled, 0, 1);
  EXPECT_FLOAT_EQ(spike.gps->corrected_mph(), 30.0f);
}

TEST_F(GpsChecksTest, FixQualityRanks) {
  ScopedOption log(opt::d_gps, 1);
  struct Case {
    int previous;
    int current;
    int steady;
  };
  // A quality is steady when its rank does not drop. 3, 4 and 5 share a rank above 2, so moves
  // among them are steady while 4 to 2 is not. 6 ranks below 1: from 1 to 6 is a drop, from 6 to 1
  // a rise. 8 is not steady even when it repeats.
  const Case cases[] = {
      {1, 1, 1}, {4, 2, 0}, {4, 3, 1}, {4, 5, 1}, {5, 4, 1}, {2, 4, 1},
      {0, 1, 1}, {1, 0, 0}, {1, 6, 0}, {6, 1, 1}, {8, 8, 0}, {5, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.current);
    GpsFilter filter;
    checks_append(filter, 5.0f).fix_quality = c.previous;
    checks_append(filter, 5.0f).fix_quality = c.current;
    filter.update_fix_quality();
    EXPECT_EQ(filter.fix_steady, c.steady);
    // Taking the lines also empties the log, which the cases expecting no line rely on.
    const std::vector<std::string> lines = take_log_line_texts();
    if (c.steady == 0) {
      EXPECT_EQ(lines, (std::vector<std::string>{"GPS fix quality " + std::to_string(c.previous) + " -> " +
                                                 std::to_string(c.current)}));
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(GpsChecksTest, SignalError) {
  ScopedOption log(opt::d_detailed_log, 1);
  struct Case {
    const char* name;
    int mode;
    float hdop;
    uint8_t fix_quality;
    uint8_t satellites;
    float error;
    int ok;
  };
  // The error is HDOP times 7.5 for fix quality 1 (1.5 gives 11.25, 3 gives 22.5) and HDOP times 2
  // for 2 and 5. Fewer than four satellites, or quality 0 or 6, give a fixed 100. An HDOP of 0 or
  // below gives -1 and passes. An error of 11.25 passes and 22.5 fails, but a failure counts in
  // the enabled mode alone; the others keep the error and stay ok.
  const Case cases[] = {
      {"HDOP not reported", kModeEnabled, 0.0f, 1, 8, -1.0f, 1},
      {"HDOP unknown", kModeEnabled, -1.0f, 1, 8, -1.0f, 1},
      {"GPS fix, 5 satellites", kModeEnabled, 1.5f, 1, 5, 11.25f, 1},
      {"GPS fix, HDOP 3", kModeEnabled, 3.0f, 1, 8, 22.5f, 0},
      {"the same in GPS speed mode", kModeGpsSpeed, 3.0f, 1, 8, 22.5f, 1},
      {"the same without correction", kModeDisabled, 3.0f, 1, 8, 22.5f, 1},
      {"DGPS", kModeEnabled, 3.0f, 2, 8, 6.0f, 1},
      {"float RTK", kModeEnabled, 3.0f, 5, 4, 6.0f, 1},
      {"three satellites", kModeEnabled, 1.5f, 1, 3, 100.0f, 0},
      {"fix quality 6", kModeEnabled, 1.5f, 6, 8, 100.0f, 0},
      {"no fix", kModeEnabled, 1.5f, 0, 8, 100.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    Comm::GpsFix fix;
    fix.hdop = c.hdop;
    fix.fix_quality = c.fix_quality;
    fix.satellites = c.satellites;
    filter.check_signal(fix, c.mode);
    EXPECT_FLOAT_EQ(filter.error_estimate, c.error);
    EXPECT_EQ(filter.accuracy_ok, c.ok);
    // The fix's HDOP and quality are stored as they came, also when the check fails or the HDOP is
    // not usable.
    EXPECT_EQ(filter.hdop, c.hdop);
    EXPECT_EQ(filter.fix_quality, c.fix_quality);
    EXPECT_EQ(count_lines_containing(take_log_lines(), "GPS Signal Error = "), 1 - c.ok);
  }
}

TEST_F(GpsChecksTest, PointValidity) {
  // The window is the previous speed times the interval, give or take 20 ft times the interval
  // squared: 44 ± 20 ft at 1 s, 22 ± 5 ft at 0.5 s. At 5 mph it would begin below 0 and is cut
  // there. The heading difference is taken the short way round the circle, so 350 to 20 is 30
  // degrees; at 0.5 s 40 degrees pass and 50 do not. A negative heading or a near stop on either
  // side skips the heading check.
  struct Case {
    const char* name;
    float previous_mph;
    float dt;
    float distance_ft;
    float current_mph;
    float previous_heading;
    float heading;
    int distance_ok;
    int heading_ok;
  };
  // 30 mph is 44 ft/s: in 1 s 24 to 64 ft; in 0.5 s 17 to 27 ft.
  const Case cases[] = {
      {"no interval", 30.0f, 0.0f, 500.0f, 30.0f, 0.0f, 180.0f, 1, 1},
      {"interval above 5 s", 30.0f, 5.5f, 500.0f, 30.0f, 0.0f, 180.0f, 1, 1},
      {"just inside the window", 30.0f, 1.0f, 24.5f, 30.0f, 0.0f, 0.0f, 1, 1},
      {"below it", 30.0f, 1.0f, 23.5f, 30.0f, 0.0f, 0.0f, 0, 1},
      {"at its top", 30.0f, 1.0f, 63.5f, 30.0f, 0.0f, 0.0f, 1, 1},
      {"above it", 30.0f, 1.0f, 64.5f, 30.0f, 0.0f, 0.0f, 0, 1},
      {"slow: the window starts at 0", 5.0f, 1.0f, 0.0f, 5.0f, 0.0f, 0.0f, 1, 1},
      {"slow: up to 27.3 ft", 5.0f, 1.0f, 28.0f, 5.0f, 0.0f, 0.0f, 0, 1},
      {"past north, inside", 30.0f, 0.5f, 22.0f, 30.0f, 350.0f, 20.0f, 1, 1},
      {"past north, outside", 30.0f, 0.5f, 22.0f, 30.0f, 350.0f, 100.0f, 1, 0},
      {"past north, west of it", 30.0f, 0.5f, 22.0f, 30.0f, 350.0f, 300.0f, 1, 0},
      {"past north, low side", 30.0f, 0.5f, 22.0f, 30.0f, 350.0f, 310.0f, 1, 1},
      {"east, outside", 30.0f, 0.5f, 22.0f, 30.0f, 90.0f, 140.0f, 1, 0},
      {"heading not reported", 30.0f, 0.5f, 22.0f, 30.0f, 90.0f, -1.0f, 1, 1},
      {"previous heading not reported", 30.0f, 0.5f, 22.0f, 30.0f, -1.0f, 140.0f, 1, 1},
      {"previous nearly stopped", 0.3f, 1.0f, 1.0f, 30.0f, 90.0f, 270.0f, 1, 1},
      {"current nearly stopped", 30.0f, 0.5f, 22.0f, 0.4f, 90.0f, 270.0f, 1, 1},
      {"2 s: any heading", 30.0f, 2.0f, 50.0f, 30.0f, 90.0f, 270.0f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    checks_append(filter, c.previous_mph).heading = c.previous_heading;
    GpsReading& current = checks_append(filter, c.current_mph, c.dt);
    current.heading = c.heading;
    // Overwrites the distance that checks_append derived from the current speed, so that the two
    // can disagree.
    current.gps->distance_ft = c.distance_ft;
    filter.check_point_validity(kModeEnabled);
    EXPECT_EQ(filter.validity_state.distance_ok, c.distance_ok);
    EXPECT_EQ(filter.validity_state.heading_ok, c.heading_ok);
    // Both flags are 0 or 1, so their product is 1 just when both checks pass.
    EXPECT_EQ(filter.point_valid, c.distance_ok * c.heading_ok);
    // Modes without point checks pass every point.
    for (const int mode : {kModeGpsSpeed, kModeDisabled}) {
      GpsFilter other;
      checks_append(other, c.previous_mph);
      checks_append(other, c.current_mph, c.dt).gps->distance_ft = c.distance_ft;
      other.check_point_validity(mode);
      EXPECT_EQ(other.point_valid, 1);
    }
  }
}

TEST_F(GpsChecksTest, AnInvalidPointIsLoggedAndMissingReadingsKeepTheFlags) {
  ScopedOption log(opt::d_gps_filtering, 1);
  GpsFilter filter;
  // Set beforehand so that the check below shows the flag being kept: with one reading there is
  // nothing to compare and the flags are not touched.
  filter.point_valid = 1;
  checks_append(filter, 30.0f);
  filter.check_point_validity(kModeEnabled);
  EXPECT_EQ(filter.point_valid, 1);
  // 90 ft in 1 s is beyond the 64 ft that 30 mph allows. The earlier call with a single reading
  // must add no line, as the count covers both calls.
  checks_append(filter, 30.0f).gps->distance_ft = 90.0f;
  filter.check_point_validity(kModeEnabled);
  EXPECT_EQ(filter.point_valid, 0);
  EXPECT_EQ(count_lines_containing(take_log_lines(), "Invalid GPS Point: Speed = 30.000000 MPH Valid Distance = 0"), 1);
}

// Runs of invalid and valid readings that lose and regain usability.
TEST_F(GpsChecksTest, UsableHysteresis) {
  struct Case {
    const char* name;
    int f;
    int queued;
    int invalid_to_lose;
    int valid_to_regain;
  };
  // Usability goes on invalid reading 3f + 1 and returns on valid reading 5f + 1: 4 and 6 at 1 Hz,
  // 16 and 26 at 5 Hz. With just 10 readings queued at 5 Hz, or with no frequency, the counts are
  // 7 and 11.
  const Case cases[] = {
      {"1 Hz", 1, 5, 4, 6},
      {"5 Hz, short queue", 5, 10, 7, 11},
      {"5 Hz", 5, 30, 16, 26},
      {"no frequency", 0, 30, 7, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GpsFilter filter;
    for (int i = 0; i < c.queued; ++i) checks_append(filter, 5.0f);
    filter.speed_source_valid = 0;
    // The loop stops one call short of the limit, so the checks around the next call pin the
    // change to that exact reading.
    for (int i = 1; i < c.invalid_to_lose; ++i) filter.count_usable(kModeEnabled, c.f);
    EXPECT_EQ(filter.gps_valid, 1);
    filter.count_usable(kModeEnabled, c.f);
    EXPECT_EQ(filter.gps_valid, 0);
    filter.speed_source_valid = 1;
    for (int i = 1; i < c.valid_to_regain; ++i) filter.count_usable(kModeEnabled, c.f);
    EXPECT_EQ(filter.gps_valid, 0);
    filter.count_usable(kModeEnabled, c.f);
    EXPECT_EQ(filter.gps_valid, 1);
  }
}

TEST_F(GpsChecksTest, WithoutCorrectionGpsIsAlwaysUsable) {
  ScopedOption log(opt::d_gps_filtering, 1);
  GpsFilter filter;
  // The source stays invalid to the end of the test, so the return to usable below comes from the
  // disabled mode alone, in one call and with both runs cleared.
  filter.speed_source_valid = 0;
  for (int i = 0; i < 10; ++i) filter.count_usable(kModeEnabled, 1);
  EXPECT_EQ(filter.gps_valid, 0);
  EXPECT_GE(count_lines_containing(take_log_lines(), "Invalid GPS: "), 1);
  filter.count_usable(kModeDisabled, 1);
  EXPECT_EQ(filter.gps_valid, 1);
  EXPECT_EQ(filter.unusable_run, 0);
  EXPECT_EQ(filter.usable_run, 0);
}
