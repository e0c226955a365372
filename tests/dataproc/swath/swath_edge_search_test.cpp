// Tests of the swath edge searches on drawn maps: distances along each
// heading and backing up, the under- and over-plant rules, noise cells,
// the turn compensation, state flips, the blind case, the edge angle and
// entries that cannot be searched.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dataproc/swath/swath_distance_state.h"
#include "dataproc/swath/swath_test_field.h"

namespace swath_edge_search_test {
namespace {

using namespace swath_test;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_SwathControl;

// One and a half zoom-20 cells on the equator, ft: the painted edge lies
// within half a cell of the drawn line, the found corner within a cell of
// the painted edge.
constexpr float kSwathEdgeCellFt = 0.74f;

// Planted ground from 51.3 ft north on.
bool swath_edge_planted_ahead(double, double north) { return north >= 51.3; }

struct HeadingCase {
  float heading;
  bool forward;
  SwathRule planted;
  float expected_ft;
};

TEST(SwathEdgeSearchTest, TheWalkFollowsTheTravelDirection) {
  const std::vector<HeadingCase> cases = {
      {0.0f, true, [](double, double north) { return north >= 51.3; }, 51.3f},
      {90.0f, true, [](double east, double) { return east >= 37.7; }, 37.7f},
      {180.0f, true, [](double, double north) { return north <= -22.2; }, 22.2f},
      {270.0f, true, [](double east, double) { return east <= -44.4; }, 44.4f},
      {45.0f, true, [](double east, double north) { return east + north >= 42.4; }, 30.0f},
      // Backing up while facing north walks south.
      {0.0f, false, [](double, double north) { return north <= -30.4; }, 30.4f},
      {0.0f, true, [](double, double north) { return north <= -30.4; }, kSwathNoEdgeFt},
      {90.0f, false, [](double east, double) { return east <= -30.4; }, 30.4f},
      // Nothing within 100 ft.
      {0.0f, true, [](double, double north) { return north >= 101.0; }, kSwathNoEdgeFt},
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << (c.forward ? " forward" : " backing up"));
    SwathOneSection field(c.planted);
    swath_place(field.entry(), 0.0, 0.0, c.heading, c.forward);
    field.update();
    EXPECT_EQ(field.entry().processed, 1);
    EXPECT_NEAR(field.entry().dte, c.expected_ft, kSwathEdgeCellFt);
  }
}

TEST(SwathEdgeSearchTest, ASectionStandingOnTheEdgeIsAtDistanceZero) {
  SwathOneSection field([](double, double north) { return north >= -1.0; });
  field.update();
  EXPECT_EQ(field.entry().dte, 0.0f);
}

TEST(SwathEdgeSearchTest, ASingleNoiseCellIsNotConfirmed) {
  // A planted line one cell wide along the section's path, then the edge.
  SwathOneSection field([](double east, double north) {
    return (east >= 0.0 && east < 0.4 && north >= 20.0 && north < 40.0) || north >= 60.0;
  });
  field.update();
  EXPECT_NEAR(field.entry().dte, 60.0f, kSwathEdgeCellFt);
}

TEST(SwathEdgeSearchTest, APlantedPatchToOneSideIsConfirmedByTheFullWidth) {
  // Planted from just left of the path: the right half-width reads it, the
  // left does not, the full width right confirms.
  SwathOneSection field([](double east, double north) { return east >= -0.3 && north >= 25.0; });
  field.update();
  EXPECT_NEAR(field.entry().dte, 25.0f, kSwathEdgeCellFt);
}

TEST(SwathEdgeSearchTest, AnOffSectionLooksForGroundToPlant) {
  // Standing in planted ground that ends 33.3 ft ahead.
  SwathOneSection field([](double, double north) { return north < 33.3; });
  swath_previous(field.entry(), 0, 204.7f, 204.7f);
  field.update();
  EXPECT_EQ(field.entry().plt, 0);
  EXPECT_NEAR(field.entry().dte, 33.3f, kSwathEdgeCellFt);
}

struct PatternCase {
  const char* name;
  PlanterConfig_SwathControl::CoveragePattern pattern;
  int on;
  float expected_ft;
};

TEST(SwathEdgeSearchTest, UnderAndOverPlantTakeTheNearestOrFarthestEdgeAcrossTheWidth) {
  // The edge lies 40 ft ahead at the centre, 35 at the left end and 45 at
  // the right end of a 20 ft section. On sections meet planted ground
  // beyond it, off sections leave planted ground there.
  const auto edge = [](double east) { return 40.0 + 0.5 * east; };
  const std::vector<PatternCase> cases = {
      {"single rows: centre", PlanterConfig_SwathControl::COVERAGE_PATTERN_SINGLE_ROWS, 1, 40.0f},
      {"under-plant on: nearest", PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT, 1, 35.0f},
      {"under-plant off: farthest", PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT, 0, 45.0f},
      {"over-plant on: farthest", PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT, 1, 45.0f},
      {"over-plant off: nearest", PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT, 0, 35.0f},
      {"split: centre", PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50, 1, 40.0f},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = swath_config(1);
    config.mutable_swath_control()->set_coverage_pattern(c.pattern);
    const bool on = c.on != 0;
    SwathOneSection field([edge, on](double east, double north) { return on == (north >= edge(east)); }, config);
    field.entry().state.width = 20.0f;
    swath_previous(field.entry(), c.on, 204.7f, 204.7f);
    field.update();
    EXPECT_NEAR(field.entry().dte, c.expected_ft, 2 * kSwathEdgeCellFt);
  }
}

TEST(SwathEdgeSearchTest, FarthestRuleWithoutACentreEdgeFindsNothingAndNearestTakesASide) {
  // Planted ground only right of the centre line, 20 ft ahead.
  const auto planted = [](double east, double north) { return east >= 5.0 && north >= 20.0; };
  for (const auto pattern : {PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT,
                             PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT}) {
    SCOPED_TRACE(pattern);
    PlanterConfig config = swath_config(1);
    config.mutable_swath_control()->set_coverage_pattern(pattern);
    SwathOneSection field(planted, config);
    field.entry().state.width = 20.0f;
    field.update();
    const bool over = pattern == PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT;
    if (over) {
      EXPECT_EQ(field.entry().dte, kSwathNoEdgeFt);
    } else {
      EXPECT_NEAR(field.entry().dte, 20.0f, kSwathEdgeCellFt);
    }
  }
}

struct CompensationCase {
  const char* name;
  bool adjust_by_radius;
  int radius_adjust_off;
  float reference_speed;
  float section_speed;
  float factor;
};

TEST(SwathEdgeSearchTest, TurnCompensationScalesByTheReferenceOverTheSectionSpeed) {
  const std::vector<CompensationCase> cases = {
      {"inner section at half speed", true, 0, 6.0f, 3.0f, 2.0f},
      {"outer section faster", true, 0, 6.0f, 12.0f, 0.5f},
      {"switched off by packet", true, 1, 6.0f, 3.0f, 1.0f},
      {"not configured", false, 0, 6.0f, 3.0f, 1.0f},
      {"section standing", true, 0, 6.0f, 0.0f, 1.0f},
      {"reference standing", true, 0, 0.0f, 3.0f, 1.0f},
  };
  for (const CompensationCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = swath_config(1);
    config.mutable_lintrel()->set_adjust_control_by_radius(c.adjust_by_radius);
    SwathOneSection field(swath_edge_planted_ahead, config);
    field.swath.set_radius_adjust_off(c.radius_adjust_off);
    field.record.reference.speed = c.reference_speed;
    field.entry().state.speed = c.section_speed;
    field.entry().delay_ft = 1.0f;
    field.update();
    EXPECT_NEAR(field.entry().dte, 51.3f * c.factor, kSwathEdgeCellFt * c.factor);
    EXPECT_NEAR(field.entry().adte, field.entry().dte - 1.0f * c.factor, 1e-4);
  }
}

struct FlipCase {
  const char* name;
  int previous_plt;
  float previous_dte;
  float previous_adte;
  float travelled;
  int expected_plt;
  float expected_dte;
};

TEST(SwathEdgeSearchTest, StatesFlipAfterTheAdjustedDistanceReachedZero) {
  // A planted block from north 0 to 50; the section stands 2 ft into it.
  const std::vector<FlipCase> cases = {
      {"on, adjusted reached zero: off, to the block's end", 1, 3.0f, -0.5f, 1.0f, 0, 48.0f},
      {"on, adjusted still ahead: stays on", 1, 3.0f, 0.5f, 1.0f, 1, 0.0f},
      {"on, raw distance already zero: stays on", 1, 0.0f, -0.5f, 0.0f, 1, 0.0f},
      {"off, adjusted reached zero: on", 0, 3.0f, 0.0f, 1.0f, 1, 0.0f},
      {"off, adjusted ahead: stays off", 0, 3.0f, 2.0f, 1.0f, 0, 48.0f},
  };
  for (const FlipCase& c : cases) {
    SCOPED_TRACE(c.name);
    SwathOneSection field([](double, double north) { return north >= 0.0 && north < 50.0; });
    swath_place(field.entry(), 0.0, 2.0);
    swath_previous(field.entry(), c.previous_plt, c.previous_dte, c.previous_adte);
    field.entry().state.travelled = c.travelled;
    field.update();
    EXPECT_EQ(field.entry().plt, c.expected_plt);
    EXPECT_NEAR(field.entry().dte, c.expected_dte, kSwathEdgeCellFt);
  }
}

struct AdjustmentCase {
  const char* name;
  int on;
  PlanterConfig_SwathControl::CoveragePattern pattern;
  float variation;  // seeds
  float population;
  float previous_dte;
  float expected;  // adte - dte
};

TEST(SwathEdgeSearchTest, TheAdjustedDistanceLeadsStopsAndTrailsStarts) {
  // K = 2.5 ft x 40 % = 1 ft, delay 2 ft; 34,848 seeds per acre on 30-inch
  // rows are 0.5 ft apart.
  using Pattern = PlanterConfig_SwathControl;
  const std::vector<AdjustmentCase> cases = {
      {"on: stop ahead by K and the delay", 1, Pattern::COVERAGE_PATTERN_SINGLE_ROWS, 0.0f, 34848.0f, 204.7f, -3.0f},
      {"on, under-plant: and the seed variation", 1, Pattern::COVERAGE_PATTERN_UNDER_PLANT, 2.0f, 34848.0f, 204.7f,
       -4.0f},
      {"on, split: and half the variation", 1, Pattern::COVERAGE_PATTERN_SPLIT_50_50, 2.0f, 34848.0f, 204.7f, -3.5f},
      {"on, over-plant: no variation", 1, Pattern::COVERAGE_PATTERN_OVER_PLANT, 2.0f, 34848.0f, 204.7f, -3.0f},
      {"on, no population: no variation", 1, Pattern::COVERAGE_PATTERN_UNDER_PLANT, 2.0f, 0.0f, 204.7f, -3.0f},
      {"off: start after K and the delay", 0, Pattern::COVERAGE_PATTERN_UNDER_PLANT, 2.0f, 34848.0f, 204.7f, 3.0f},
      {"on at the edge since the last fix: none", 1, Pattern::COVERAGE_PATTERN_SINGLE_ROWS, 0.0f, 34848.0f, 0.0f, 0.0f},
  };
  for (const AdjustmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = swath_config(1);
    config.mutable_swath_control()->set_coverage_offset(40);
    config.mutable_swath_control()->set_coverage_pattern(c.pattern);
    config.mutable_swath_control()->set_stop_delay_variation(c.variation);
    // Standing on planted ground: on sections find their edge here, off
    // sections find ground to plant here.
    const bool on = c.on != 0;
    SwathOneSection field([on](double, double) { return on; }, config);
    swath_previous(field.entry(), c.on, c.previous_dte, c.previous_dte);
    field.entry().delay_ft = 2.0f;
    field.entry().population = c.population;
    field.update();
    EXPECT_EQ(field.entry().dte, 0.0f);
    EXPECT_NEAR(field.entry().adte - field.entry().dte, c.expected, 1e-4);
  }
}

TEST(SwathEdgeSearchTest, ABlindSectionCarriesItsMarginsAndSearchesNothing) {
  SwathOneSection field(swath_edge_planted_ahead);
  swath_previous(field.entry(), 1, 1.0f, 3.0f);
  field.entry().state.travelled = 2.0f;
  field.update();
  EXPECT_EQ(field.entry().processed, 1);
  EXPECT_EQ(field.entry().plt, 1);
  EXPECT_EQ(field.entry().dte, -1.0f);
  EXPECT_EQ(field.entry().adte, 1.0f);
}

// Sections 5 ft apart from east -10, each meeting planted ground at its
// own distance ahead; the coverage offset makes K = 2.5 ft x multiplier.
float swath_edge_multiplier(const std::vector<double>& edges) {
  PlanterConfig config = swath_config(static_cast<int>(edges.size()));
  config.mutable_swath_control()->set_coverage_offset(100);
  SwathDistanceState swath;
  swath.set_config(swath_config_ref(config));
  const double first_east = -10.0;
  swath.set_swath_map(swath_paint_map([&](double east, double north) {
    const long band = std::lround((east - first_east) / 5.0);
    if (band < 0 || band >= static_cast<long>(edges.size())) return false;
    return north >= edges[static_cast<std::size_t>(band)];
  }));
  PlanterLocationRecord record = swath_row_of_sections(static_cast<int>(edges.size()), first_east, 5.0);
  swath.update(record, 2, 0, 0);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const double expected = edges[i] > 100.0 ? kSwathNoEdgeFt : edges[i];
    EXPECT_NEAR(record.sections[i].dte, expected, kSwathEdgeCellFt) << "section " << i;
  }
  return (record.sections[0].dte - record.sections[0].adte) / 2.5f;
}

