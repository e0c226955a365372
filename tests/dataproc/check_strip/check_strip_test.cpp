// The Benchmark Strips: the approach of a located strip within 1.5 working
// widths once a second, the strip's life through lifts and turns with its
// status reports and lines, the strips encoded in prescription values,
// cancelling on a new field, new locations or a manual rate, and the
// multiplier and width taken from the planter configuration.
#include "dataproc/check_strip/check_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/store/cff_store.h"
#include "dataproc/planter_location/planter_location_record.h"
#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_live_field.h"
#include "support/scoped_option.h"

namespace {

using CsFieldConfig = veltrin::protobuf::FieldConfig;

// The start lies on a whole second, so an offset such as 3'700'000 shows directly where a fix
// falls between two seconds.
constexpr int64_t kCheckStripStartUs = 20'000'000;
// Map coordinates are unsigned. Starting this far from zero leaves room for fixes west of the
// start, such as x = -500, without wrapping.
constexpr uint32_t kCheckStripX = 1'000'000;
constexpr uint32_t kCheckStripY = 2'000'000;
constexpr const char* kCheckStripUuid = "aaaa-1111";

struct CheckStripReport {
  std::string uuid;
  int32_t strip;
  int32_t status;
  // Lets whole report lists be compared at once, so a missing, extra or reordered report fails the
  // test.
  bool operator==(const CheckStripReport&) const = default;
};

// Keeps the reports in the order they were made. One recorder serves several strips in the table
// tests, which therefore clear it between cases.
class CheckStripRecorder final : public CheckStripStatusSink {
 public:
  void report(const std::string& field_uuid, int32_t strip, int32_t status) override {
    reports.push_back({field_uuid, strip, status});
  }
  std::vector<CheckStripReport> reports;
};

// A negative crop_id leaves the crop list empty, which gives the default multiplier of 100.
veltrin::config::PlanterConfig check_strip_planter(float width_ft, int crop_id) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_effective_planter_width(width_ft);
  if (crop_id >= 0) config.add_crop()->mutable_ryzel()->set_id(crop_id);
  return config;
}

// The position in the list is the strip's index: the first status belongs to strip 0, the second
// to strip 1.
CsFieldConfig check_strip_field(const char* uuid, std::vector<CsFieldConfig::CheckStripStatus> statuses) {
  CsFieldConfig field;
  field.set_uuid(uuid);
  for (const CsFieldConfig::CheckStripStatus status : statuses) field.add_check_strip_status(status);
  return field;
}

// Two located strips: strip 0 100 ft east of the start point, strip 1 200 ft
// east, one pass each.
void check_strip_two_points(CheckStripLocation (&points)[2]) {
  // The second population is 0, so the strip ends at the first lowering after its planted pass and
  // a turn.
  points[0] = CheckStripLocation{1, 0, {32000.0, 0.0}, kCheckStripX + 100, kCheckStripY};
  points[1] = CheckStripLocation{1, 0, {36000.0, 0.0}, kCheckStripX + 200, kCheckStripY};
}

// The controllers are built inside the tests and use the fixture's recorder and clock. The clock
// stays at its start; the time of a fix is passed in with the fix, from now_us_ or as an explicit
// offset.
class CheckStripTest : public CleanOptionsTest {
 protected:
  CheckStripTest() {
    record_.flags = kLocationFixValid;
    // At one foot per pixel, the x offsets in the tests can be read as feet.
    record_.feet_per_pixel = 1.0f;
    record_.map_x = kCheckStripX;
    record_.map_y = kCheckStripY;
  }

  // A strip controller for a 40 ft planter in automatic mode on field
  // kCheckStripUuid with the two located strips.
  void prepare(CheckStrip& strip) {
    // An approach needs a working width, an automatic rate mode and valid locations; the field's
    // uuid is what the reports carry. The 40 ft width gives a start distance of 1.5 * 40 = 60 ft.
    strip.set_multiplier(check_strip_planter(40.0f, -1));
    strip.on_vr_mode_change(2);
    strip.check_completed(check_strip_field(kCheckStripUuid, {}));
    CheckStripLocation points[2];
    check_strip_two_points(points);
    strip.set_locations(points);
  }
  // A fix at x east of the start point with the heading, a second after the previous.
  void fix(CheckStrip& strip, int32_t x, float heading) {
    // Approaches are examined at most once a second, so a whole second between fixes makes sure
    // that each one counts.
    now_us_ += 1'000'000;
    // The sum is made in signed 64 bits so that a negative x moves west of the start point.
    record_.map_x = static_cast<uint32_t>(static_cast<int64_t>(kCheckStripX) + x);
    record_.heading = heading;
    strip.on_gps_fix(now_us_, record_);
  }

