// Tests of the swath distances' default section states, scale and set-up:
// which rule gives a section its state, the scale figures of the governing
// map, coverage drawn after a search, the section count taken from the
// record, and the trace lines.
#include "dataproc/swath/swath_distance_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dataproc/swath/swath_test_field.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace swath_distance_state_test {
namespace {

using namespace swath_test;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_SwathControl;
using veltrin::config::PlanterConfig_VariableRate;

// One state for each section entry, so a test can tell by the value alone which source a section's
// state came from.
std::array<int8_t, kPlanterLocationSections> swath_states(int8_t value) {
  std::array<int8_t, kPlanterLocationSections> states;
  states.fill(value);
  return states;
}

// Planted ground from 50 ft north on.
bool swath_planted_from_50(double, double north) { return north >= 50.0; }

// One set of inputs to the state rules. The sources hold different values, so expected_plt shows
// which rule won; 1 is the state given when none of them supplies one.
struct DefaultCase {
  const char* name;
  bool sidedress;
  bool control_disabled;
  int mode;
  int autoload_active;
  int cal_id;
  int override_active;
  int expected_plt;  // manual states are 0, test states 2, auto-load states 3
  int expected_applied;
};

TEST(SwathDistanceStateTest, DefaultStatesFollowTheFirstRuleThatApplies) {
  // Inputs of lower rank stay set on purpose: the first row also has manual mode, auto-load,
  // calibration 4 and the override, yet gives 1. Calibration 9 falls through to manual mode and
  // gives 0. Calibration 26 takes the test states without the override, but then they are not
  // reported as applied.
  const std::vector<DefaultCase> cases = {
      {"sidedress beats everything", true, false, 3, 1, 4, 1, 1, 0},
      {"disabled control beats a calibration", false, true, 3, 1, 4, 1, 1, 0},
      {"calibration 4 with override", false, false, 3, 1, 4, 1, 2, 1},
      {"calibration 26 without override", false, false, 2, 0, 26, 0, 2, 0},
      {"calibration 9 is not in the list", false, false, 3, 0, 9, 1, 0, 0},
      {"manual", false, false, 3, 1, 0, 0, 0, 0},
      {"auto-load", false, false, 2, 1, 0, 0, 3, 0},
      {"automatic", false, false, 2, 0, 0, 0, 1, 0},
      {"master off", false, false, 1, 0, 0, 0, 1, 0},
  };
  for (const DefaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = swath_config(4);
    if (c.sidedress) config.mutable_variable_rate()->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
    if (c.control_disabled) {
      config.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_DISABLED);
    }
    SwathDistanceState swath;
    swath.set_config(swath_config_ref(config));
    swath.set_manual_states(swath_states(0));
    swath.set_row_override_states(swath_states(2), c.override_active);
    // Row -1 addresses all rows at once.
    swath.set_autoload_row(-1, 3);
    PlanterLocationRecord record = swath_row_of_sections(4);
    // A stale value that is neither 0 nor 1, so the check below fails if update leaves the field
    // unwritten.
    record.test_states_applied = 7;
    swath.update(record, c.mode, c.autoload_active, c.cal_id);
    EXPECT_EQ(record.test_states_applied, c.expected_applied);
    // Goes through the whole array, not just the four sections set up: the defaults reach each
    // entry. No map is attached, so none is searched.
    for (const SwathSectionLocation& entry : record.sections) {
      EXPECT_EQ(entry.plt, c.expected_plt);
      EXPECT_EQ(entry.processed, 0);
      EXPECT_EQ(entry.dte, kSwathNoEdgeFt);
      EXPECT_EQ(entry.adte, kSwathNoEdgeFt);
    }
  }
}

TEST(SwathDistanceStateTest, AutoloadRowsAreSetOneOrAllAndOthersIgnored) {
  SwathDistanceState swath;
  swath.set_config(swath_config_ref(swath_config(4)));
  // Clears all rows first, so a 1 seen later can come only from one of the calls that follow.
  swath.set_autoload_row(-1, 0);
  swath.set_autoload_row(53, 1);
  // 53 is the last valid row, so 54 and -2 must change nothing. Were -2 taken for "all" like -1,
  // sections 0 and 52 would read 1.
  swath.set_autoload_row(54, 1);
  swath.set_autoload_row(-2, 1);
  PlanterLocationRecord record;
  swath.update(record, 2, 1, 0);
  EXPECT_EQ(record.sections[0].plt, 0);
  EXPECT_EQ(record.sections[52].plt, 0);
  EXPECT_EQ(record.sections[53].plt, 1);
}