TEST(SwathEdgeSearchTest, AnEdgeSquareToTravelNeedsNoWidening) {
  EXPECT_NEAR(swath_edge_multiplier({50.0, 50.0, 50.0, 50.0, 50.0}), 1.0f, 1e-4);
}

TEST(SwathEdgeSearchTest, ASlantedEdgeWidensTheOffsetUpToFifteenDegrees) {
  // 28.4 ft further ahead over 5 ft across: 10 degrees, counted as 15.
  EXPECT_NEAR(swath_edge_multiplier({30.0, 58.4}), 3.8637f, 1e-3);
  // 45 degrees.
  EXPECT_NEAR(swath_edge_multiplier({30.0, 35.0, 40.0}), 1.4142f, 0.05);
}

TEST(SwathEdgeSearchTest, RunsMeetAtTheTurningSectionAndTheNearestRunCounts) {
  // Falling 60, 45, 30 then rising 30, 40, 41: the rising run shares the
  // 30 ft section and has the smaller end sum; 11 ft over 10 ft across.
  EXPECT_NEAR(swath_edge_multiplier({60.0, 45.0, 30.0, 40.0, 41.0}), 1.0f / std::sin(std::atan2(10.0f, 11.0f)), 0.05);
  // A gap ends a run: the single nearest section is a run of its own.
  EXPECT_NEAR(swath_edge_multiplier({60.0, 200.0, 30.0}), 1.0f, 1e-4);
}

struct UnsearchableCase {
  const char* name;
  float scale;
  float heading;
};

TEST(SwathEdgeSearchTest, EntriesWithoutAScaleOrHeadingFindNoEdge) {
  const std::vector<UnsearchableCase> cases = {
      {"scale 0", 0.0f, 0.0f},
      {"negative scale", -0.06f, 0.0f},
      {"scale not a number", std::nanf(""), 0.0f},
      {"infinite scale", INFINITY, 0.0f},
      {"heading not a number", swath_feet_per_pixel(), std::nanf("")},
      {"infinite heading", swath_feet_per_pixel(), INFINITY},
  };
  for (const UnsearchableCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = swath_config(1);
    config.mutable_swath_control()->set_coverage_pattern(PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT);
    // Planted everywhere: any search would find an edge at 0.
    SwathOneSection field([](double, double) { return true; }, config);
    field.entry().state.width = 10.0f;
    field.entry().state.scale = c.scale;
    field.entry().state.heading = c.heading;
    field.update();
    EXPECT_EQ(field.entry().dte, kSwathNoEdgeFt);
  }
}

}  // namespace
}  // namespace swath_edge_search_test