  CheckStripRecorder recorder_;
  ManualClock clock_{kCheckStripStartUs};
  int64_t now_us_ = kCheckStripStartUs;
  PlanterLocationRecord record_;
};

TEST_F(CheckStripTest, AStripStartsWithinOneAndAHalfWorkingWidths) {
  struct Case {
    const char* name;
    // Applied after prepare() to vary one condition of the case; null keeps the prepared setup.
    void (*change)(CheckStrip&, PlanterLocationRecord&);
    int32_t x;  // of the fix, east of the start point
    int32_t started;
  };
  // Strip 0 lies at 100 and the limit is 60 ft: x = 40 is exactly 60 ft away and starts it, x = 39
  // is 61 ft away and does not. At x = 150 both strips are 50 ft away, so the index decides.
  const Case cases[] = {
      {"exactly 60 ft from strip 0", nullptr, 40, 0},
      {"a little further", nullptr, 39, -1},
      {"both in range: the lower index", nullptr, 150, 0},
      {"only strip 1 in range", nullptr, 200, 1},
      {"feet per pixel counts", [](CheckStrip&, PlanterLocationRecord& r) { r.feet_per_pixel = 2.0f; }, 75, 0},
      {"strip 0 completed",
       [](CheckStrip& s, PlanterLocationRecord&) {
         // The uuid is the one already set, so only the completed marks change. With strip 0 out
         // of the choice, x = 150 starts strip 1, which is just as near.
         s.check_completed(check_strip_field(kCheckStripUuid, {CsFieldConfig::CHECK_STRIP_COMPLETE}));
       },
       150, 1},
      {"strip 0 missing",
       [](CheckStrip& s, PlanterLocationRecord&) {
         CheckStripLocation points[2];
         check_strip_two_points(points);
         points[0].valid = 0;
         s.set_locations(points);
       },
       150, 1},
      {"no locations", [](CheckStrip& s, PlanterLocationRecord&) { s.set_locations(nullptr); }, 150, -1},
      {"invalid fix", [](CheckStrip&, PlanterLocationRecord& r) { r.flags = 0; }, 100, -1},
      {"manual rate", [](CheckStrip& s, PlanterLocationRecord&) { s.on_vr_mode_change(3); }, 100, -1},
      {"automatic without location", [](CheckStrip& s, PlanterLocationRecord&) { s.on_vr_mode_change(4); }, 100, 0},
      {"no working width",
       [](CheckStrip& s, PlanterLocationRecord&) { s.set_multiplier(check_strip_planter(0.0f, -1)); }, 100, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckStrip strip(recorder_, clock_);
    // Some cases change the shared record, and prepare() does not restore it, so the defaults are
    // set again for each case.
    record_.flags = kLocationFixValid;
    record_.feet_per_pixel = 1.0f;
    recorder_.reports.clear();
    prepare(strip);
    if (c.change != nullptr) c.change(strip, record_);
    fix(strip, c.x, 90.0f);
    EXPECT_EQ(strip.active_index(), c.started);
    if (c.started < 0) {
      EXPECT_EQ(strip.state(), CheckStrip::STATE_IDLE);
      EXPECT_TRUE(recorder_.reports.empty());
    } else {
      EXPECT_EQ(strip.state(), CheckStrip::STATE_PREP_LIFTED);  // lifted until told otherwise
      const std::vector<CheckStripReport> prepared = {
          {kCheckStripUuid, c.started, CsFieldConfig::CHECK_STRIP_PREPARING}};
      EXPECT_EQ(recorder_.reports, prepared);
    }
  }
}

TEST_F(CheckStripTest, ApproachesAreExaminedOnAGridOfWholeSeconds) {
  CheckStrip strip(recorder_, clock_);
  prepare(strip);
  record_.map_x = kCheckStripX - 500;
  // The next examination is due at the next whole second, not one second after this one: after
  // +3.7 s it is +4.0 s, only 0.3 s later. That is why the fix at +3.999999 s is passed over
  // although it lies on the strip.
  strip.on_gps_fix(kCheckStripStartUs + 3'700'000, record_);  // examined; the next at +4 s
  record_.map_x = kCheckStripX + 100;
  strip.on_gps_fix(kCheckStripStartUs + 3'999'999, record_);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_IDLE);
  strip.on_gps_fix(kCheckStripStartUs + 4'000'000, record_);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_PREP_LIFTED);

  // A new controller is needed because the first one now has a strip running and no longer looks
  // for approaches.
  CheckStrip later(recorder_, clock_);
  prepare(later);
  record_.map_x = kCheckStripX - 500;
  later.on_gps_fix(kCheckStripStartUs + 500'000, record_);  // examined; the next at +1 s
  record_.map_x = kCheckStripX + 100;
  later.on_gps_fix(kCheckStripStartUs + 900'000, record_);  // before the next whole second: not examined
  EXPECT_EQ(later.state(), CheckStrip::STATE_IDLE);
  later.on_gps_fix(kCheckStripStartUs + 1'000'000, record_);
  EXPECT_EQ(later.state(), CheckStrip::STATE_PREP_LIFTED);
}

TEST_F(CheckStripTest, ALocatedStripIsPreparedPlantedAndCompleted) {
  CheckStrip strip(recorder_, clock_);
  prepare(strip);
  // The argument tells whether the planter is lifted, so false lowers it. Without this call the
  // strip would start in the lifted state.
  strip.on_lift_change(false);
  // Throws away the lines written during setup, so that the exact comparison below sees only those
  // of the strip.
  take_log_lines();
  fix(strip, 100, 0.0f);  // on strip 0, heading north
  EXPECT_EQ(strip.state(), CheckStrip::STATE_PREP_LOWERED);
  // -1 means that no strip is being planted, which is also the answer while one is still being
  // prepared.
  EXPECT_EQ(strip.pass_population(0), -1.0);
  // The planter is already lowered, so this changes nothing and leaves no state line in the log.
  strip.on_lift_change(false);
  // The heading at this lift, 0 degrees, is what the heading at the next lowering is compared
  // with.
  strip.on_lift_change(true);  // end of the pass
  fix(strip, 90, 90.0f);
  // From 0 to 180 degrees is a turn, so the next lowering begins the planted pass. The 90 degrees
  // of the fix before would not have been enough.
  fix(strip, 80, 180.0f);  // turned round
  strip.on_lift_change(false);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_ACTIVE_LOWERED);
  EXPECT_TRUE(strip.is_active());
  EXPECT_EQ(strip.pass_population(0), 32000.0);
  // A located strip answers with its population for 0. Another number gets 0.0, not the -1 that
  // stands for no strip being planted.
  EXPECT_EQ(strip.pass_population(7), 0.0);
  strip.on_lift_change(true);
  fix(strip, 70, 0.0f);
  // The heading went from 180 to 0, a turn, and the second population is 0, so this lowering
  // completes the strip and goes straight from lifted to idle.
  strip.on_lift_change(false);  // no second pass
  EXPECT_EQ(strip.state(), CheckStrip::STATE_IDLE);
  EXPECT_EQ(strip.location(0).completed, 1);
  EXPECT_EQ(strip.pass_population(0), -1.0);
  EXPECT_EQ(recorder_.reports, (std::vector<CheckStripReport>{
                                   {kCheckStripUuid, 0, CsFieldConfig::CHECK_STRIP_PREPARING},
                                   {kCheckStripUuid, 0, CsFieldConfig::CHECK_STRIP_IN_PROGRESS},
                                   {kCheckStripUuid, 0, CsFieldConfig::CHECK_STRIP_COMPLETE},
                               }));
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{
                                       "NVCS: Starting Check Strip 0",
                                       "NVCS: Check Strip state STATE_IDLE -> STATE_PREP_LOWERED",
                                       "NVCS: Check Strip state STATE_PREP_LOWERED -> STATE_PREP_LIFTED",
                                       "NVCS: Check Strip state STATE_PREP_LIFTED -> STATE_ACTIVE_LOWERED",
                                       "NVCS: Check Strip state STATE_ACTIVE_LOWERED -> STATE_ACTIVE_LIFTED",
                                       "NVCS: Check Strip state STATE_ACTIVE_LIFTED -> STATE_IDLE",
                                   }));
  // Strip 1 is 100 ft away here, beyond the 60 ft limit, so only the completed mark of strip 0
  // keeps the controller idle.
  fix(strip, 100, 0.0f);  // a completed strip is not approached again
  EXPECT_EQ(strip.state(), CheckStrip::STATE_IDLE);
}