TEST(SwathDistanceStateTest, WithoutMapsEverySectionReportsNoEdgeAndStaysOn) {
  SwathDistanceState swath;
  swath.set_config(swath_config_ref(swath_config(4)));
  PlanterLocationRecord record = swath_row_of_sections(4);
  // Leftovers of an earlier fix: off, 3 ft to the edge, adjusted distance already below zero. The
  // defaults must replace them even though nothing is searched.
  swath_previous(record.sections[0], 0, 3.0f, -1.0f);
  swath.update(record, 2, 0, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(record.sections[i].dte, kSwathNoEdgeFt);
    EXPECT_EQ(record.sections[i].adte, kSwathNoEdgeFt);
    EXPECT_EQ(record.sections[i].plt, 1);
    EXPECT_EQ(record.sections[i].processed, 0);
  }
}

TEST(SwathDistanceStateTest, AfterFreeTheMapsAreDetached) {
  SwathOneSection field(swath_planted_from_50);
  // Attaches a second kind of map, so that free has both to let go of.
  field.swath.set_plantable_map(swath_paint_map([](double, double) { return true; }), false);
  field.swath.free();
  // Configured again, so that a missing configuration cannot be the reason the section is not
  // searched.
  field.swath.set_config(swath_config_ref(swath_config(1)));
  field.update();
  EXPECT_EQ(field.entry().processed, 0);
  EXPECT_EQ(field.entry().dte, kSwathNoEdgeFt);
}

TEST(SwathDistanceStateTest, ManualModeWithAMapOnlyAppliesTheManualStates) {
  SwathOneSection field(swath_planted_from_50);
  field.swath.set_manual_states(swath_states(0));
  // Mode 3 is manual. The map would give an edge at 50 ft, so a distance of no edge shows that the
  // search was left out.
  field.swath.update(field.record, 3, 0, 0);
  EXPECT_EQ(field.entry().plt, 0);
  EXPECT_EQ(field.entry().dte, kSwathNoEdgeFt);
  EXPECT_EQ(field.entry().processed, 0);
}

TEST(SwathDistanceStateTest, DistancesOfTenthsFrom2047AreReportedAsNoEdge) {
  struct ReachCase {
    float distance;
    float expected;
  };
  // The limit is judged in rounded tenths, but the distance itself is returned unrounded: 204.64
  // counts as 2046 tenths and comes back as it is, 204.65 counts as 2047 and becomes no edge.
  // Negative distances and not-a-number end there too.
  const std::vector<ReachCase> cases = {
      {0.0f, 0.0f},     {204.6f, 204.6f}, {204.64f, 204.64f},      {204.65f, kSwathNoEdgeFt},
      {300.0f, 204.7f}, {-0.01f, 204.7f}, {std::nanf(""), 204.7f},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(swath_distance_in_reach(c.distance), c.expected);
  }
}

TEST(SwathDistanceStateTest, ScaleOnTheEquatorMatchesTheGroundResolution) {
  SwathOneSection field(swath_planted_from_50);
  field.update();
  // The equator's 40,075,017 m over 256 x 2^23 pixels is 0.01866 m, or 0.061225 ft: the scale of
  // zoom 23. The 100 ft reach is then 1633 pixels, a 2.5 ft row 40.8, rounded to 41, and a zoom-20
  // cell 2^(23 - 20) = 8.
  EXPECT_NEAR(field.swath.feet_per_pixel(), 0.0612250, 1e-6);
  EXPECT_EQ(field.swath.look_ahead(), 1633);
  EXPECT_EQ(field.swath.row_step(), 41);
  EXPECT_EQ(field.swath.fine_step(), 8);
}

struct RowSpacingCase {
  float row_spacing;
  int expected_row_step;
  float expected_dte;  // not a number: only no fault
};

TEST(SwathDistanceStateTest, RowSpacingsOutOfRangeGiveNoRowStep) {
  // Without a row step the walk goes cell by cell and still finds the edge.
  const std::vector<RowSpacingCase> cases = {
      {std::nanf(""), 0, 50.0f}, {INFINITY, 0, 50.0f},         {1e12f, 0, 50.0f},
      {0.0f, 0, 50.0f},          {-30.0f, -40, std::nanf("")},
  };
  for (const RowSpacingCase& c : cases) {
    SCOPED_TRACE(c.row_spacing);
    PlanterConfig config = swath_config(1);
    config.mutable_planter()->set_effective_row_spacing(c.row_spacing);
    SwathOneSection field(swath_planted_from_50, config);
    field.update();
    EXPECT_EQ(field.swath.row_step(), c.expected_row_step);
    // A comparison with not-a-number would fail, so for the negative spacing it is enough that the
    // update returns.
    if (!std::isnan(c.expected_dte)) {
      // A zoom-20 cell is 8 x 0.0612 = 0.49 ft; the tolerance allows one and a half of them.
      EXPECT_NEAR(field.entry().dte, c.expected_dte, 0.74f);
    }
  }
}

