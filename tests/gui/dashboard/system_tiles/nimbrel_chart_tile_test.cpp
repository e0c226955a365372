// The down-force summary tile of the bottom strip: its rows' average or
// lowest and highest, margin and ground contact with their label colours,
// the Nimbrel pressures or the Kalvorn forces, the dark-red body without a
// header line, the veil in sidedress mode and the split of its touches.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "gui/dashboard/system_tiles/dashboard_nimbrel_chart.h"
#include "gui/dashboard_base/tiles/figure_tile_fixture.h"
#include "gui/widgets/palette.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;
using veltrin::config::PlanterConfig_Nimbrel;

// Checks the down-force summary tile by posting a status block, a control state and a
// configuration, placing the tile in the bottom strip and reading its boxes or pixels. Boxes 0 to
// 3 hold margin and ground contact, box 4 the system's name, 5 to 8 the lowest and highest row and
// 9 and 10 the average. Boxes 11 to 16 show the Nimbrel pressures and 17 to 20 the Kalvorn forces,
// one group hidden while the other is shown. The helpers build inputs in good state, so a test
// spells out just what it varies; control_ has to be filled before show posts it.
constexpr int kStripSlot = 16;

// One row of the status block. A row with status 0, or with flag 0x2 or 0x4 set, is left out of
// the lowest and highest values; alert states such as 4 and 6 still count.
struct SummaryRow {
  uint8_t status;
  uint8_t flags;
  float value;
};

// The average of 210 is fixed and not worked out from the rows. A single row of 50 therefore still
// shows "210 lbs", which proves that the tile takes the average from the block.
DownForceStatus summary_block(std::initializer_list<SummaryRow> rows) {
  DownForceStatus block{};
  block.overall_status = 1;
  block.average_load = 210.0f;
  block.margin_status = 1;
  block.average_margin = 64.0f;
  block.ground_contact_status = 1;
  block.average_ground_contact = 97.0f;
  for (const SummaryRow& row : rows) {
    // The count is the index of the next free entry and ends as the number of rows. The list must
    // not be longer than the block's row array.
    DownForceRowStatus& entry = block.rows[static_cast<std::size_t>(block.row_count++)];
    entry.row_status = row.status;
    entry.sensor_flags = row.flags;
    entry.average_load = row.value;
  }
  return block;
}

// Without kalvorn the system field stays unset, which the tile shows as Nimbrel. The default tank
// target of 150 puts the low-pressure limit at 100.
PlanterConfig summary_config(bool kalvorn, int springs, float tank_target = 150.0f) {
  PlanterConfig config;
  if (kalvorn) {
    config.mutable_down_force()->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  }
  config.mutable_nimbrel()->set_air_spring_type(static_cast<PlanterConfig_Nimbrel::AirSpringType>(springs));
  config.mutable_nimbrel()->set_tank_pressure_target(tank_target);
  return config;
}

class NimbrelChartTileTest : public FigureTileTest {
 protected:
  // Posts both records before placing the tile, so that it is filled from the current block and
  // control_ together.
  void show(const DownForceStatus& block) {
    post_record(GUI_DATA_IN_DOWN_FORCE, block);
    post_record(GUI_DATA_IN_DOWN_FORCE_CONTROL, control_);
    place_in_cell(tile_, kLargeTilesLayout, kStripSlot);
  }

  DownForceControlState control_{};
  DashboardNimbrelChart tile_;
};