TEST_F(CheckStripTest, AnEncodedStripPlantsItsTwoPassesForItsOwner) {
  CheckStrip strip(recorder_, clock_);
  prepare(strip);
  strip.on_lift_change(false);
  take_log_lines();
  // The six digits after the leading 5 hold two groups of three: 034 and 140. With the default
  // multiplier of 100 they give 3400 for the first pass and 14000 for the second. The 7 names the
  // owner, which alone gets these populations.
  strip.start_rx_strip(5'034'140.0, 7);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_PREP_LOWERED);
  strip.on_lift_change(true);
  // The strip started lowered with no fix since setup; this fix sets the heading after the lift to
  // 180, and the lowering that follows starts the first pass.
  fix(strip, -100, 180.0f);
  strip.on_lift_change(false);
  EXPECT_EQ(strip.pass_population(7), 3400.0);
  EXPECT_EQ(strip.pass_population(0), 0.0);
  strip.on_lift_change(true);
  strip.on_lift_change(false);  // lowered again without a turn: the same pass
  EXPECT_EQ(strip.pass_population(7), 3400.0);
  strip.on_lift_change(true);
  // The last lift was at 180 degrees, so heading 0 is a turn and the lowering moves on to the
  // second population instead of repeating the first.
  fix(strip, -100, 0.0f);
  strip.on_lift_change(false);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_ACTIVE_LOWERED);
  EXPECT_EQ(strip.pass(), 1);
  EXPECT_EQ(strip.pass_population(7), 14000.0);
  strip.on_lift_change(true);
  // A turn after the second pass finds no further pass, so the lowering completes the strip.
  fix(strip, -100, 180.0f);
  strip.on_lift_change(false);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_IDLE);
  // The encoded strip is reported as index 2, after the located strips 0 and 1.
  EXPECT_EQ(recorder_.reports.back(), (CheckStripReport{kCheckStripUuid, 2, CsFieldConfig::CHECK_STRIP_COMPLETE}));
  const std::vector<std::string> lines = take_log_line_texts();
  EXPECT_EQ(lines.front(), "NVCS: Starting RX check strip with population 3400.000000");
  EXPECT_EQ(count_lines_containing(lines, "NVCS: Next check strip pass with population 14000.000000"), 1);
}