struct GoverningCase {
  const char* name;
  bool map_coverage;
  bool boundaries;
  bool with_swath_map;
  int expected_fine_step;
};

TEST(SwathDistanceStateTest, TheGoverningMapSetsTheCellSize) {
  // Swath map at zoom 20, plantable map at zoom 23.
  const std::vector<GoverningCase> cases = {
      {"swath map counts", true, true, true, 8},
      {"only boundaries count", false, true, true, 1},
      {"neither counts: the swath map", false, false, true, 8},
      {"neither counts, no swath map: the plantable map", false, false, false, 1},
  };
  const auto swath_map = swath_paint_map(swath_planted_from_50);
  const auto plantable_map = swath_paint_map([](double, double) { return true; }, 23, -1.0, 1.0, -1.0, 1.0);
  for (const GoverningCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = swath_config(1);
    auto* control = config.mutable_swath_control();
    control->set_control_plan_map_coverage(c.map_coverage);
    control->set_control_plan_field_boundary(c.boundaries);
    // Inner boundaries and headlands are switched off, leaving the field boundary setting as the
    // one that varies between the rows.
    control->set_control_plan_inner_boundary(false);
    control->set_control_plan_sim_headlands(false);
    SwathDistanceState swath;
    swath.set_config(swath_config_ref(config));
    if (c.with_swath_map) swath.set_swath_map(swath_map);
    swath.set_plantable_map(plantable_map, false);
    PlanterLocationRecord record = swath_row_of_sections(1);
    swath.update(record, 2, 0, 0);
    EXPECT_EQ(swath.fine_step(), c.expected_fine_step);
  }
}

TEST(SwathDistanceStateTest, AttachingAMapRecomputesTheScaleAtTheNextSearch) {
  SwathOneSection field(swath_planted_from_50);
  field.update();
  // Makes sure a scale from the zoom-20 map is in place before the map is replaced. If it were
  // kept, the search would move eight cells of the new map at a time.
  ASSERT_EQ(field.swath.fine_step(), 8);
  field.swath.set_swath_map(swath_paint_map(swath_planted_from_50, 23, -1.0, 1.0, -1.0, 1.0));
  field.update();
  EXPECT_EQ(field.swath.fine_step(), 1);
}

TEST(SwathDistanceStateTest, CoverageDrawnIntoATileAfterItWasSearchedIsFound) {
  // A tile file's tiles are solid until first drawn into; the map in use is
  // drawn into through a clone, as the mapping thread draws.
  TempDir dir;
  const std::shared_ptr<veltrin::mapping::FileTileMap> map =
      veltrin::mapping::open_file_tile_map(dir.file("planted.tm"), 20, 8);
  ASSERT_NE(map, nullptr);
  SwathDistanceState swath;
  swath.set_config(swath_config_ref(swath_config(1)));
  swath.set_swath_map(map);
  PlanterLocationRecord record = swath_row_of_sections(1);
  swath.update(record, 2, 0, 0);
  // The first search must really have met the undrawn tiles; whatever it remembered of them may
  // not hide the coverage drawn next.
  ASSERT_EQ(record.sections[0].dte, kSwathNoEdgeFt);

  swath_paint(*std::static_pointer_cast<veltrin::mapping::TileMap>(map->clone()), swath_planted_from_50);
  // Puts the section back to on with no edge known, so the second search starts from a plain state
  // and not from the first one's results.
  swath_previous(record.sections[0], 1, kSwathNoEdgeFt, kSwathNoEdgeFt);
  swath.update(record, 2, 0, 0);
  EXPECT_NEAR(record.sections[0].dte, 50.0f, 0.74f);
}

TEST(SwathDistanceStateTest, RecordSectionCountsOutsideTheEntriesAreLimited) {
  // Sections beyond 54 do not exist; a negative count searches none.
  for (const int count : {60, -1}) {
    SCOPED_TRACE(count);
    SwathDistanceState swath;
    swath.set_config(swath_config_ref(swath_config(54)));
    swath.set_swath_map(swath_paint_map(swath_planted_from_50, 20, -10.0, 140.0, -10.0, 160.0));
    PlanterLocationRecord record = swath_row_of_sections(54);
    // Only the count is wrong; the 54 entries themselves are properly placed. With 60 the last
    // entry, 53, is still searched, and with -1 not even entry 0 is.
    record.section_count = count;
    swath.update(record, 2, 0, 0);
    EXPECT_EQ(record.sections[53].processed, count > 0 ? 1 : 0);
    EXPECT_EQ(record.sections[0].processed, count > 0 ? 1 : 0);
  }
}

