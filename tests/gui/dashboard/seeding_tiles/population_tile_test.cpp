// The population tile placed through its dashboard cells: thousands of
// seeds per acre or hectare capped at "1000", one column per hybrid in use
// with its target, the bar of twice the tolerance each side of the target
// with its planter and row markers, the lowest and highest rows, the
// reason the planter does not plant alternating with "Not Planting", the
// title's turn-compensation and dusty-conditions warnings, its status
// colours and the screens its releases open.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/dashboard/seeding_tiles/dashboard_population.h"
#include "gui/dashboard/seeding_tiles/seeding_tile_fixture.h"
#include "options/options.h"
#include "support/scoped_option.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;

// Marks an unused slot of ranked_set_point. It is negative because a target of 0 still counts as a
// hybrid in use: {0, 0, kNoHybrid, kNoHybrid} is two hybrids, not none.
constexpr double kNoHybrid = -1.0;

// A planting planter at `population` seeds per acre against `target`, one
// hybrid (slot 0) at the same figures, a tolerance of 1000, no rows.
population_status_t planting(int status, double population, double target) {
  // Value initialisation zeroes what is not set below, so row_count starts at 0 and add_row fills
  // the record from its first row.
  population_status_t record{};
  record.state = static_cast<uint8_t>(status);
  record.average_population = population;
  record.set_point = target;
  // The deviation is derived here once. A test that changes average_deviation later moves the
  // planter's marker without touching the population text, as the two are separate fields of the
  // record.
  record.average_deviation = population - target;
  // The bar reaches twice this figure each side of the target, so with a target of 32,000 it runs
  // from 30,000 to 34,000. The marker positions expected further down rest on this range.
  record.alert_deviation = 1000.0;
  record.system_planting = 1;
  record.ranked_set_point = {target, kNoHybrid, kNoHybrid, kNoHybrid};
  record.ranked_average = {population, 0, 0, 0};
  return record;
}

// The planter stands: status 0, not planting, a target of 32,000.
population_status_t standing() {
  population_status_t record = planting(0, 0.0, 32000.0);
  record.system_planting = 0;
  return record;
}

// Appends a row at row_count and then raises the count, so the caller must stay within the
// record's row array. Indices start at 0 while the tile's labels start at 1: the third row added
// has index 2 and shows as "Low 3". State 0 means there is no row at that place, though it still
// takes up an index.
void add_row(population_status_t* record, int32_t state, double population, float target, uint8_t flags = 0) {
  population_row_t& row = record->row[static_cast<std::size_t>(record->row_count++)];
  row.state = static_cast<uint8_t>(state);
  row.population = population;
  row.target = target;
  row.flags = flags;
}

class PopulationTileTest : public SeedingTileTest {
 protected:
  // Tests call this again after changing their copy of the record; the tile shows the change only
  // after its next update.
  void post_population(const population_status_t& record) { post_live(GUI_DATA_IN_ROW_POPULATION, record); }
  // Refreshes the tile as a notification of the model would.
  void refresh(DashboardPopulation& tile) { tile.update(gui_data(), false); }
};

// Units 0 are seeds per acre and 1 seeds per hectare, with about 2.471 acres to the hectare:
// 34,500 becomes 85,251 and shows as "85.3". From 100 thousand up the decimal goes, as 300,000 per
// acre shows "741". The cap applies after the conversion, so 500,000 per acre, some 1,235,000 per
// hectare, shows "1000".
TEST_F(PopulationTileTest, PopulationsShowInThousandsCappedAtOneThousand) {
  struct Case {
    int units;
    double population;
    const char* text;
  };
  const Case cases[] = {
      {0, 34500.0, "34.5"},     {1, 34500.0, "85.3"},     {0, 100000.0, "100"},   {0, 99940.0, "99.9"},
      {0, 1'000'000.0, "1000"}, {0, 1'200'000.0, "1000"}, {1, 500'000.0, "1000"}, {1, 300'000.0, "741"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.population << " in units " << c.units);
    post_units(c.units);
    population_status_t record = planting(1, c.population, 32000.0);
    // With no slot in use the first column falls back to average_population, so the text checked
    // is the planter's own figure and not a hybrid's.
    record.ranked_set_point = {kNoHybrid, kNoHybrid, kNoHybrid, kNoHybrid};  // the planter's figure
    post_population(record);
    DashboardPopulation tile(clock_);
    place(tile, kLargeCell);
    EXPECT_EQ(text_of(tile.box(1)), c.text);
    EXPECT_EQ(suffix_of(tile.box(1)), "");
  }
}