TEST_F(CheckStripTest, ATurnIsAHeadingChangeOf120DegreesOrMore) {
  // The state after a lift at one heading and a lowering at another.
  const auto state_after = [this](float lifted_heading, float lowered_heading) {
    CheckStrip strip(recorder_, clock_);
    prepare(strip);
    strip.on_lift_change(false);
    fix(strip, 100, lifted_heading);
    strip.on_lift_change(true);
    fix(strip, 100, lowered_heading);
    strip.on_lift_change(false);
    return strip.state();
  };
  struct Case {
    float lifted_heading;
    float lowered_heading;
    bool turned;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The change is measured the short way round the circle. From 350 to 10 is 20 degrees, not 340,
  // and so no turn; from 10 to 250 is 240 one way but 120 the other, which just counts. A heading
  // that is not finite never counts as a turn.
  const Case cases[] = {
      {0.0f, 120.0f, true},  {0.0f, 119.0f, false}, {350.0f, 10.0f, false}, {10.0f, 250.0f, true},
      {250.0f, 10.0f, true}, {90.0f, 270.0f, true}, {0.0f, nan, false},     {0.0f, inf, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lifted_heading) + " to " + std::to_string(c.lowered_heading));
    EXPECT_EQ(state_after(c.lifted_heading, c.lowered_heading),
              c.turned ? CheckStrip::STATE_ACTIVE_LOWERED : CheckStrip::STATE_PREP_LOWERED);
  }
  // A heading far outside 0..360 is brought into range at once, not in steps of 360.
  EXPECT_NE(state_after(0.0f, 1e30f), CheckStrip::STATE_IDLE);
}

