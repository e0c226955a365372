// The population chart in the bottom strip: its slots and bars painted from
// the population block, their colours by deviation, the scale and its
// labels, the row-failure form, the band of swath or hybrid sections, the
// lockout message, the redraw of changed cells and the windows a touch
// opens.
#include <gtest/gtest.h>

#include <string>

#include "gui/dashboard/seeding_tiles/dashboard_population_chart.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "support/debug_log_lines.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_Population;
using veltrin::config::PlanterConfig_SwathControl;
using veltrin::config::PlanterConfig_VariableRate;

constexpr Pixel kGreenBar{0, 255, 0};
constexpr Pixel kYellowBar{255, 255, 0};
constexpr Pixel kRedBar{255, 0, 0};
constexpr Pixel kDimBar{64, 64, 64};
constexpr Pixel kWhite{255, 255, 255};
// Flag bit of a row that is planting. A row without it gets a bar of no height, whatever its
// population.
constexpr int kPlanting = 0x04;
// Used as the alert deviation. Bars are green up to one tolerance from the target, yellow up to
// two, and red beyond that.
constexpr int kTolerance = 1'000;

// A pixel of row i's bar near the chart's bottom (six rows, tall chart).
struct BarPoint {
  int x;
  int y;
};
BarPoint bar_point(const DashboardPopulationChart& chart, int i) {
  // Slot and chart rectangles are relative to the strip, so its corner is added. In the tall chart
  // y is 389 + 1 + 82 - 3 = 469, the third line from the bottom, which a bar covers once it is at
  // least 3 pixels high.
  const Rect& bar = chart.slot(i).bar;
  return {kStripRect.x + bar.x + bar.w / 2, kStripRect.y + chart.chart_rect().y + chart.chart_rect().h - 3};
}

// The tests edit population_, then call show() to place and paint the chart or refresh() to update
// it. Changes to the rows reach the chart only when the record is posted by one of these.
class PopulationChartTest : public StripTileTest {
 protected:
  void SetUp() override {
    StripTileTest::SetUp();
    population_.alert_deviation = kTolerance;
    // The planter's own target, used as centre in the specific rows mode when the first hybrid
    // target is 0.
    population_.set_point = 30'000;
    DisplayConfig display;
    // The zoom level sets how far the scale reaches beyond the targets. Level 1 widens it by two
    // tolerances; level 0 adds nothing, and equal targets then leave a scale without span.
    display.population_chart_zoom_level = 1;
    post_display(display);
  }

  // Rows 0..count-1 planting at `population` against `target`.
  void set_rows(int count, double population, float target = 30'000) {
    // Rows at or above the count keep what an earlier call wrote to them, but the chart goes by
    // row_count.
    population_.row_count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) set_row(i, population, target);
  }
  // The defaults describe a healthy planting row. Status 0 stands for no row at all, and status 7
  // together with flag 0x01 for a failed one.
  void set_row(int i, double population, float target = 30'000, int flags = kPlanting, int status = 1) {
    population_row_t& row = population_.row[static_cast<std::size_t>(i)];
    row.state = static_cast<uint8_t>(status);
    row.flags = static_cast<uint8_t>(flags);
    row.population = population;
    row.target = target;
  }
  void post_population() { post_record(GUI_DATA_IN_ROW_POPULATION, population_); }
  // Posts the rows, places the chart in the strip and paints it.
  int show() {
    post_population();
    return place_and_paint(chart_);
  }
  void refresh() {
    post_population();
    // This updates the chart's state but paints nothing. A test that reads pixels afterwards has
    // to call paint or show first.
    chart_.update(gui_data(), false);
  }

  population_status_t population_{};
  DashboardPopulationChart chart_;
};