// The column count is the last used slot plus one, not the number of used slots: {32000, none,
// 28000, none} gives three columns, and a target in the fourth slot alone gives four. With no slot
// in use one column remains for the planter's average.
TEST_F(PopulationTileTest, EachHybridInUseHasAColumnWithItsTarget) {
  struct Case {
    std::array<double, 4> targets;
    int count;
    const char* first;
    Rect first_rect;
    int font;
  };
  const Case cases[] = {
      {{32000, kNoHybrid, kNoHybrid, kNoHybrid}, 1, "30.0", {5, 33, 184, 51}, 45},
      {{32000, 28000, kNoHybrid, kNoHybrid}, 2, "30.0", {10, 33, 82, 51}, 45},
      {{32000, kNoHybrid, 28000, kNoHybrid}, 3, "30.0", {10, 33, 51, 51}, 28},
      {{kNoHybrid, kNoHybrid, kNoHybrid, 28000}, 4, "30.0", {9, 33, 40, 51}, 26},
      {{kNoHybrid, kNoHybrid, kNoHybrid, kNoHybrid}, 1, "31.2", {5, 33, 184, 51}, 45},  // the planter's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    population_status_t record = planting(1, 31200.0, 32000.0);
    record.ranked_set_point = c.targets;
    // These averages differ from each other and from the planter's 31,200, so the text tells where
    // the figure came from: "30.0" is slot 0, "31.2" the planter.
    record.ranked_average = {30000, 31000, 32000, 33000};
    post_population(record);
    DashboardPopulation tile(clock_);
    place(tile, kLargeCell);
    EXPECT_EQ(tile.hybrid_count(), c.count);
    EXPECT_EQ(text_of(tile.box(1)), c.first);
    EXPECT_EQ(tile.box(1).rect(), c.first_rect);
    EXPECT_EQ(tile.box(1).font_size(), c.font);
    // Boxes 1 to 4 hold the populations of the columns and boxes 6 to 9 their targets, so column n
    // has its target in box 5 + n. Box 5 shows just where there is more than one column.
    EXPECT_EQ(tile.box(5).is_visible(), c.count > 1);
    EXPECT_GT(tile.box(c.count).rect().w, 0);
    // A column past the count is given no width. With four columns box 5 comes next, which is not
    // a population column, hence the guard.
    if (c.count < 4) {
      EXPECT_EQ(tile.box(c.count + 1).rect().w, 0);
    }
    // In the cases with several columns the last used slot has a target of 28,000, so the last
    // target box must read "28.0". A single column has no target box, since its target stands on
    // the bar instead.
    if (c.count > 1) {
      EXPECT_GT(tile.box(5 + c.count).rect().w, 0);
      EXPECT_EQ(text_of(tile.box(5 + c.count)), "28.0");
    } else {
      EXPECT_EQ(tile.box(6).rect().w, 0);
    }
    // The lowest row's name has two boxes: 16 under a single column and 17 below the targets of
    // several. Just one of them may be visible, or the name would stand twice.
    EXPECT_EQ(tile.box(16).is_visible(), c.count == 1);
    EXPECT_EQ(tile.box(17).is_visible(), c.count > 1);
  }
}

TEST_F(PopulationTileTest, TheColumnsFollowTheCellsSizeClass) {
  population_status_t record = planting(1, 31200.0, 32000.0);
  // The zero in the third slot is a hybrid in use, so three columns are laid out here and box 8
  // holds the third one's target.
  record.ranked_set_point = {32000, 30000, 0, kNoHybrid};
  post_population(record);
  DashboardPopulation tall(clock_);
  place(tall, kTallCell);
  // The expected rectangles are written as the cell's origin plus the place within the tile, here
  // 397 and 5 for the tall cell, so a moved cell changes just the first terms.
  EXPECT_EQ(tall.box(2).rect(), (Rect{397 + 56, 5 + 24, 42, 40}));
  EXPECT_EQ(tall.box(8).rect(), (Rect{397 + 103, 5 + 74, 51, 13}));
  EXPECT_EQ(tall.box(2).font_size(), 28);
  DashboardPopulation six(clock_);
  place(six, kSixCell);
  EXPECT_EQ(six.box(7).rect(), (Rect{5 + 61, 5 + 74, 62, 13}));
  EXPECT_EQ(six.box(7).font_size(), 14);
  // A new placement in another class places the columns again.
  place(six, kTallCell);
  // The same tile moves from one class to another with an unchanged hybrid count, so the placement
  // itself must lay out the columns; waiting for the count to change would leave the old
  // rectangles.
  EXPECT_EQ(six.box(2).rect(), tall.box(2).rect());
}

TEST_F(PopulationTileTest, OneHybridShowsItsTargetOnTheBarsMiddleTick) {
  population_status_t record = planting(1, 32000.0, 32000.0);
  // The tolerance used is the larger of the record's and 500, and the bar reaches twice that: 2 *
  // 500 = 1,000 each side, from 31,000 to 33,000. The outer ticks lie one tolerance from the
  // target, at 31,500 and 32,500.
  record.alert_deviation = 300.0;  // less than 500: the bar still spans 2,000 each side
  post_population(record);
  DashboardPopulation tile(clock_);
  place(tile, kLargeCell);
  EXPECT_TRUE(tile.ticks_shown());
  EXPECT_DOUBLE_EQ(tile.bar_low(), 31000.0);
  EXPECT_DOUBLE_EQ(tile.bar_high(), 33000.0);
  EXPECT_EQ(text_of(tile.box(11)), "31.5");
  EXPECT_EQ(text_of(tile.box(12)), "32.0");
  EXPECT_EQ(text_of(tile.box(13)), "32.5");

  // In metric units the least half range is 500 seeds per hectare.
  post_units(1);
  // 500 seeds per hectare are 202.34 per acre, which is above this 100 and so sets the range. The
  // bar limits stay in seeds per acre while the ticks are converted: 32,000 is 79,074 per hectare,
  // shown as 79.1, and 500 either side gives 78.6 and 79.6.
  record.alert_deviation = 100.0;
  post_population(record);
  refresh(tile);
  EXPECT_NEAR(tile.bar_low(), 32000.0 - 2 * 202.342819, 1e-3);
  EXPECT_EQ(text_of(tile.box(11)), "78.6");
  EXPECT_EQ(text_of(tile.box(12)), "79.1");
  EXPECT_EQ(text_of(tile.box(13)), "79.6");
  post_units(0);

  struct Case {
    const char* what;
    std::function<void(population_status_t&)> change;
  };
  // Each of these changes alone must take the ticks away. The tile is reused from the checks
  // above, so it has to clear texts it has already shown, not merely leave them unset.
  const Case hidden[] = {
      {"two hybrids", [](population_status_t& r) { r.ranked_set_point[1] = 30000; }},
      {"no target", [](population_status_t& r) { r.set_point = 0; }},
      {"no figure", [](population_status_t& r) { r.state = 0; }},
      {"hidden", [](population_status_t& r) { r.state = 13; }},
  };
  for (const Case& c : hidden) {
    SCOPED_TRACE(c.what);
    population_status_t changed = planting(1, 32000.0, 32000.0);
    c.change(changed);
    post_population(changed);
    refresh(tile);
    EXPECT_FALSE(tile.ticks_shown());
    EXPECT_EQ(text_of(tile.box(12)), "");
  }
  // A valid record is posted again first, so that the replay state is the one thing left that can
  // hide the ticks.
  post_population(planting(1, 32000.0, 32000.0));
  post_planting_data_state(kReplayNothingRecorded);
  refresh(tile);
  EXPECT_FALSE(tile.ticks_shown());
}