TEST_F(CheckStripTest, AStripStartedLiftedWaitsForTheTurn) {
  CheckStrip strip(recorder_, clock_);
  prepare(strip);
  strip.start_rx_strip(5'034'140.0, 7);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_PREP_LIFTED);
  // Lowering without a turn only moves the strip to its lowered preparing state, so even its owner
  // still gets -1.
  strip.on_lift_change(false);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_PREP_LOWERED);
  EXPECT_EQ(strip.pass_population(7), -1.0);
  // Neither 5 nor -1 is a state, and both are refused without touching the current one.
  strip.set_state(5);
  strip.set_state(-1);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_PREP_LOWERED);
}

TEST_F(CheckStripTest, ANewFieldCancelsTheStripForThePreviousOne) {
  CheckStrip strip(recorder_, clock_);
  prepare(strip);
  fix(strip, 100, 0.0f);
  ASSERT_EQ(strip.active_index(), 0);
  take_log_lines();
  // The running strip is cancelled before the new uuid takes over, so its report still carries the
  // old field.
  strip.check_completed(check_strip_field("bbbb-2222", {}));
  EXPECT_EQ(strip.state(), CheckStrip::STATE_IDLE);
  EXPECT_EQ(recorder_.reports.back(), (CheckStripReport{kCheckStripUuid, 0, CsFieldConfig::CHECK_STRIP_CANCELLED}));
  EXPECT_EQ(strip.location(0).completed, 0);  // the new field's list says incomplete
  // Cancelling marks a strip as completed, and the new field's empty list takes the mark away
  // again, hence the last line. Strip 1 did not change and gets no line.
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{
                                       "NVCS: Cancelling check strip",
                                       "NVCS: Check Strip state STATE_PREP_LIFTED -> STATE_IDLE",
                                       "NVCS: Check strip 0 is not completed",
                                   }));
  // A cancelled status counts as completed, a preparing one does not. Only strip 1 changes its
  // mark, so only strip 1 is logged.
  strip.check_completed(
      check_strip_field("bbbb-2222", {CsFieldConfig::CHECK_STRIP_PREPARING, CsFieldConfig::CHECK_STRIP_CANCELLED}));
  EXPECT_EQ(strip.location(0).completed, 0);
  EXPECT_EQ(strip.location(1).completed, 1);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"NVCS: Check strip 1 is completed"});
  // Both strips are 50 ft away; strip 0 starts because it is open again, and its report now
  // carries the new uuid.
  fix(strip, 150, 0.0f);
  EXPECT_EQ(recorder_.reports.back(), (CheckStripReport{"bbbb-2222", 0, CsFieldConfig::CHECK_STRIP_PREPARING}));
}

TEST_F(CheckStripTest, NewLocationsCancelAStripAndKeepTheCompletedMarks) {
  CheckStrip strip(recorder_, clock_);
  prepare(strip);
  // Strip 1 is marked completed here and strip 0 left open, so the marks checked below come from
  // two sources.
  strip.check_completed(
      check_strip_field(kCheckStripUuid, {CsFieldConfig::CHECK_STRIP_INCOMPLETE, CsFieldConfig::CHECK_STRIP_COMPLETE}));
  fix(strip, 100, 0.0f);
  ASSERT_TRUE(strip.state() != CheckStrip::STATE_IDLE);
  take_log_lines();
  CheckStripLocation points[2];
  check_strip_two_points(points);  // the same points, uncompleted
  // A running strip is cancelled even when the points are identical to the old ones.
  strip.set_locations(points);
  EXPECT_EQ(strip.state(), CheckStrip::STATE_IDLE);
  EXPECT_EQ(recorder_.reports.back().status, CsFieldConfig::CHECK_STRIP_CANCELLED);
  // Strip 0 got its mark from the cancelling, while strip 1 kept the one from the field's list,
  // although the points passed in say uncompleted for both.
  EXPECT_EQ(strip.location(0).completed, 1);
  EXPECT_EQ(strip.location(1).completed, 1);
  const std::string registered_x = std::to_string(kCheckStripX + 100);
  // The new points are registered before the strip is cancelled, so their lines come first.
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{
                "NVCS: Registered Check Strip 0 at " + registered_x + ", " + std::to_string(kCheckStripY),
                "NVCS: Registered Check Strip 1 at " + std::to_string(kCheckStripX + 200) + ", " +
                    std::to_string(kCheckStripY),
                "NVCS: Cancelling check strip due to change in check strip locations",
                "NVCS: Cancelling check strip",
                "NVCS: Check Strip state STATE_PREP_LIFTED -> STATE_IDLE",
            }));
  // Null makes the locations invalid but leaves their coordinates in place, so valid has to be
  // checked before x and y are used.
  strip.set_locations(nullptr);
  EXPECT_EQ(strip.location(0).valid, 0);
  EXPECT_EQ(strip.location(0).x, kCheckStripX + 100);
}