TEST(SwathDistanceStateTest, SectionsWithoutRowsKeepTheirDefaultsButGetAnAdjustedDistance) {
  PlanterConfig config = swath_config(2);
  // Section 1 loses its only row and so is not searched, while section 0 still is.
  config.mutable_swath_control()->set_row_swath_section(1, 0);  // both rows in section 0
  config.mutable_swath_control()->set_coverage_offset(40);      // K = 2.5 ft x 40 % = 1 ft
  SwathDistanceState swath;
  swath.set_config(swath_config_ref(config));
  swath.set_swath_map(swath_paint_map(swath_planted_from_50));
  PlanterLocationRecord record = swath_row_of_sections(2);
  record.sections[1].delay_ft = 2.0f;
  swath.update(record, 2, 0, 0);
  EXPECT_EQ(record.sections[1].processed, 0);
  EXPECT_EQ(record.sections[1].plt, 1);
  EXPECT_EQ(record.sections[1].dte, kSwathNoEdgeFt);
  // The no-edge distance is adjusted like any other: 204.7 - 1 (K) - 2 (delay) = 201.7 ft. The
  // adjusted distance of such a section therefore does not equal kSwathNoEdgeFt.
  EXPECT_NEAR(record.sections[1].adte, kSwathNoEdgeFt - 1.0f - 2.0f, 1e-4);
  EXPECT_EQ(record.sections[0].processed, 1);
}

TEST(SwathDistanceStateTest, SidedressCountsNoRowsSoNothingIsSearched) {
  PlanterConfig config = swath_config(2);
  config.mutable_variable_rate()->set_config_mode(PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  SwathDistanceState swath;
  swath.set_config(swath_config_ref(config));
  swath.set_swath_map(swath_paint_map(swath_planted_from_50));
  PlanterLocationRecord record = swath_row_of_sections(2);
  swath.update(record, 2, 0, 0);
  // The map would offer an edge at 50 ft, so it is the missing rows that keep the section
  // unsearched; its state 1 is the sidedress default.
  EXPECT_EQ(record.sections[0].processed, 0);
  EXPECT_EQ(record.sections[0].plt, 1);
}

TEST(SwathDistanceStateTest, TraceLinesFollowSectionZeroAndEachSearchStart) {
  ScopedOption planter_control(opt::d_planter_control, 1);
  // Drops lines logged before this point, so the comparison below sees those of this test alone.
  take_log_lines();
  SwathOneSection field(swath_planted_from_50);
  // Shows up in the margins of the trace line: 204.70 - 0.50 = 204.20.
  field.entry().state.travelled = 0.5f;
  field.update();
  const SwathSectionLocation& entry = field.entry();
  char search[160];
  // With offset 0.00 the shifted location equals the section's own, hence the same pair twice;
  // 1633 is the look-ahead in pixels.
  std::snprintf(search, sizeof search, "Current element location: %u, %u offset 0.00 (%u, %u) (max 1633)",
                entry.state.map_x, entry.state.map_y, entry.state.map_x, entry.state.map_y);
  char update[256];
  // The values marked with a leading p are those from before the update. The new distances are
  // taken from the entry, as their hundredths depend on where the edge cell falls.
  std::snprintf(update, sizeof update,
                "Swath row 0:  pdte=204.70  padte=204.70  pplt=1  state=0  trvld=0.50  marg=204.20  amarg=204.20"
                "  dte=%.2f  mult=1.00  adte=%.2f",
                entry.dte, entry.adte);
  // The order counts: the search reports its start before the section's result is written.
  EXPECT_EQ(take_log_line_texts(), (std::vector<std::string>{search, update}));

  // Manual mode with a map: the bare line.
  field.swath.update(field.record, 3, 0, 0);
  // Nothing is searched in manual mode, so there is neither a start line nor any figures after the
  // row number.
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Swath row 0:"});
}

TEST(SwathDistanceStateTest, NoTraceWithoutTheOptionsOrWithoutAMap) {
  take_log_lines();
  SwathDistanceState swath;
  swath.set_config(swath_config_ref(swath_config(1)));
  PlanterLocationRecord record = swath_row_of_sections(1);
  {
    // First the option without a map, then, once the block has ended the option's scope, a map
    // without the option. Neither alone may log, and the one check at the end covers both updates.
    ScopedOption detailed(opt::d_detailed_log, 1);
    swath.update(record, 2, 0, 0);
  }
  swath.set_swath_map(swath_paint_map(swath_planted_from_50));
  swath.update(record, 2, 0, 0);
  EXPECT_TRUE(take_log_line_texts().empty());
}

}  // namespace
}  // namespace swath_distance_state_test