TEST_F(PopulationTileTest, WithoutAFigureTheFirstColumnShowsDashesOrZeroWhenNotPlanting) {
  struct Case {
    int status;
    uint8_t planting;
    int32_t data_state;
    const char* text;
  };
  // A planter that does not plant has a true rate of zero and shows "0.0", even where nothing was
  // recorded. While planting, a missing figure is unknown and shows dashes. Status 13 gives dashes
  // although the planter stands, so it is decided before the zero.
  const Case cases[] = {
      {0, 1, kReplayRecordFound, "--"},     {0, 0, kReplayRecordFound, "0.0"},     {13, 0, kReplayRecordFound, "--"},
      {1, 1, kReplayNothingRecorded, "--"}, {0, 0, kReplayNothingRecorded, "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << int{c.planting} << " " << c.data_state);
    // A population of 31,000 is posted in each case, so dashes or a zero show that the tile
    // disregards the figure and not that none was there.
    population_status_t record = planting(c.status, 31000.0, 32000.0);
    record.system_planting = c.planting;
    post_population(record);
    post_planting_data_state(c.data_state);
    DashboardPopulation tile(clock_);
    place(tile, kSixCell);
    EXPECT_EQ(text_of(tile.box(1)), c.text);
    EXPECT_EQ(tile.hybrid_count(), 1);
  }
}

// The inputs of the message line, with everything that stops a reason off.
struct Standstill {
  // The switch is on by default. An off switch counts as a reason only together with an active
  // in-cab module, so the cases set both.
  uint32_t master_switch = kCabSwitchOn;
  uint8_t incab = PERIPH_INACTIVE;
  // With the omap option on, this state is read in place of incab; an active incab alone then does
  // not make the master switch count.
  uint8_t omap_incab = PERIPH_INACTIVE;
  bool lifted = false;
  double target = 32000.0;
  uint8_t drive_feature = 0;
  uint8_t lnm1 = PERIPH_INACTIVE;
  int8_t drives_present = 0;
  double row_rate = 0.0;
  double serial_rate = 0.0;
  int32_t swath_sections = 0;
  bool clutches = false;
  bool electric = false;
  uint8_t system_mode = 0;
  int omap = 0;
};

class PopulationMessageTest : public PopulationTileTest {
 protected:
  void SetUp() override {
    PopulationTileTest::SetUp();
    clock_.set_monotonic_us(500'000);  // the first refresh keeps the reason's turn
  }

  // Builds the whole situation from the Standstill values: configuration, system info, switches,
  // lift, drives, swath sections and the population record. Everything is posted on each call, so
  // nothing of an earlier case remains. Placing or refreshing the tile must come after it.
  void post(const Standstill& s, population_status_t record = standstill_record()) {
    post_planter([&](PlanterConfig& config) {
      if (s.clutches) {
        config.mutable_swath_control()->set_control_style(
            veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
      }
      if (s.electric)
        config.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
    });
    post_system([&](system_info_data& info) {
      info.system_mode = s.system_mode;
      info.incab.entry.periph_state = s.incab;
      info.ic2.periph_state = s.omap_incab;
      info.feature_status[kFeatureKrotorDrives] = s.drive_feature;
      info.lnm[0].periph_state = s.lnm1;
    });
    incab_status_t cab{};
    cab.switch_state[kMasterPlantSwitch] = s.master_switch;
    post_live(GUI_DATA_IN_GPS_GYRO_DATA, cab);
    LiftStateGuiBlock lift;
    // The lift block carries PlanterLiftState as bytes, so its flags are set at their offsets. The
    // present flag is set in each case; whether the planter is lifted is then decided by the
    // second flag alone.
    lift.state[offsetof(PlanterLiftState, cpm_present)] = 1;
    lift.state[offsetof(PlanterLiftState, cpm_lifted)] = s.lifted ? 1 : 0;
    post_live(GUI_DATA_IN_LIFT_STATE, lift);
    vr_drive_state_t drives{};
    drives.enabled_drives = s.drives_present;
    drives.drive[3].section_state = 1;
    drives.drive[3].tank[1].rate = s.row_rate;
    // This drive has a rate but no section state, unlike drive 3. If its rate were counted, the
    // "Motors Off" cases would find a running drive and fall through to "Not Planting".
    drives.drive[4].tank[0].rate = 10.0;  // not present
    drives.serial[1].enabled = 1;
    drives.serial[1].rate = s.serial_rate;
    post_live(GUI_DATA_IN_MANUAL_RATE, drives);
    SwathSectionStatus swath{};
    swath.swath_section_count = s.swath_sections;
    post_live(GUI_DATA_IN_DRIVE_CONTROL_STATUS, swath);
    // The target from the Standstill replaces the record's set point, so a caller passing its own
    // record must give the target in both. The ranked targets are left as the record has them.
    record.set_point = s.target;
    post_population(record);
  }

  // Eight rows with none planting is what "Clutched Off" needs besides the clutches and swath
  // sections; the check with planting_rows at 2 shows the reason falling away.
  static population_status_t standstill_record() {
    population_status_t record = standing();
    record.row_count = 8;
    record.planting_rows = 0;
    return record;
  }
};

TEST_F(PopulationMessageTest, TheMessageNamesTheFirstReasonThePlanterDoesNotPlant) {
  struct Case {
    const char* what;
    Standstill s;
    const char* message;
  };
  // Several cases give two reasons at once to fix their order: the master switch comes before
  // lifted, lifted before a zero target, and a zero target before the motors. The others take away
  // one condition of a reason, which must then drop to the next or to "Not Planting".
  const Case cases[] = {
      {"switch off, in-cab active", {.master_switch = 0, .incab = PERIPH_ACTIVE, .lifted = true}, "Master Plant Off"},
      {"switch off, in-cab lost", {.master_switch = 0, .incab = PERIPH_LOST, .lifted = true}, "Lifted"},
      {"switch off, omap in-cab", {.master_switch = 0, .omap_incab = PERIPH_ACTIVE, .omap = 1}, "Master Plant Off"},
      {"switch off, omap gateway only",
       {.master_switch = 0, .incab = PERIPH_ACTIVE, .lifted = true, .omap = 1},
       "Lifted"},
      {"switch off, no in-cab", {.master_switch = 0, .lifted = true}, "Lifted"},
      {"switch on, in-cab active", {.incab = PERIPH_ACTIVE, .lifted = true}, "Lifted"},
      {"lifted", {.lifted = true, .target = 0.0}, "Lifted"},
      {"zero target", {.target = 0.0, .drive_feature = 3, .drives_present = 2}, "Zero Population Set"},
      {"motors off", {.drive_feature = 3, .drives_present = 2}, "Motors Off"},
      {"motors off, Lintrel module", {.lnm1 = PERIPH_ACTIVE, .drives_present = 1}, "Motors Off"},
      {"drives not detected", {.drive_feature = 1, .lnm1 = PERIPH_ACTIVE, .drives_present = 1}, "Not Planting"},
      {"no drives present", {.drive_feature = 3}, "Not Planting"},
      {"a row drive runs", {.drive_feature = 2, .drives_present = 2, .row_rate = 3.0}, "Not Planting"},
      {"a serial drive runs", {.drive_feature = 2, .drives_present = 2, .serial_rate = 1.0}, "Not Planting"},
      {"clutched off", {.swath_sections = 4, .clutches = true}, "Clutched Off"},
      {"clutches of no style", {.swath_sections = 4}, "Not Planting"},
      {"clutches, no sections", {.clutches = true}, "Not Planting"},
      {"clutches, electric drives", {.swath_sections = 4, .clutches = true, .electric = true}, "Not Planting"},
      {"clutches, sidedress", {.swath_sections = 4, .clutches = true, .system_mode = 2}, "Not Planting"},
      {"no reason", {}, "Not Planting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The option has to be in force while the tile is placed, as placing it also works out the
    // message; the scope of the loop body holds it that long.
    ScopedOption omap(opt::omap, c.s.omap);
    post(c.s);
    DashboardPopulation tile(clock_);
    place(tile, kLargeCell);
    EXPECT_EQ(text_of(tile.box(10)), c.message);
  }
  // Rows that plant are not clutched off.
  population_status_t record = standstill_record();
  record.planting_rows = 2;
  post({.swath_sections = 4, .clutches = true}, record);
  DashboardPopulation tile(clock_);
  place(tile, kLargeCell);
  EXPECT_EQ(text_of(tile.box(10)), "Not Planting");
}

TEST_F(PopulationMessageTest, WhilePlantingOnlyAZeroTargetIsNamed) {
  struct Case {
    int status;
    double target;
    std::array<double, 4> targets;
    const char* message;
  };
  // A planting planter can still be told of a zero target, with or without a figure. With two
  // hybrids even a zero set point gives no message.
  const Case cases[] = {
      {1, 0.0, {0, kNoHybrid, kNoHybrid, kNoHybrid}, "Zero Population Set"},
      {0, 0.0, {0, kNoHybrid, kNoHybrid, kNoHybrid}, "Zero Population Set"},
      {1, 32000.0, {32000, kNoHybrid, kNoHybrid, kNoHybrid}, ""},
      {0, 32000.0, {32000, kNoHybrid, kNoHybrid, kNoHybrid}, ""},  // no figure, but planting
      {1, 0.0, {0, 0, kNoHybrid, kNoHybrid}, ""},                  // two hybrids
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.target);
    population_status_t record = planting(c.status, 30000.0, c.target);
    record.ranked_set_point = c.targets;
    // The switch is off and the planter lifted on purpose. Standing, that would read "Master Plant
    // Off"; here neither may appear, because system_planting is set.
    post({.master_switch = 0, .incab = PERIPH_ACTIVE, .lifted = true, .target = c.target}, record);
    DashboardPopulation tile(clock_);
    place(tile, kLargeCell);
    EXPECT_EQ(text_of(tile.box(10)), c.message);
  }
}

// In the smaller classes the message line lies where one hybrid's row names
// stand: while it has a text no other shown text lies on it, and the names
// come back when it goes.
TEST_F(PopulationMessageTest, AMessageHidesTheRowNamesUnderIt) {
  struct Case {
    const char* what;
    int status;
    uint8_t planting;
    double target;
    const char* message;
  };
  const Case cases[] = {
      {"planting", 1, 1, 32000.0, ""},
      {"zero target", 1, 1, 0.0, "Zero Population Set"},
      {"standing", 0, 0, 32000.0, "Not Planting"},
      {"planting again", 1, 1, 32000.0, ""},
  };
  // Strict comparisons let boxes touch: one that ends at y 84 and another that starts there share
  // no pixel and do not overlap.
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const CellRef cell : {kSixCell, kTallCell}) {
    DashboardPopulation tile(clock_);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " in layout " << cell.layout);
      population_status_t record = planting(c.status, 30000.0, c.target);
      record.system_planting = c.planting;
      add_row(&record, 1, 29000.0, static_cast<float>(c.target));
      add_row(&record, 1, 31000.0, static_cast<float>(c.target));
      post({.target = c.target}, record);
      // One tile goes through all the cases of a cell, placed for the first and refreshed for the
      // rest. That way the names have to be hidden and brought back, which a new tile for each
      // case would not show.
      if (&c == &cases[0]) {
        place(tile, cell);
      } else {
        tile.update(gui_data(), true);
      }
      TextBox& message = tile.box(DashboardPopulation::kMessageBox);
      ASSERT_EQ(text_of(message), c.message);
      const bool named = text_of(message).empty();
      EXPECT_EQ(tile.box(16).is_visible(), named);
      EXPECT_EQ(tile.box(20).is_visible(), named);
      // These are the boxes for the names below several targets. With one hybrid they stay hidden
      // whether or not there is a message.
      EXPECT_FALSE(tile.box(17).is_visible());
      EXPECT_FALSE(tile.box(21).is_visible());
      if (named) {
        EXPECT_EQ(text_of(tile.box(16)), "Low 1");
        EXPECT_EQ(text_of(tile.box(20)), "High 2");
        continue;
      }
      for (int i = 0; i < DashboardPopulation::kBoxCount; ++i) {
        TextBox& box = tile.box(i);
        // A box without text may lie under the message, since it draws nothing readable there. The
        // message box itself is left out, as it overlaps itself.
        if (i == DashboardPopulation::kMessageBox || !box.is_visible() || text_of(box).empty()) continue;
        EXPECT_FALSE(overlap(box.rect(), message.rect())) << "box " << i << " \"" << text_of(box) << "\"";
      }
    }
  }
}