TEST_F(CheckStripTest, OnlyARateModeOtherThanAutomaticCancels) {
  struct Case {
    int32_t mode;
    bool cancelled;
  };
  // Modes 2 and 4 are the automatic ones, with and without location; 3 and 0 stand for the rest.
  for (const Case& c : {Case{2, false}, Case{4, false}, Case{3, true}, Case{0, true}}) {
    SCOPED_TRACE(c.mode);
    CheckStrip strip(recorder_, clock_);
    prepare(strip);
    strip.on_vr_mode_change(c.mode);  // idle: nothing to cancel
    // Returns to automatic so that every case starts its strip under the same mode.
    strip.on_vr_mode_change(2);
    strip.start_rx_strip(5'034'140.0, 7);
    // Removes the preparing report, so a report counted below can only come from the mode change.
    recorder_.reports.clear();
    strip.on_vr_mode_change(c.mode);
    EXPECT_EQ(strip.state() == CheckStrip::STATE_IDLE, c.cancelled);
    EXPECT_EQ(recorder_.reports.size(), c.cancelled ? 1u : 0u);
  }
}

TEST_F(CheckStripTest, EncodedValuesGiveTwoPassPopulations) {
  struct Case {
    double value;
    int crop_id;
    int32_t metric;
    double pass0;
    double pass1;
    bool started;
  };
  // Hectares in an acre. Metric values are per hectare, so multiplying by this gives seeds per
  // acre: 3400 becomes about 1376.
  const double ha = 0.404685642;
  // Crop 48 has a multiplier of 1000, so 034 gives 34000 and 140 gives 140000; crop 12 and an
  // empty crop list use 100. The value 5'001'000 splits into 001 and 000, a strip with a single
  // pass of 100.
  const Case cases[] = {
      {5'034'140.0, 48, 0, 34000.0, 140000.0, true},
      {5'034'140.0, 12, 0, 3400.0, 14000.0, true},
      {5'034'140.0, -1, 1, 3400.0 * ha, 14000.0 * ha, true},
      {5'001'000.0, -1, 0, 100.0, 0.0, true},
      // A first pass of 0 plants nothing: no strip.
      {5'000'000.0, -1, 0, 0.0, 0.0, false},
      {5'000'140.0, -1, 0, 0.0, 14000.0, false},
      {std::numeric_limits<double>::infinity(), -1, 0, std::numeric_limits<double>::infinity(), NAN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CheckStrip strip(recorder_, clock_);
    strip.set_multiplier(check_strip_planter(40.0f, c.crop_id));
    strip.set_metric_units(c.metric);
    recorder_.reports.clear();
    // Neither a rate mode, a field nor locations were set here: an encoded strip starts from its
    // value alone, without the approach check.
    strip.start_rx_strip(c.value, 7);
    // NaN is unequal to itself, so it needs its own check. It arises for the second pass of an
    // infinite value, whose first pass stays infinite and must not start a strip either.
    if (std::isnan(c.pass1)) {
      EXPECT_TRUE(std::isnan(strip.location(2).population[1]));
    } else {
      EXPECT_NEAR(strip.location(2).population[1], c.pass1, 1e-6);
    }
    EXPECT_EQ(strip.location(2).population[0], c.pass0);
    EXPECT_EQ(strip.state() != CheckStrip::STATE_IDLE, c.started);
    EXPECT_EQ(recorder_.reports.size(), c.started ? 1u : 0u);
  }
}

TEST_F(CheckStripTest, AnEncodedValueDuringAStripIsIgnored) {
  CheckStrip strip(recorder_, clock_);
  prepare(strip);
  strip.start_rx_strip(5'034'140.0, 7);
  // This value would decode to 5000 for both passes; the running strip keeps its 3400 and no
  // second report is made.
  strip.start_rx_strip(5'050'050.0, 9);
  EXPECT_EQ(strip.location(2).population[0], 3400.0);
  EXPECT_EQ(recorder_.reports.size(), 1u);
}

TEST_F(CheckStripTest, WidthAndMultiplierComeFromThePlanterConfiguration) {
  ScopedOption log(opt::d_detailed_log, 1);
  CheckStrip strip(recorder_, clock_);
  EXPECT_EQ(strip.multiplier(), 100.0);
  // Two different widths, 60 ft and 30 ft, show which part of the configuration was used.
  veltrin::config::PlanterConfig config = check_strip_planter(60.0f, 48);
  config.mutable_sidedress()->set_effective_width(30.0f);
  strip.set_multiplier(config);
  EXPECT_EQ(strip.width_ft(), 60.0f);
  EXPECT_EQ(strip.multiplier(), 1000.0);
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Set Rx check strip multiplier to 1000.000000"});
  // In sidedress mode the width comes from the sidedress section, 30 ft, instead of the planter's
  // 60 ft.
  config.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  // The list holds one crop, so index 1 names none, and the multiplier falls back to 100 instead
  // of keeping the 1000 set before.
  config.set_crop_active_index(1);  // past the crop list
  strip.set_multiplier(config);
  EXPECT_EQ(strip.width_ft(), 30.0f);
  EXPECT_EQ(strip.multiplier(), 100.0);
}

TEST_F(CheckStripTest, DetectionLinesNeedTheCheckStripOption) {
  CheckStrip strip(recorder_, clock_);
  prepare(strip);
  take_log_lines();
  fix(strip, -500, 0.0f);
  EXPECT_TRUE(take_log_lines().empty());
  ScopedOption log(opt::d_check_strip, 1);
  strip.on_vr_mode_change(3);
  fix(strip, -500, 0.0f);
  // The rate mode is still manual, yet the line is about the fix: validity is checked before the
  // mode.
  record_.flags = 0;
  fix(strip, -500, 0.0f);
  record_.flags = kLocationFixValid;
  strip.on_vr_mode_change(2);
  fix(strip, -500, 0.0f);
  // From x = -500 it is 600 ft to strip 0 and 700 ft to strip 1. Both are beyond 60 ft, so both
  // distances are logged and no strip starts.
  const std::string at = std::to_string(kCheckStripX - 500) + ", " + std::to_string(kCheckStripY);
  EXPECT_EQ(take_log_line_texts(),
            (std::vector<std::string>{
                "NVCS: " + at + ": Not in auto mode",
                "NVCS: Ignoring invalid GPS",
                "NVCS: " + at + " is 600.000000 feet from check strip at " + std::to_string(kCheckStripX + 100) + ", " +
                    std::to_string(kCheckStripY) + ", looking for within 60.000000 feet",
                "NVCS: " + at + " is 700.000000 feet from check strip at " + std::to_string(kCheckStripX + 200) + ", " +
                    std::to_string(kCheckStripY) + ", looking for within 60.000000 feet",
            }));
}

TEST_F(CheckStripTest, TheFieldSinkStoresTheStatusWithTheField) {
  ScopedLiveField live;
  // Built without a recorder, this controller reports to the stored field configuration.
  CheckStrip strip;
  strip.set_multiplier(check_strip_planter(40.0f, -1));
  strip.on_vr_mode_change(2);
  strip.check_completed(check_strip_field("0123-abcd", {}));
  strip.start_rx_strip(5'034'140.0, 7);
  // The reference below points into the shared store, so the lock is held until the last check has
  // read it.
  std::lock_guard<std::mutex> lock(cff_store().lock);
  const CsFieldConfig& stored = cff_store().config.client(0).farm(0).field(0);
  // The encoded strip's status sits at index 2, so the list must have three entries before that
  // one is read.
  ASSERT_EQ(stored.check_strip_status_size(), 3);
  EXPECT_EQ(stored.check_strip_status(2), CsFieldConfig::CHECK_STRIP_PREPARING);
}

}  // namespace