// The first four checks run on a chart that has seen no data: no failed row is reported as -1, and
// the horizontal scale is 1 until a narrower strip changes it.
TEST_F(PopulationChartTest, IsTheDarkRedStripTileSixtyThree) {
  EXPECT_EQ(chart_.tile_id(), 63u);
  EXPECT_EQ(chart_.status(), 9);
  EXPECT_EQ(chart_.failed_row(), -1);
  EXPECT_DOUBLE_EQ(chart_.horizontal_scale(), 1.0);
  set_rows(6, 30'000);
  EXPECT_EQ(show(), 9);
  EXPECT_EQ(at(300, 465), kDarkRed);
  EXPECT_STREQ(chart_.box(0).text(), "Population");
  EXPECT_EQ(chart_.box(0).rect(), (Rect{5 + 213, 389 + 5, 120, 15}));
  EXPECT_TRUE(chart_.box(1).hidden());
  EXPECT_EQ(chart_.box(2).rect(), (Rect{5 + 1, 389 + 11, 40, 20}));
  EXPECT_EQ(chart_.box(7).rect(), (Rect{5 + 1, 389 + 41, 40, 16}));
  EXPECT_EQ(chart_.box(2).fg(), (RgbColor{1, 1, 1}));
}

// The chart is 504 pixels wide, so eight slots get 63 each. Six rows fill 6 * 63 = 378 pixels,
// three quarters of the chart, and slots 6 and 7 show the bare background.
TEST_F(PopulationChartTest, SixRowsGiveEightSlotsAndTheBarsFillTheLeftThreeQuarters) {
  set_rows(6, 30'000);
  show();
  EXPECT_EQ(chart_.row_count(), 6);
  EXPECT_EQ(chart_.slot_count(), 8);
  EXPECT_EQ(chart_.bar_width(), 37);
  EXPECT_EQ(chart_.chart_rect(), (Rect{41, 1, 504, 82}));
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const BarPoint p = bar_point(chart_, i);
    EXPECT_EQ(at(p.x, p.y), i < 6 ? kGreenBar : kDarkRed);
  }
  // Centre 30,000, one tolerance of margin on each side: the bar halfway.
  EXPECT_EQ(chart_.row_state(0).height, 41);
  // The chart ends at 1 + 82 = 83, and a bar grows upwards from there. Half of 82 is 41, so its
  // top is at 42: the pixel at 42 is green and the one at 40 is still background.
  EXPECT_EQ(chart_.row_state(0).top, 83 - 41);
  EXPECT_EQ(at(bar_point(chart_, 0).x, 389 + 42), kGreenBar);
  EXPECT_EQ(at(bar_point(chart_, 0).x, 389 + 40), kDarkRed);
  EXPECT_EQ(chart_.slot(5).cell.x + chart_.slot(5).cell.w, 41 + 378);
}

// The deviation is measured from the row's own target and its limits are inclusive: 1,000 above is
// still green and 2,000 above still yellow. Flag bit 6 keeps the same steps but picks the dark
// version of the colour.
TEST_F(PopulationChartTest, ABarTakesItsColourFromItsDeviationFromItsTarget) {
  struct Case {
    double population;
    int flags;
    int colour;
    Pixel pixel;
  };
  const Case cases[] = {
      {31'000, kPlanting, 19, kGreenBar},             // one tolerance above: green
      {32'000, kPlanting, 20, kYellowBar},            // exactly two above: yellow, not red
      {32'001, kPlanting, 21, kRedBar},               // beyond two: red
      {28'999, kPlanting, 20, kYellowBar},            // beyond one below
      {31'500, kPlanting | 0x40, 23, {191, 191, 0}},  // flag bit 6: the dark colours
      {30'000, kPlanting | 0x40, 22, {0, 64, 0}},
  };
  // Only row 2 changes between the cases, and its target stays the same, so the scale is equal for
  // all of them.
  set_rows(6, 30'000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.population);
    set_row(2, c.population, 30'000, c.flags);
    show();
    EXPECT_EQ(chart_.row_state(2).colour, c.colour);
    const BarPoint p = bar_point(chart_, 2);
    EXPECT_EQ(at(p.x, p.y), c.pixel);
    EXPECT_EQ(chart_.row_state(2).marker, -1);
  }
}

// The targets are 30,000 twice and 33,000 once. Counting each value once puts the centre at
// 31,500; counting the double would give 31,000. The populations from 25,000 to 45,000 have no
// influence on the scale.
TEST_F(PopulationChartTest, EqualTargetsCountOnceAndPopulationsDoNotMoveTheScale) {
  set_rows(3, 25'000);
  set_row(0, 25'000, 30'000);
  set_row(1, 40'000, 30'000);
  set_row(2, 45'000, 33'000);
  show();
  // Centre 31,500; the highest target lies 1,500 above it, widened by two
  // tolerances (zoom 1): 28,000 to 35,000.
  EXPECT_DOUBLE_EQ(chart_.scale().centre, 31'500);
  EXPECT_DOUBLE_EQ(chart_.scale().bottom, 28'000);
  EXPECT_DOUBLE_EQ(chart_.scale().top, 35'000);
  // The labels stand at three quarters, half and one quarter of the scale in thousands. From
  // 28,000 to 35,000 these are 33,250, 31,500 and 29,750; the two ties are printed with an even
  // last digit, as 33.2 and 29.8.
  EXPECT_STREQ(chart_.box(2).text(), "33.2");
  EXPECT_STREQ(chart_.box(3).text(), "31.5");
  EXPECT_STREQ(chart_.box(4).text(), "29.8");
  // Below the scale: no height, and a white marker under the bar.
  EXPECT_EQ(chart_.row_state(0).height, 0);
  EXPECT_EQ(chart_.row_state(0).marker, 1);
  const Rect& marker = chart_.slot(0).marker;
  EXPECT_EQ(at(kStripRect.x + marker.x + marker.w / 2, kStripRect.y + marker.y + 2), kWhite);
  // 45,000 lies above the top of 35,000, so the bar is cut at the full chart height of 82.
  EXPECT_EQ(chart_.row_state(2).height, 82);
}

// A hectare is about 2.471 acres, so the centre of 30,000 per acre reads 74.1 thousand. The outer
// labels lie one tolerance away: 31,000 gives 76.6 and 29,000 gives 71.7.
TEST_F(PopulationChartTest, MetricUnitsShowTheLabelsPerHectare) {
  post_units(1);
  set_rows(6, 30'000);
  show();
  EXPECT_STREQ(chart_.box(3).text(), "74.1");
  EXPECT_STREQ(chart_.box(2).text(), "76.6");
  EXPECT_STREQ(chart_.box(4).text(), "71.7");
}

TEST_F(PopulationChartTest, TheSpecificRowsModeCentresOnTheFirstHybridTarget) {
  PlanterConfig planter;
  planter.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS);
  post_planter(planter);
  set_rows(6, 30'000);
  // Only the first entry sets the centre; the 20,000 in the second place does not pull it down.
  population_.ranked_set_point = {34'000, 20'000, -1, -1};
  show();
  EXPECT_DOUBLE_EQ(chart_.scale().centre, 34'000);
  population_.ranked_set_point[0] = 0;
  refresh();
  EXPECT_DOUBLE_EQ(chart_.scale().centre, 30'000) << "the planter target";
}

// In each case the bottom and the top of the scale coincide, or twice the target is 0, so a height
// cannot be computed as a share of the span. The bars then get height 0 with their top on the
// chart's lower edge at 83.
TEST_F(PopulationChartTest, AScaleWithoutSpanOrATargetOfZeroGivesBarsOfNoHeight) {
  struct Case {
    const char* what;
    int zoom;
    float target;
    int fail_count;
  };
  const Case cases[] = {
      {"every row at its target with zoom 0", 0, 30'000, 0},
      {"no row with a target, zoom 0", 0, 0, 0},
      {"the row-failure form around a target of 0", 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayConfig display;
    display.population_chart_zoom_level = static_cast<int8_t>(c.zoom);
    post_display(display);
    set_rows(6, 30'000, c.target);
    // Two candidates with no muted or settling rows switch on the row-failure form, which is why
    // the background of the third case is yellow.
    population_.fail_candidate_rows = static_cast<int8_t>(c.fail_count);
    show();
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(chart_.row_state(i).height, 0);
      EXPECT_EQ(chart_.row_state(i).top, 83);
      // There is no marker either, unlike a row whose population really lies below the scale.
      EXPECT_EQ(chart_.row_state(i).marker, -1);
    }
    const BarPoint p = bar_point(chart_, 1);
    EXPECT_EQ(at(p.x, p.y - 20), (c.fail_count > 0 ? Pixel{255, 255, 0} : kDarkRed));
  }
}

TEST_F(PopulationChartTest, TheRowFailureFormIsYellowWithDarkGreyBarsOnAScaleFromZeroToTwiceTheTarget) {
  set_rows(6, 30'000);
  population_.fail_candidate_rows = 1;
  population_.muted_rows = 1;
  population_.settling_rows = 1;
  EXPECT_EQ(show(), 4);
  EXPECT_TRUE(chart_.row_failure_form());
  EXPECT_EQ(at(300, 465), (Pixel{255, 255, 0}));
  EXPECT_TRUE(chart_.box(0).hidden());
  EXPECT_FALSE(chart_.box(1).hidden());
  EXPECT_STREQ(chart_.box(1).text(), "Row Failures");
  EXPECT_EQ(chart_.box(2).fg(), RgbColor{});
  // Twice the target of 30,000 is 60,000, so the target sits in the middle and the labels at three
  // quarters and one quarter read 45.0 and 15.0.
  EXPECT_DOUBLE_EQ(chart_.scale().bottom, 0);
  EXPECT_DOUBLE_EQ(chart_.scale().top, 60'000);
  EXPECT_STREQ(chart_.box(2).text(), "45.0");
  EXPECT_STREQ(chart_.box(4).text(), "15.0");
  EXPECT_EQ(chart_.row_state(0).colour, 4);
  EXPECT_TRUE(chart_.row_state(0).dim);
  const BarPoint p = bar_point(chart_, 0);
  EXPECT_EQ(at(p.x, p.y), kDimBar);

  // As many excused as failed, or no planting data: the normal form.
  population_.settling_rows = 2;
  // One candidate, one muted and one settling row gave the row-failure form; a second settling row
  // is enough to end it. The status and the label colour must go back together with the form.
  refresh();
  EXPECT_FALSE(chart_.row_failure_form());
  EXPECT_EQ(chart_.status(), 9);
  EXPECT_EQ(chart_.box(2).fg(), (RgbColor{1, 1, 1}));
  population_.settling_rows = 0;
  post_planting_data_state(1);
  refresh();
  EXPECT_FALSE(chart_.row_failure_form());
  EXPECT_EQ(chart_.row_state(0).height, 0) << "no planting data";
  post_planting_data_state(2);
  refresh();
  // The counters were not touched in between, so the form returns as soon as planting data is
  // there again.
  EXPECT_TRUE(chart_.row_failure_form());
}

TEST_F(PopulationChartTest, BarsUnderTheHeaderStopTwentyPixelsBelowTheTopEdge) {
  // 70,000 is above the scale's top of 60,000, so each bar wants the full height and only the
  // header limits it.
  set_rows(6, 70'000);
  population_.fail_candidate_rows = 1;
  show();
  // Cells 2, 3 and 4 reach past x 212 and begin at or before x 333.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const bool under = i >= 2 && i <= 4;
    // Cells are 63 wide from x 41. Cell 1 ends at 167, before the header; cells 2 to 4 cover 167
    // to 356 and are cut; cell 5 begins at 356, beyond it. A cut bar runs from 20 to 83, which is
    // 63 pixels, instead of 82.
    EXPECT_EQ(chart_.row_state(i).top, under ? 20 : 1);
    EXPECT_EQ(chart_.row_state(i).height, under ? 63 : 82);
  }
  // Out of the row-failure form only blinking rows are cut.
  population_.fail_candidate_rows = 0;
  set_row(1, 70'000, 30'000, kPlanting | 0x08);
  set_row(3, 70'000, 30'000, kPlanting | 0x08);
  refresh();
  // Row 2 lies under the header as well but does not blink, so it keeps the full height outside
  // the row-failure form.
  EXPECT_EQ(chart_.row_state(2).top, 1);
  EXPECT_EQ(chart_.row_state(1).top, 1) << "not under the header";
  EXPECT_EQ(chart_.row_state(1).colour, 0) << "blinking rows are outlined";
  EXPECT_EQ(chart_.row_state(3).top, 20);
  EXPECT_EQ(chart_.row_state(3).colour, 0);
  EXPECT_TRUE(chart_.row_state(3).highlight);
}

// Each of rows 1 to 4 has a different reason for having no ordinary bar, while rows 0 and 5 stay
// normal for comparison.
TEST_F(PopulationChartTest, AFailedRowIsHighlightedRedAndRowsWithoutABarAreLeftOut) {
  set_rows(6, 30'000);
  set_row(1, 30'000, 30'000, kPlanting | 0x01, 7);  // failed
  set_row(2, 30'000, 30'000, kPlanting | 0x02);     // excused: outlined
  set_row(3, 30'000, 30'000, 0);                    // not planting: no bar
  set_row(4, 30'000, 30'000, kPlanting, 0);         // no row
  show();
  EXPECT_EQ(chart_.failed_row(), 1);
  EXPECT_TRUE(chart_.one_failed_row());
  EXPECT_TRUE(chart_.row_state(1).highlight);
  EXPECT_EQ(chart_.row_state(1).colour, 0);
  // The failed row has no bar although its population is on target; the highlight of its whole
  // cell takes the bar's place.
  EXPECT_EQ(chart_.row_state(1).height, 0);
  const Rect& cell = chart_.slot(1).cell;
  EXPECT_EQ(at(kStripRect.x + cell.x + 3, kStripRect.y + cell.y + 5), kRedBar);
  EXPECT_EQ(chart_.row_state(2).colour, 0);
  // A row that is not planting still has its colour worked out from the deviation and just lacks
  // height. A row with status 0 gets the colour -1 and is not drawn.
  EXPECT_EQ(chart_.row_state(3).colour, 19);
  EXPECT_EQ(chart_.row_state(3).height, 0);
  EXPECT_EQ(chart_.row_state(4).colour, -1);
  EXPECT_EQ(at(bar_point(chart_, 4).x, bar_point(chart_, 4).y), kDarkRed);
  // The failed row's number, black over its cell.
  bool black = false;
  // The exact shape of the digits depends on the font, so the search only asks for one fully black
  // pixel inside the cell and stops at the first.
  for (int y = kStripRect.y + 20; y < kStripRect.y + 80 && !black; ++y) {
    for (int x = kStripRect.x + cell.x; x < kStripRect.x + cell.x + cell.w && !black; ++x) black = at(x, y) == Pixel{};
  }
  EXPECT_TRUE(black);

  set_row(5, 30'000, 30'000, kPlanting | 0x01, 7);
  refresh();
  // failed_row() keeps the lowest index, 1, when row 5 fails too. one_failed_row() tells the
  // caller that this index no longer stands for the only failure.
  EXPECT_EQ(chart_.failed_row(), 1) << "the first of several";
  EXPECT_FALSE(chart_.one_failed_row());
}

// The band needs several records together: the section count, the control style and the row map in
// the configuration, the feature bit of the row drives, and planting data. The section status then
// decides the colours.
TEST_F(PopulationChartTest, ASectionBandUnderTheBarsShowsTheSwathSections) {
  PlanterConfig planter;
  planter.mutable_swath_control()->set_section_count(2);
  planter.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  // Rows 0 to 2 belong to section 0 and rows 3 to 5 to section 1. Three cells of 63 make each band
  // 189 wide: 41 to 230 and 230 to 419.
  for (const int section : {0, 0, 0, 1, 1, 1}) planter.mutable_swath_control()->add_row_swath_section(section);
  post_planter(planter);
  system_info_data info{};
  info.feature_status[2] = 0x01;  // the row drives are configured
  post_system_info(info);
  SwathSectionStatus swath{};
  // Only section 0 is filled in. Section 1 keeps zeros, counts as off and gets the yellow colour
  // 20.
  swath.swath_sections[0] = {1, 1, 1, 0};
  post_record(GUI_DATA_IN_DRIVE_CONTROL_STATUS, swath);
  set_rows(6, 30'000);
  show();
  EXPECT_TRUE(chart_.section_band_shown());
  // The band takes its room from the chart, whose height drops from 82 to 64. The scale labels
  // change from the set starting at box 2 to the one starting at box 5.
  EXPECT_EQ(chart_.chart_rect(), (Rect{41, 1, 504, 64}));
  EXPECT_TRUE(chart_.box(2).hidden());
  EXPECT_FALSE(chart_.box(5).hidden());
  EXPECT_EQ(chart_.band(0), (PopulationChartBand{{41, 68, 189, 14}, 19}));
  EXPECT_EQ(chart_.band(1), (PopulationChartBand{{230, 68, 189, 14}, 20}));
  EXPECT_EQ(chart_.band(2).colour, -1);
  EXPECT_EQ(at(5 + 41 + 90, 389 + 75), kGreenBar);
  EXPECT_EQ(at(5 + 230 + 90, 389 + 75), kYellowBar);
  // The short chart: a bar halfway reaches 32 pixels up from y 65.
  EXPECT_EQ(chart_.row_state(0).height, 32);

  // No planting data: the tall chart again.
  post_planting_data_state(1);
  refresh();
  EXPECT_FALSE(chart_.section_band_shown());
  EXPECT_FALSE(chart_.box(2).hidden());
  EXPECT_TRUE(chart_.box(5).hidden());
}

// Section control turning a section's rows off commands it off while its
// controller still controls it.
TEST_F(PopulationChartTest, TheBandShowsASectionOnOnlyWhileItIsControlledAndCommandedOn) {
  PlanterConfig planter;
  planter.mutable_swath_control()->set_section_count(1);
  planter.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  for (int row = 0; row < 6; ++row) planter.mutable_swath_control()->add_row_swath_section(0);
  post_planter(planter);
  system_info_data info{};
  info.feature_status[2] = 0x01;  // the row drives are configured
  post_system_info(info);
  set_rows(6, 30'000);
  show();
  struct Case {
    SwathSectionFlags flags;  // commanded, controlled count, planting
    int colour;
  };
  // A section is on when it is commanded on and its controlled count is not 0. The last case shows
  // that a count of 2 is as good as 1 and that the planting field does not matter.
  const Case cases[] = {{{1, 1, 1, 0}, 19}, {{0, 1, 1, 0}, 20}, {{1, 0, 1, 0}, 20}, {{1, 2, 0, 0}, 19}};
  for (const Case& c : cases) {
    SwathSectionStatus swath{};
    swath.swath_sections[0] = c.flags;
    post_record(GUI_DATA_IN_DRIVE_CONTROL_STATUS, swath);
    refresh();
    EXPECT_EQ(chart_.band(0).colour, c.colour) << int{c.flags.flag_b} << int{c.flags.active_count};
  }
}

TEST_F(PopulationChartTest, OnHybridDrivesTheBandShowsWhichHybridEachSectionPlants) {
  PlanterConfig planter;
  planter.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  // Each of the eight rows is a section of its own, so each band is one cell wide and shows the
  // state of one drive.
  for (int section = 0; section < 8; ++section) planter.mutable_swath_control()->add_row_swath_section(section);
  post_planter(planter);
  struct Drive {
    double a;
    double b;
    float hybrid_a;
    float hybrid_b;
    int code;
  };
  const Drive drives[] = {
      {1, 0, 5, 0, 27},  // hybrid A planting
      {0, 1, 0, 5, 28},  // hybrid B planting
      {1, 0, 0, 0, 29},  // hybrid A at zero rate
      {0, 1, 0, 0, 30},  // hybrid B at zero rate
      {1, 1, 1, 1, 3},   // both: no hybrid
      {1, 1, 0, 2, 28},  // both driven, B's value decides
      {0, 0, 3, 0, 27}, {0, 0, 0, 0, 3},
  };
  // In these cases the reported targets decide first: if just one hybrid has a target, that hybrid
  // is shown, even with both tanks driven or none. If neither has one, the driven tank gives the
  // zero-rate code. Two targets, or no target and no drive, give 3.
  vr_drive_state_t record{};
  for (std::size_t s = 0; s < std::size(drives); ++s) {
    record.drive[s].tank[0].rate = drives[s].a;
    record.drive[s].tank[1].rate = drives[s].b;
    record.drive[s].tank[0].reported_target = drives[s].hybrid_a;
    record.drive[s].tank[1].reported_target = drives[s].hybrid_b;
  }
  post_record(GUI_DATA_IN_MANUAL_RATE, record);
  set_rows(8, 30'000);
  show();
  // The chart keeps its tall form here, although the bands have colours and are painted below the
  // bars.
  EXPECT_FALSE(chart_.section_band_shown());
  for (std::size_t s = 0; s < std::size(drives); ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(chart_.band(static_cast<int>(s)).colour, drives[s].code);
  }
  EXPECT_EQ(at(5 + 41 + 30, 389 + 75), (Pixel{225, 108, 10}));
  EXPECT_EQ(at(5 + 41 + 63 + 30, 389 + 75), (Pixel{0, 112, 192}));

  // In the single-hybrid mode the swath sections' states decide.
  planter.mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  post_planter(planter);
  refresh();
  // No section status was posted in this test, so section 0 counts as off and gets colour 20.
  EXPECT_EQ(chart_.band(0).colour, 20);
}

TEST_F(PopulationChartTest, AMotorSafetyLockoutReplacesTheChartWithItsMessage) {
  set_rows(6, 30'000);
  vr_drive_state_t drives{};
  drives.report_flags = kVrMotorLockout;
  post_record(GUI_DATA_IN_MANUAL_RATE, drives);
  show();
  EXPECT_TRUE(chart_.lockout());
  EXPECT_EQ(at(bar_point(chart_, 0).x, bar_point(chart_, 0).y), kDarkRed);
  // The message is found by counting pixels in its area that differ from a plain background pixel
  // further down, so the test does not depend on the font.
  EXPECT_GT(surface_.count_changed({5, 389 + 25, 546, 35}, surface_.raw(100, 389 + 80), true), 0) << "the message";
  drives.report_flags = 0;
  post_record(GUI_DATA_IN_MANUAL_RATE, drives);
  chart_.update(gui_data(), false);
  // The lockout ends with the update, but the bars come back on the surface only when the chart is
  // painted again.
  paint(chart_);
  EXPECT_FALSE(chart_.lockout());
  EXPECT_EQ(at(bar_point(chart_, 0).x, bar_point(chart_, 0).y), kGreenBar);
}

TEST_F(PopulationChartTest, InTheNarrowStripTheChartIsScaledToItsWidth) {
  set_rows(6, 30'000);
  post_population();
  place_and_paint(chart_, kTestStandStripLayout);
  EXPECT_EQ(chart_.rect(), (Rect{87, 389, 464, 84}));
  // The label column of 41 pixels keeps its width and only the rest is scaled: 464 - 41 = 423
  // against 546 - 41 = 505. A bar edge at 370 therefore moves to 41 + 329 * 0.8376, about 316.
  EXPECT_NEAR(chart_.horizontal_scale(), 423.0 / 505.0, 1e-12);
  // Row 5's bar (370 .. 407 in the full strip) is painted at 316 .. 347.
  EXPECT_EQ(at(87 + 330, 465), kGreenBar);
  EXPECT_EQ(at(87 + 390, 465), kDarkRed);
}

TEST_F(PopulationChartTest, OutsideTheBottomStripOnlyTheBodyIsPainted) {
  set_rows(6, 30'000);
  post_population();
  const DashboardCell cell = dashboard_cell(kSixTileStripLayout, 0);
  const Rect inner = tile_rect_of_cell(cell.rect);
  chart_.place(0, nullptr, gui_data(), cell.size_class, inner);
  chart_.update(gui_data(), true);
  // The surface is filled with another colour first, so that the tile has to paint the whole area
  // itself.
  surface_.fill(kBlue);
  EXPECT_EQ(chart_.draw(0, cell.size_class, inner, surface_.cr()), 9);
  // The reference is the tile's own corner pixel. A count of 0 means that the area has one uniform
  // colour, without bars, labels or title.
  EXPECT_EQ(surface_.count_changed(inner, surface_.raw(inner.x, inner.y), true), 0);
}

TEST_F(PopulationChartTest, TheSidedressModeDisablesTheChart) {
  post_system_mode(2);
  set_rows(6, 30'000);
  show();
  EXPECT_FALSE(chart_.enabled());
  post_system_mode(0);
  // The mode is read at each update, so the chart is enabled again without being placed anew.
  chart_.update(gui_data(), false);
  EXPECT_TRUE(chart_.enabled());
}

TEST_F(PopulationChartTest, TheRowFailureCountersGoToTheDebugLogWhenAsked) {
  set_rows(6, 30'000);
  population_.fail_candidate_rows = 2;
  population_.muted_rows = 1;
  post_population();
  // Lines logged earlier are thrown away here, so the check after the first update sees only what
  // that update wrote.
  take_log_lines();
  chart_.update(gui_data(), false);
  EXPECT_TRUE(take_log_lines().empty());
  opt::d_population = 1;
  chart_.update(gui_data(), false);
  // The option is global. It is switched off before the result is checked, so it does not stay on
  // for the tests that follow.
  opt::d_population = 0;
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"PopDUV   2   1   0  1\n"}));
}

class PopulationChartRedrawTest : public PopulationChartTest {
 protected:
  void SetUp() override {
    PopulationChartTest::SetUp();
    // Without a display the test is skipped from here on and no probe is made. TearDown still
    // runs, and resetting the empty pointer there does nothing.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    probe_ = std::make_unique<RedrawProbe>();
  }
  void TearDown() override {
    // The probe has to go before the base fixture is torn down, in the reverse order of its
    // creation.
    probe_.reset();
    PopulationChartTest::TearDown();
  }
  std::unique_ptr<RedrawProbe> probe_;
};

TEST_F(PopulationChartRedrawTest, OnlyTheCellsOfChangedRowsAreQueued) {
  set_rows(6, 30'000);
  post_population();
  // The chart is placed with the probe's widget, because redraws are queued on the widget it was
  // given.
  place_and_paint(chart_, kSixTileStripLayout, probe_->widget());
  EXPECT_EQ(probe_->take_area(), (Rect{0, 384, 558, 96})) << "the whole tile with its frame";
  chart_.update(gui_data(), false);
  // Taking the area clears it, so the empty rectangle shows that an update without new data queues
  // nothing.
  EXPECT_EQ(probe_->take_area(), Rect{}) << "nothing changed";
  set_row(2, 31'000);
  refresh();
  // Row 2's cell starts at 41 + 2 * 63 = 167 and is 63 wide. 31,000 is still within tolerance, so
  // the colour stays green and the new bar height alone triggers the redraw.
  EXPECT_EQ(probe_->take_area(), (Rect{5 + 167, 389 + 1, 63, 82}));
  // A new row count moves every slot: the whole tile.
  set_rows(7, 30'000);
  refresh();
  EXPECT_EQ(probe_->take_area(), (Rect{0, 384, 558, 96}));
}

class PopulationChartWindowTest : public WindowTileTest {};

TEST_F(PopulationChartWindowTest, ATouchOpensThePopulationDetailsOrTheFailedRow) {
  DashboardPopulationChart chart;
  population_status_t population{};
  population.row_count = 6;
  for (auto& row : population.row) row.state = 1;
  post_record(GUI_DATA_IN_ROW_POPULATION, population);
  // The chart is not placed in this test. A release works from what the last update read, so the
  // update has to come before it.
  chart.update(gui_data(), true);
  GdkEventButton event = button_event_at(100, 420);
  chart.release(0, nullptr, &event);
  EXPECT_EQ(opened(), (WindowEntry{kLevel2PopulationWindow, 0, 0, -1}));

  population.row[3].state = 7;
  population.row[3].flags = 0x01;
  population.row[4].state = 7;
  population.row[4].flags = 0x01;
  post_record(GUI_DATA_IN_ROW_POPULATION, population);
  // Without this update the release would still act on the six healthy rows read before.
  chart.update(gui_data(), false);
  chart.release(0, nullptr, &event);
  // Rows 3 and 4 have both failed, and the window gets the index of the first, counted from 0.
  EXPECT_EQ(opened(), (WindowEntry{kRowDetailsWindow, 3, 0, -1}));
}

}  // namespace
}  // namespace Gui::test