TEST_F(PopulationMessageTest, TheReasonAlternatesWithNotPlantingEachSecond) {
  post({.master_switch = 0, .incab = PERIPH_ACTIVE, .lifted = true});
  DashboardPopulation tile(clock_);
  place(tile, kLargeCell);
  struct Step {
    int64_t at_us;
    const char* message;
  };
  // The text turns over at 1.0 and 2.0 seconds and holds one microsecond before. The refreshes at
  // 3.1 and 4.1 seconds come late, yet each turns it over just once.
  const Step steps[] = {{500'000, "Master Plant Off"}, {999'999, "Master Plant Off"},   {1'000'000, "Not Planting"},
                        {1'999'999, "Not Planting"},   {2'000'000, "Master Plant Off"}, {2'900'000, "Master Plant Off"},
                        {3'100'000, "Not Planting"},   {4'100'000, "Master Plant Off"}};
  for (const Step& step : steps) {
    clock_.set_monotonic_us(step.at_us);
    refresh(tile);
    EXPECT_EQ(text_of(tile.box(10)), step.message) << step.at_us;
  }
  // While planting the turn does not change: a zero target keeps its text.
  population_status_t record = planting(1, 0.0, 0.0);
  // A zero target while planting is not part of the alternation, so the text must be the same at 6
  // and at 9 seconds.
  post({.master_switch = 0, .incab = PERIPH_ACTIVE, .target = 0.0}, record);
  for (const int64_t at : {6'000'000, 9'000'000}) {
    clock_.set_monotonic_us(at);
    refresh(tile);
    EXPECT_EQ(text_of(tile.box(10)), "Zero Population Set") << at;
  }
}