// The lowest and highest rows appear in display mode 0 when at least two rows are valid; otherwise
// the average takes their place. In the last case rows 0 and 2 drop out by their flags, leaving
// 70, 120 and 90 at indexes 1, 3 and 4. Row numbers are shown from 1, so the tile names Row 2 and
// Row 4. On a tie both boxes name the first row.
TEST_F(NimbrelChartTileTest, RowsShowTheirAverageOrTheLowestAndHighest) {
  struct Case {
    const char* name;
    int display_mode;
    std::initializer_list<SummaryRow> rows;
    bool average;
    const char* average_text;
    int lowest;
    const char* lowest_value;
    int highest;
    const char* highest_value;
  };
  const Case cases[] = {
      {"no valid row: no average", 0, {{0, 0, 50}, {1, 0x2, 60}}, true, "", 0, "", 0, ""},
      {"one valid row", 0, {{1, 0, 50}, {1, 0x4, 900}}, true, "210 lbs", 0, "", 0, ""},
      {"average mode", 1, {{1, 0, 50}, {1, 0, 80}}, true, "210 lbs", 0, "", 0, ""},
      {"equal rows: the first", 0, {{1, 0, 50}, {1, 0, 50}}, false, "", 1, "50 lbs", 1, "50 lbs"},
      {"excluded rows left out",
       0,
       {{1, 0x2, 1}, {4, 0, 70}, {1, 0x4, 999}, {6, 0, 120}, {1, 0, 90}},
       false,
       "",
       2,
       "70 lbs",
       4,
       "120 lbs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayConfig display;
    display.down_force_display_mode = static_cast<int8_t>(c.display_mode);
    post_display(display);
    show(summary_block(c.rows));
    for (int i = 5; i <= 8; ++i) EXPECT_EQ(tile_.box(i).hidden(), c.average) << i;
    EXPECT_EQ(tile_.box(9).hidden(), !c.average);
    EXPECT_EQ(tile_.box(10).hidden(), !c.average);
    if (c.average) {
      EXPECT_EQ(shown(tile_.box(10)), c.average_text);
      // The row boxes are hidden in this case, so their text is not checked.
      continue;
    }
    EXPECT_EQ(text_of(tile_.box(5)), "Row " + std::to_string(c.lowest) + "\n");
    EXPECT_EQ(shown(tile_.box(6)), c.lowest_value);
    EXPECT_EQ(text_of(tile_.box(7)), "Row " + std::to_string(c.highest) + "\n");
    EXPECT_EQ(shown(tile_.box(8)), c.highest_value);
  }
  // The row boxes take their rows' status colours.
  show(summary_block({{4, 0, 70}, {6, 0, 120}}));
  // The display mode is still 0 from the last case, so two valid rows bring up the row boxes.
  // Status 4 gives yellow and 6 red, the latter with white text.
  EXPECT_EQ(tile_.box(5).bg(), kYellow);
  EXPECT_EQ(tile_.box(7).bg(), kRed);
  EXPECT_EQ(tile_.box(7).fg(), (RgbColor{1, 1, 1}));
}

// One valid row keeps the average on show. Its colour follows overall_status, and status 13 hides
// the value although the block still carries 210.
TEST_F(NimbrelChartTileTest, TheAverageTakesItsStatusColours) {
  DownForceStatus block = summary_block({{1, 0, 50}});
  block.overall_status = 4;
  show(block);
  EXPECT_EQ(tile_.box(10).bg(), kYellow);
  block.overall_status = 13;
  show(block);
  EXPECT_TRUE(tile_.box(10).hidden());
}

// Status 0 empties the value but leaves the label green, and a negative contact counts as no value
// even with a good status. In metric units 100 lbs times 0.4536 is 45.36, shown as "45 kg", while
// the percentage is unaffected.
TEST_F(NimbrelChartTileTest, MarginAndGroundContact) {
  struct Case {
    const char* name;
    int units;
    int margin_status;
    float margin;
    int contact_status;
    float contact;
    const char* margin_text;
    const char* contact_text;
    RgbColor margin_label;
    RgbColor contact_label;
  };
  const Case cases[] = {
      {"good", 0, 1, 64.0f, 1, 97.0f, "64 lbs", "97%", kGreen, kGreen},
      {"metric", 1, 1, 100.0f, 1, 97.0f, "45 kg", "97%", kGreen, kGreen},
      {"alerts", 0, 4, 10.0f, 6, 80.0f, "10 lbs", "80%", kYellow, kRed},
      {"no status: no value, green labels", 0, 0, 10.0f, 0, 80.0f, "", "", kGreen, kGreen},
      {"negative contact", 0, 1, 10.0f, 1, -1.0f, "10 lbs", "", kGreen, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_units(c.units);
    DownForceStatus block = summary_block({{1, 0, 50}});
    block.margin_status = c.margin_status;
    block.average_margin = c.margin;
    block.ground_contact_status = c.contact_status;
    block.average_ground_contact = c.contact;
    show(block);
    EXPECT_EQ(shown(tile_.box(1)), c.margin_text);
    EXPECT_EQ(shown(tile_.box(3)), c.contact_text);
    EXPECT_EQ(tile_.box(0).bg(), c.margin_label);
    EXPECT_EQ(tile_.box(2).bg(), c.contact_label);
    EXPECT_FALSE(tile_.box(0).hidden());
    EXPECT_EQ(tile_.box(0).border(), 0);
  }
}

// The tank turns yellow when it is more than 50 below its target: with 150 the limit is 100, so 99
// warns and 100 does not. A pressure whose springs are not fitted reads "--", although the control
// state still reports 40 and 12.
TEST_F(NimbrelChartTileTest, NimbrelPressures) {
  struct Case {
    const char* name;
    int springs;
    float tank;
    const char* tank_text;
    RgbColor tank_bg;
    const char* down_text;
    const char* lift_text;
  };
  const Case cases[] = {
      {"tank 99 below 150 - 50", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT, 99.0f, "99 lbs", kYellow,
       "40 lbs", "12 lbs"},
      {"tank 100 is not below", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT, 100.0f, "100 lbs", kBoxGrey,
       "40 lbs", "12 lbs"},
      {"down springs only", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY, 140.0f, "140 lbs", kBoxGrey,
       "40 lbs", "--"},
      {"lift springs only", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY, 140.0f, "140 lbs", kBoxGrey, "--",
       "12 lbs"},
      {"no springs", PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE, 140.0f, "140 lbs", kBoxGrey, "--", "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_config(summary_config(false, c.springs));
    control_.tank_pressure = c.tank;
    control_.down_pressure = 40.0f;
    control_.lift_pressure = 12.0f;
    show(summary_block({{1, 0, 50}}));
    EXPECT_EQ(text_of(tile_.box(4)), "Nimbrel");
    for (int i = 11; i <= 16; ++i) EXPECT_FALSE(tile_.box(i).hidden()) << i;
    for (int i = 17; i <= 20; ++i) EXPECT_TRUE(tile_.box(i).hidden()) << i;
    EXPECT_EQ(shown(tile_.box(12)), c.tank_text);
    EXPECT_EQ(tile_.box(12).bg(), c.tank_bg);
    EXPECT_EQ(shown(tile_.box(14)), c.down_text);
    EXPECT_EQ(shown(tile_.box(16)), c.lift_text);
    // A pressure without a value is painted in its grey alternate colours.
    paint_in_cell(tile_, kLargeTilesLayout, kStripSlot);
    // Compared as a string because two char pointers would compare addresses. The pixel at 418, 57
    // lies in the down pressure box, whose grey differs when the value is missing.
    const bool down_missing = std::string(c.down_text) == "--";
    const Pixel expected = down_missing ? Pixel{128, 128, 128} : pixel_of(kBoxGrey);
    EXPECT_EQ(at_in(tile_, 418, 57), expected);
  }
}

// Pressures convert at about 6.895 kPa per psi: 100 gives 689.5, 40 gives 275.8 and 12 gives 82.7.
// Forces convert at 0.4536, so 350 lbs is 158.8, shown as 159 kg.
TEST_F(NimbrelChartTileTest, InMetricUnitsThePressuresAreKilopascalsAndTheForcesKilograms) {
  post_units(1);
  post_config(summary_config(false, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT));
  control_.tank_pressure = 100.0f;
  control_.down_pressure = 40.0f;
  control_.lift_pressure = 12.0f;
  show(summary_block({{1, 0, 50}}));
  EXPECT_EQ(shown(tile_.box(12)), "689 kPa");
  EXPECT_EQ(shown(tile_.box(14)), "276 kPa");
  EXPECT_EQ(shown(tile_.box(16)), "83 kPa");
  post_config(summary_config(true, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE));
  control_.net_applied_force = 350.0f;
  show(summary_block({{1, 0, 50}}));
  EXPECT_EQ(shown(tile_.box(18)), "159 kg");
}

// The spring type is none here, which would blank the pressures of a Nimbrel system; the force
// boxes are filled regardless.
TEST_F(NimbrelChartTileTest, KalvornShowsTheAppliedForcesInPlaceOfThePressures) {
  post_config(summary_config(true, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE));
  control_.net_applied_force = 350.0f;
  control_.lift_force = 80.0f;
  show(summary_block({{1, 0, 50}}));
  EXPECT_EQ(text_of(tile_.box(4)), "Kalvorn");
  for (int i = 11; i <= 16; ++i) EXPECT_TRUE(tile_.box(i).hidden()) << i;
  for (int i = 17; i <= 20; ++i) EXPECT_FALSE(tile_.box(i).hidden()) << i;
  EXPECT_EQ(shown(tile_.box(18)), "350 lbs");
  EXPECT_EQ(shown(tile_.box(20)), "80 lbs");
  EXPECT_EQ(text_of(tile_.box(17)), "Appl Net\nForce");
}

TEST_F(NimbrelChartTileTest, PaintsADarkRedStripWithoutAHeaderLine) {
  post_field("North 40");
  control_.tank_pressure = 140.0f;
  show(summary_block({{1, 0, 50}}));
  EXPECT_FALSE(tile_.framed());
  EXPECT_EQ(tile_.rect(), (Rect{5, 389, 546, 84}));
  // The paint must report status 9, the same index whose colour the body pixels are compared with
  // below.
  EXPECT_EQ(paint_in_cell(tile_, kLargeTilesLayout, kStripSlot), 9);
  EXPECT_EQ(at_in(tile_, 190, 10), status_pixel(9));     // between the columns
  EXPECT_EQ(at_in(tile_, 500, 2), status_pixel(9));      // where a header line would be
  EXPECT_EQ(at_in(tile_, 6, 3), status_pixel(1));        // the green margin label
  EXPECT_EQ(at_in(tile_, 352, 56), pixel_of(kBoxGrey));  // the tank pressure box

  post_system_mode(2);
  // The new system mode reaches the tile through this update; the pixel checked before the change
  // is then painted again, much darker under the veil.
  tile_.update(gui_data(), false);
  EXPECT_FALSE(tile_.enabled());
  paint_in_cell(tile_, kLargeTilesLayout, kStripSlot);
  EXPECT_TRUE(near(at_in(tile_, 190, 10), {51, 14, 12})) << at_in(tile_, 190, 10);
}

// The split is at x 341 from the tile's left edge: 340 still opens the detail screen and 341 the
// control. The detail window depends on the system, 159 for Nimbrel and 158 for Kalvorn, while the
// control is 76 for both. x 545 is the last column of the 546 pixel wide tile.
TEST_F(NimbrelChartTileTest, TouchesLeftOfX341OpenTheDetailScreenOthersTheControl) {
  struct Case {
    bool kalvorn;
    int x;
    int window;
  };
  const Case cases[] = {{false, 0, 159}, {false, 340, 159}, {false, 341, 76}, {true, 340, 158}, {true, 545, 76}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kalvorn << " " << c.x);
    post_config(summary_config(c.kalvorn, PlanterConfig_Nimbrel::AIR_SPRING_TYPE_NONE));
    // An empty block is enough, as the touches do not depend on valid rows.
    show(summary_block({}));
    release_at(tile_, tile_.rect().x + c.x, tile_.rect().y + 40);
    // Stops the test here if nothing was requested, since the next line reads the first entry.
    ASSERT_EQ(windows_.requests.size(), 1u);
    EXPECT_EQ(windows_.requests[0], (std::array<int, 3>{c.window, 0, 0}));
    // Emptied so that the next case again finds exactly one request.
    windows_.requests.clear();
  }
}

}  // namespace
}  // namespace Gui::test