class TurnCompensationTest : public PopulationTileTest {
 protected:
  void SetUp() override {
    PopulationTileTest::SetUp();
    // Sets the configuration under which turns count, so that the tests vary the gyro alone unless
    // they post another planter.
    post_compensating_planter(veltrin::config::PlanterConfig_SRM::TURNING_RATE_COMP_ON, true);
    post_population(planting(1, 32000.0, 32000.0));
  }
  void post_compensating_planter(veltrin::config::PlanterConfig_SRM::TurningRateCompMode mode, bool electric) {
    post_planter([&](PlanterConfig& config) {
      if (electric)
        config.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
      config.mutable_srm()->set_turning_rate_comp_mode(mode);
    });
  }
  // Replaces the whole drive record. The low state byte says that a gyro is present and the high
  // one must be 2 for its rate to be used; with 1 the same rate is disregarded.
  void post_gyro(float rate, uint8_t present = 1, uint8_t state = 2) {
    vr_drive_state_t drives{};
    drives.gyro = rate;
    drives.state_low = present;
    drives.state_high = state;
    post_live(GUI_DATA_IN_MANUAL_RATE, drives);
  }
};

TEST_F(TurnCompensationTest, SmallTurnsCountAfterASecondLargeOnesAtOnceForTwoSeconds) {
  DashboardPopulation tile(clock_);
  post_gyro(0.0f);
  place(tile, kLargeCell);
  struct Step {
    int64_t advance_us;
    float rate;
    const char* title;
  };
  // The size of the rate counts, not its sign: -0.5 carries on the run begun by 0.5. A rate of 1.0
  // is already large and shows at once, while 0.9 needs a full second. Small turns start at 0 and
  // reach 1,000,000 us at the fourth step, the last turn seen; the title then holds until
  // 3,000,000 us. A zero in between restarts the count, so the later 0.9 needs its second anew.
  const Step steps[] = {
      {0, 0.5f, "Population"},
      {500'000, 0.5f, "Population"},
      {499'999, -0.5f, "Population"},
      {1, 0.5f, "Turn Compensation"},  // one second of small turns
      {1'000'000, 0.0f, "Turn Compensation"},
      {999'999, 0.0f, "Turn Compensation"},
      {1, 0.0f, "Population"},        // two seconds after the last
      {100'000, 0.9f, "Population"},  // the zero cleared the small turns
      {100'000, 0.0f, "Population"},
      {100'000, 0.9f, "Population"},
      {999'999, 0.9f, "Population"},
      {1, 0.9f, "Turn Compensation"},
      {3'000'000, -1.0f, "Turn Compensation"},  // a large turn at once
      {1'999'999, 0.0f, "Turn Compensation"},
      {1, 0.0f, "Population"},
  };
  for (const Step& step : steps) {
    // Time moves before the new rate is posted and the tile refreshed, so each rate is seen at the
    // time its step ends.
    clock_.advance_us(step.advance_us);
    post_gyro(step.rate);
    refresh(tile);
    EXPECT_EQ(text_of(tile.box(0)), step.title) << clock_.monotonic_us() << " " << step.rate;
  }
}

TEST_F(TurnCompensationTest, OnlyAPlantingPlanterWithElectricDrivesAndAGoodGyroCompensates) {
  struct Case {
    const char* what;
    bool electric;
    veltrin::config::PlanterConfig_SRM::TurningRateCompMode mode;
    uint8_t planting;
    uint8_t present;
    uint8_t state;
    bool compensating;
  };
  using Srm = veltrin::config::PlanterConfig_SRM;
  // The first case has all that is needed and shows that the monitor-only mode counts too. Each of
  // the others spoils one condition, so a failure points to that condition.
  const Case cases[] = {
      {"all", true, Srm::TURNING_RATE_COMP_MONITOR_ONLY, 1, 1, 2, true},
      {"no electric drives", false, Srm::TURNING_RATE_COMP_ON, 1, 1, 2, false},
      {"compensation off", true, Srm::TURNING_RATE_COMP_OFF, 1, 1, 2, false},
      {"not planting", true, Srm::TURNING_RATE_COMP_ON, 0, 1, 2, false},
      {"no gyro", true, Srm::TURNING_RATE_COMP_ON, 1, 0, 2, false},
      {"gyro not zeroed", true, Srm::TURNING_RATE_COMP_ON, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    post_compensating_planter(c.mode, c.electric);
    population_status_t record = planting(1, 32000.0, 32000.0);
    record.system_planting = c.planting;
    post_population(record);
    // 5.0 is a large turn, so the first refresh decides and no second has to pass.
    post_gyro(5.0f, c.present, c.state);
    DashboardPopulation tile(clock_);
    place(tile, kLargeCell);
    EXPECT_EQ(tile.compensating(), c.compensating);
    EXPECT_EQ(text_of(tile.box(0)), c.compensating ? "Turn Compensation" : "Population");
  }
}

TEST_F(TurnCompensationTest, WarningsBlinkWithTheSlowPhaseAndNeedCurrentFigures) {
  post_value(GUI_DATA_IN_AUTOLOAD_STATUS, 1);  // dusty conditions
  apply_waiting();
  DashboardPopulation tile(clock_);
  post_gyro(0.0f);
  place(tile, kLargeCell);
  EXPECT_EQ(text_of(tile.box(0)), "Dusty Conditions");
  post_gyro(2.0f);
  refresh(tile);
  EXPECT_EQ(text_of(tile.box(0)), "Turn Compensation");  // before the dust
  // The slow phase's off part: 1,666,667 us into each two seconds.
  model().tick();
  // Together the two ticks come to 1,700,000 us, past the 1,666,667 where the off part starts and
  // before the two seconds end. The assertion below makes sure of the phase, since a blank title
  // would otherwise prove nothing.
  tick_after(1'000'000);
  tick_after(700'000);
  ASSERT_EQ(model().blink_phase_slow(), 0);
  refresh(tile);
  EXPECT_EQ(text_of(tile.box(0)), "");
  // Without current figures the warnings do not apply, so the plain title returns at once, even
  // though the phase is still off and both causes are still posted.
  post_planting_data_state(kReplayNothingRecorded);
  refresh(tile);
  EXPECT_EQ(text_of(tile.box(0)), "Population");
}

TEST_F(PopulationTileTest, TheBarMarksThePlanterAndTheRowsAroundTheTarget) {
  GradientPictures pictures({"PopulationGradient"});
  // The bar is 184 pixels for 30,000 to 34,000. A row is placed by its deviation from its own
  // target: -1,000 gives 1,000 / 4,000 * 184 = 46, and 35,000 against 34,000 is +1,000 and gives
  // 138. A row beyond the end is held at the last pixel, 183.
  population_status_t record = planting(1, 32000.0, 32000.0);
  add_row(&record, 1, 31000.0, 32000.0f);        // 1,000 below: a quarter along
  add_row(&record, 1, 20000.0, 32000.0f, 0x40);  // off the bar
  add_row(&record, 0, 32000.0, 32000.0f);        // no row
  add_row(&record, 4, 40000.0, 32000.0f);        // beyond the end
  add_row(&record, 1, 35000.0, 34000.0f);        // against its own target
  post_population(record);
  DashboardPopulation tile(clock_);
  EXPECT_EQ(paint(tile, kLargeCell), 1);
  EXPECT_EQ(tile.planter_marker(), 92);
  // Three markers for five rows: the one flagged 0x40 and the one with state 0 are left out, and
  // the others keep the order of the rows.
  EXPECT_EQ(std::vector<int>(tile.row_markers().begin(), tile.row_markers().end()), (std::vector<int>{46, 183, 138}));
  EXPECT_EQ(at(tile, 10, 85), GradientPictures::kWide);
  EXPECT_EQ(at(tile, 92, 95), kBlackPixel);   // the planter's diamond
  EXPECT_EQ(at(tile, 102, 95), kBlackPixel);  // 12 to each side
  EXPECT_EQ(at(tile, 92, 85), kBlackPixel);
  EXPECT_EQ(at(tile, 46, 95), kBlackPixel);  // a row's diamond, 7 to each side
  // Ten pixels from the centre is outside a row's diamond but inside the planter's, which is why
  // the planter's is black at 102 and this one shows the picture.
  EXPECT_EQ(at(tile, 56, 95), GradientPictures::kWide);
  EXPECT_EQ(at(tile, 182, 95), kBlackPixel);
  EXPECT_EQ(at(tile, 183, 120), kGreenPixel);  // the body

  // The planter's deviation moves its marker, kept within the bar.
  for (const auto& [deviation, x] : {std::pair{2000.0, 183}, {-5000.0, 0}, {-1000.0, 46}}) {
    record.average_deviation = deviation;
    post_population(record);
    tile.update(gui_data(), true);
    EXPECT_EQ(tile.planter_marker(), x) << deviation;
  }

  // Without the picture the body's colour shows through the bar, but the markers are still drawn.
  ScopedOption no_picture(opt::disable_gradients, 1);
  paint_placed(tile, kLargeCell);
  EXPECT_EQ(at(tile, 10, 85), kGreenPixel);
  EXPECT_EQ(at(tile, 46, 95), kBlackPixel);
}

TEST_F(PopulationTileTest, TheLargeTileFramesTheLowestAndHighestRows) {
  // The third row is the lowest at 29,500, as the 20,000 is flagged 0x02. The fourth is the
  // highest: the fifth equals it and so does not replace it, and the 90,000 belongs to no row.
  population_status_t record = planting(1, 32000.0, 32000.0);
  add_row(&record, 1, 30000.0, 32000.0f);
  add_row(&record, 1, 20000.0, 32000.0f, 0x02);  // left out of lowest and highest
  add_row(&record, 4, 29500.0, 32000.0f);
  add_row(&record, 1, 36000.0, 32000.0f);
  add_row(&record, 1, 36000.0, 32000.0f);  // not strictly higher
  add_row(&record, 0, 90000.0, 32000.0f);  // no row
  post_population(record);
  DashboardPopulation tile(clock_);
  paint(tile, kLargeCell);
  EXPECT_TRUE(tile.rows_shown());
  EXPECT_EQ(tile.low_row(), 2);
  EXPECT_EQ(tile.high_row(), 3);
  EXPECT_EQ(text_of(tile.box(14)), "Low 3");
  EXPECT_EQ(text_of(tile.box(15)), "29.5");
  EXPECT_EQ(text_of(tile.box(18)), "High 4");
  EXPECT_EQ(text_of(tile.box(19)), "36.0");
  EXPECT_EQ(at(tile, 4, 130), kYellowPixel);  // a row in alert on a green tile
  EXPECT_EQ(at(tile, 97, 130), kGreenPixel);

  // The left half opens the lowest row and the right half, from x 92, the highest, with the row's
  // index as the second value. One pixel above the frames, at y 121, the release belongs to the
  // rest of the tile and opens screen 160.
  release_at(tile, 40, 150);
  release_at(tile, 92, 122);
  release_at(tile, 100, 121);
  EXPECT_EQ(switches_.take(), (std::vector<Switch>{{5, 2, 0}, {5, 3, 0}, {160, 0, 0}}));

  // The six-tile cell names the rows under the single column.
  DashboardPopulation six(clock_);
  paint(six, kSixCell);
  EXPECT_FALSE(six.rows_shown());
  EXPECT_EQ(text_of(six.box(16)), "Low 3");
  EXPECT_EQ(text_of(six.box(20)), "High 4");
  EXPECT_EQ(text_of(six.box(14)), "");
  // The smaller cell has no row frames, so a release on the names opens the same screen as the
  // rest of the tile.
  release_at(six, 40, 110);
  EXPECT_EQ(switches_.take(), (std::vector<Switch>{{160, 0, 0}}));
  // With two hybrids the names move below the targets.
  record.ranked_set_point[1] = 30000.0;
  post_population(record);
  six.update(gui_data(), true);
  EXPECT_FALSE(six.box(16).is_visible());
  EXPECT_TRUE(six.box(17).is_visible());
  EXPECT_EQ(text_of(six.box(17)), "Low 3");
  EXPECT_EQ(text_of(six.box(21)), "High 4");
}

// A release over a missing lowest row is swallowed and does not fall through to screen 160. With
// status 0 or 13 the rest of the tile opens nothing either.
TEST_F(PopulationTileTest, ReleasesOpenNothingWithoutAFigureOrARow) {
  post_population(planting(1, 32000.0, 32000.0));
  DashboardPopulation tile(clock_);
  place(tile, kLargeCell);
  release_at(tile, 20, 150);  // no lowest row
  EXPECT_TRUE(switches_.take().empty());
  release_at(tile, 20, 20);
  EXPECT_EQ(switches_.take(), (std::vector<Switch>{{160, 0, 0}}));
  for (const int status : {0, 13}) {
    post_population(planting(status, 32000.0, 32000.0));
    refresh(tile);
    release_at(tile, 20, 20);
    EXPECT_TRUE(switches_.take().empty()) << status;
  }
}

TEST_F(PopulationTileTest, TheStatusColoursTheBody) {
  struct Case {
    int status;
    Pixel body;
  };
  const Case cases[] = {{8, {20, 20, 20}}, {3, kYellowPixel}, {5, {255, 0, 0}}, {1, kGreenPixel}, {0, kGreenPixel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    post_population(planting(c.status, 32000.0, 32000.0));
    DashboardPopulation tile(clock_);
    EXPECT_EQ(paint(tile, kLargeCell), c.status);
    EXPECT_EQ(at(tile, 183, 179), c.body);
    EXPECT_EQ(at(tile, 2, 125), c.body);
    // Read from the surface in its own coordinates, because the band lies left of the tile, whose
    // content starts at x 5.
    EXPECT_EQ(surface_.at(3, 100), c.body);  // the frame band
  }
  // Sidedress mode veils the tile.
  post_system([](system_info_data& info) { info.system_mode = 2; });
  DashboardPopulation tile(clock_);
  paint(tile, kLargeCell);
  EXPECT_TRUE(near(at(tile, 183, 179), {0, 128, 0})) << at(tile, 183, 179);
}

TEST_F(PopulationTileTest, OutsideItsClassesOnlyTheBodyIsPainted) {
  post_population(planting(5, 32000.0, 32000.0));
  DashboardPopulation tile(clock_);
  // The status is still returned and colours the body, but this cell has no layout for the texts,
  // so the points checked must be plain red.
  EXPECT_EQ(paint(tile, kWideCell), 5);
  for (const auto& [x, y] : {std::pair{77, 14}, {77, 50}, {10, 10}}) EXPECT_EQ(at(tile, x, y), (Pixel{255, 0, 0}));
}

TEST_F(PopulationTileTest, DamagedRecordsStayWithinTheRows) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One count is far above the rows a record holds and the other is negative. A loop that used
  // either as it stands would leave the array or misjudge its size, so the tile has to bound it on
  // both sides.
  for (const int16_t rows : {int16_t{30000}, int16_t{-4}}) {
    SCOPED_TRACE(rows);
    population_status_t record = planting(1, nan, 32000.0);
    record.average_deviation = nan;
    record.alert_deviation = nan;
    // Comparisons with NaN are false, so a NaN target must not count as a hybrid in use. Just the
    // third slot holds a number, which makes three columns.
    record.ranked_set_point = {nan, nan, 32000.0, nan};
    for (population_row_t& row : record.row) {
      row = population_row_t{};
      row.state = 1;
      row.population = nan;
      row.target = 32000.0f;
    }
    record.row_count = rows;
    post_population(record);
    DashboardPopulation tile(clock_);
    paint(tile, kLargeCell);
    EXPECT_EQ(tile.hybrid_count(), 3);
    EXPECT_LE(tile.row_markers().size(), static_cast<std::size_t>(kGuiRecordRows));
    // A position worked out from NaN has no valid integer value, so the marker must be settled at
    // 0 before any conversion.
    EXPECT_EQ(tile.planter_marker(), 0);
  }
}

TEST_F(PopulationTileTest, ASubscriptionPlacesTheColumnsAgain) {
  population_status_t record = planting(1, 32000.0, 32000.0);
  record.ranked_set_point[1] = 30000.0;
  post_population(record);
  DashboardPopulation tile(clock_);
  place(tile, kLargeCell);
  EXPECT_EQ(tile.hybrid_count(), 2);
  // Spoils the column's rectangle on purpose, so that the last check passes only if the columns
  // were really placed again.
  tile.box(1).set_geometry(nullptr, nullptr, 0, 10, 10, 0);
  tile.subscribe(gui_data(), 0);
  // The subscription sets the count to 0. The next refresh finds two hybrids, sees that as a
  // change and lays the columns out, which an unchanged count would not bring about.
  EXPECT_EQ(tile.hybrid_count(), 0);
  refresh(tile);
  EXPECT_EQ(tile.hybrid_count(), 2);
  EXPECT_EQ(tile.box(1).rect(), (Rect{10, 33, 82, 51}));
}

class PopulationRedrawTest : public PopulationTileTest {
 protected:
  void SetUp() override {
    PopulationTileTest::SetUp();
    // Skipping in SetUp keeps the test body from running, but gtest still calls TearDown;
    // resetting the empty probe_ there does nothing.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    probe_ = std::make_unique<RedrawProbe>();
  }
  void TearDown() override {
    // The probe's widget goes before the base fixture is taken down, the reverse of the order in
    // SetUp.
    probe_.reset();
    PopulationTileTest::TearDown();
  }

  std::unique_ptr<RedrawProbe> probe_;
};

TEST_F(PopulationRedrawTest, ARefreshWithoutChangesQueuesNothingAndAMovedMarkerQueuesTheBar) {
  clock_.set_monotonic_us(500'000);
  post_value(GUI_DATA_IN_AUTOLOAD_STATUS, 1);
  apply_waiting();
  population_status_t record = planting(1, 32000.0, 32000.0);
  add_row(&record, 1, 31000.0, 32000.0f);
  add_row(&record, 1, 33000.0, 32000.0f);
  post_population(record);
  DashboardPopulation tile(clock_);
  place(tile, kLargeCell, probe_->widget());
  EXPECT_EQ(text_of(tile.box(0)), "Dusty Conditions");
  // Discards what the placement queued, so the next reading holds the refresh alone.
  probe_->take_area();
  tile.update(gui_data(), true);
  EXPECT_EQ(probe_->take_area(), Rect{});

  // Moves the planter's marker from 92 to 2,500 / 4,000 * 184 = 115. The texts depend on the
  // population and stay as they are, so the bar's rectangle must be the whole of the queued area.
  record.average_deviation = 500.0;
  post_population(record);
  tile.update(gui_data(), true);
  EXPECT_EQ(probe_->take_area(), (Rect{5, 85, 184, 30}));  // the bar
}

}  // namespace
}  // namespace Gui::test
