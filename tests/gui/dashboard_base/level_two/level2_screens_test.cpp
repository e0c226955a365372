// The level-2 row-figure screens: how the rows split over the panels and
// the vacuum groups, their titles, the bars they paint, the hybrid strip of
// the seed charts, that they paint nothing for an invalid record, that a
// touch on a bar opens the row's details, and the population screen's zoom
// button.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <mutex>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "gui/dashboard_base/level_two/level2_economic_loss_screen.h"
#include "gui/dashboard_base/level_two/level2_placement_screen.h"
#include "gui/dashboard_base/level_two/level2_population_screen.h"
#include "gui/dashboard_base/level_two/level2_ride_quality_screen.h"
#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "gui/dashboard_base/level_two/level2_singulation_screen.h"
#include "gui/dashboard_base/level_two/level2_sri_screen.h"
#include "gui/dashboard_base/level_two/level2_vacuum_screen.h"
#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/live_seed/live_seed_view.h"
#include "gui/shared/setup_data/population_chart_scale.h"
#include "gui/widgets/palette.h"
#include "packets/gui_row_quality_blocks.h"
#include "packets/population_status.h"
#include "packets/vr_drive_state.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using Rows = Level2PanelRows;

// Each expected triple is the first row counted from 1, the number of rows and the number of
// slots. Counts of zero or less leave both panels empty, and 60 gives the same split as 54, the
// most rows the two panels take.
TEST(Level2PanelRowsTest, UpToEightRowsFillOnePanelOfEightSlotsElseTwoHalves) {
  struct Case {
    int rows;
    Rows first;
    Rows second;
  };
  const Case cases[] = {
      {0, {}, {}},
      {-3, {}, {}},
      {3, {1, 3, 8}, {}},
      {8, {1, 8, 8}, {}},
      {9, {1, 5, 5}, {6, 4, 5}},
      {16, {1, 8, 8}, {9, 8, 8}},
      {31, {1, 16, 16}, {17, 15, 16}},
      {54, {1, 27, 27}, {28, 27, 27}},
      {60, {1, 27, 27}, {28, 27, 27}},
  };
  // An odd count puts the extra row in the first panel, and the second keeps the same slot count
  // so that bars are equally wide in both. With 31 rows the first panel takes 16, and the second
  // starts at row 17 with 15 rows in 16 slots.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const auto panels = level2_panel_rows(c.rows);
    EXPECT_EQ(panels[0], c.first);
    EXPECT_EQ(panels[1], c.second);
  }
}

// Six rows still fit one group and twelve still fit two; one row more moves to the next layout.
// There is no three-group layout.
TEST(Level2PanelRowsTest, VacuumRowsFormOneTwoOrFourGroups) {
  struct Case {
    int rows;
    std::array<Rows, 4> groups;
  };
  // Slots are the rows divided by the groups, rounded up, and are equal in all used groups. For 13
  // rows that is 13 / 4, so 4 slots: three full groups, and row 13 alone in the last.
  const Case cases[] = {
      {0, {}},
      {6, {{{1, 6, 6}, {}, {}, {}}}},
      {7, {{{1, 4, 4}, {5, 3, 4}, {}, {}}}},
      {12, {{{1, 6, 6}, {7, 6, 6}, {}, {}}}},
      {13, {{{1, 4, 4}, {5, 4, 4}, {9, 4, 4}, {13, 1, 4}}}},
      {24, {{{1, 6, 6}, {7, 6, 6}, {13, 6, 6}, {19, 6, 6}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    EXPECT_EQ(level2_vacuum_groups(c.rows), c.groups);
  }
}

// The content's dark red where no bar is.
constexpr Pixel kContent{102, 27, 24};

// The display settings are global and outlive a test, so they return to their defaults both before
// and after each one. Otherwise a zoom level stepped in one test would carry over into the next.
class Level2ScreenTest : public Level2ScreenFixture {
 protected:
  void SetUp() override {
    Level2ScreenFixture::SetUp();
    // A skip raised in the base SetUp returns from that function only, so this one has to ask
    // before it goes on.
    if (IsSkipped()) return;
    reset_display_settings();
  }
  void TearDown() override {
    reset_display_settings();
    Level2ScreenFixture::TearDown();
  }
  static void reset_display_settings() {
    // The settings are shared behind this mutex, so the assignment is made under the lock like the
    // read in the zoom test.
    std::lock_guard lock(display_config_mutex);
    display_config = DisplayConfig();
  }

  // Draws the screen straight onto the test surface. The blue fill wipes the previous painting, so
  // a later pixel check cannot pass on what an earlier paint left. The tests read row_rects()
  // after this call, because the rectangles follow what was painted.
  void paint(BaseScreen& screen) {
    surface_.fill(kBlue);
    screen.draw(surface_.cr());
  }
};

TEST_F(Level2ScreenTest, EachScreenShowsItsTitle) {
  struct Case {
    int32_t window;
    const char* title;
  };
  const Case cases[] = {
      {kLevel2PopulationWindow, "Population Details"},      {kLevel2SingulationWindow, "Singulation Details"},
      {kLevel2RideQualityWindow, "Ride Quality Details"},   {kLevel2SriWindow, "SRI Details"},
      {kLevel2PlacementWindow, "Good Spacing Details"},     {kLevel2VacuumWindow, "Vacuum Details"},
      {kLevel2EconomicLossWindow, "Economic Loss Details"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // The common base type is enough here, since the title box belongs to every screen in the
    // table.
    BaseScreen& screen = show<Level2BaseScreen>(c.window);
    EXPECT_STREQ(screen.title_box().text(), c.title);
  }
}

// One row with a first sensor is enough to bring the vacuum title back, even while the other row
// still has none. The screen is shown again after the second record, so its title is judged on the
// new figures.
TEST_F(Level2ScreenTest, AVacuumRecordOfPressureSensorsOnlyIsTitledPressure) {
  VacuumBlock block{};
  block.status = kQualityNormal;
  block.row_count = 2;
  block.rows[0] = {kQualityNormal, 0, 1, 0, 10};
  block.rows[1] = {kQualityNormal, 0, 1, 0, 12};
  post_record(GUI_DATA_IN_VACUUM, block);
  EXPECT_STREQ(show<Level2VacuumScreen>(kLevel2VacuumWindow).title_box().text(), "Pressure Details");
  block.rows[1].first_sensor = 1;
  post_record(GUI_DATA_IN_VACUUM, block);
  EXPECT_STREQ(show<Level2VacuumScreen>(kLevel2VacuumWindow).title_box().text(), "Vacuum Details");
}

// Nine rows split into 5 and 4, and both panels use five slots of 460 / 5 = 92 pixels. Row 6
// therefore starts panel 2 at the same x as row 1 in panel 1.
TEST_F(Level2ScreenTest, NineSingulationRowsPaintFiveAndFourBarsInFiveSlots) {
  post_record(GUI_DATA_IN_ROW_SINGULATION, singulation(9));
  auto& screen = show<Level2SingulationScreen>(kLevel2SingulationWindow);
  paint(screen);
  // Panel 1's chart: x 61, 460 wide, y 92 to 252 (middle 172); panel 2's
  // from y 273 (middle 353). Slots of 92: bars 55 wide from 18 in.
  for (const int slot : {0, 4}) {
    SCOPED_TRACE(slot);
    // The middle of the slot, which lies inside the bar's span of 18 to 73. For slot 4 this is 61
    // + 368 + 46 = 475.
    const int x = 61 + slot * 92 + 46;
    EXPECT_EQ(at(x, 165), kGreenPixel);  // multiples above the middle
    EXPECT_EQ(at(x, 180), kGreenPixel);  // skips below it
    // Panel 2 holds four rows, so its slot 4 is empty and shows the background. The height matches
    // the first probe: 346 is 7 above the middle at 353, as 165 is 7 above 172.
    EXPECT_EQ(at(x, 346), slot < 4 ? kGreenPixel : kContent);
    EXPECT_EQ(at(61 + slot * 92 + 5, 165), kContent);  // beside the bar
  }
  // A row's rectangle covers its whole slot over the full chart height, not just the painted bar,
  // so a touch beside or above a short bar still falls inside it.
  EXPECT_EQ(screen.row_rects()[0], (Rect{61, 92, 92, 160}));
  EXPECT_EQ(screen.row_rects()[5], (Rect{61, 273, 92, 160}));
  EXPECT_EQ(screen.row_rects()[9], kNoRowRect);

  // A touch on row 7's bar (panel 2, slot 1) opens its details.
  tap(61 + 92 + 46, 340);
  // The entry carries the row counted from 0, so row 7 arrives as 6.
  EXPECT_EQ(opened(), (WindowEntry{kRowDetailsWindow, 6, 0, -1}));
}

// The block's status is no data although its four rows are marked normal, so the singulation bars
// must be held back by the block's status alone. The SRI screen reads the same record and still
// lays out its rows.
TEST_F(Level2ScreenTest, AnInvalidRecordPaintsNoBarsButSriIgnoresItsFlag) {
  post_record(GUI_DATA_IN_ROW_SINGULATION, singulation(4, kQualityNoData));
  paint(show<Level2SingulationScreen>(kLevel2SingulationWindow));
  EXPECT_EQ(at(61 + 28, 165), kContent);

  auto& sri = show<Level2SRIScreen>(kLevel2SriWindow);
  paint(sri);
  // Four rows use the eight-slot panel. The slot start is computed before dividing, 3 * 460 / 8 =
  // 172, while the width is 460 / 8 = 57; multiplying the rounded width by 3 would give 171 and
  // drift to the left.
  EXPECT_EQ(sri.row_rects()[3], (Rect{61 + 3 * 460 / 8, 92, 57, 160}));
}

TEST_F(Level2ScreenTest, TheLiveSeedScreensPaintTheirChartsOnlyForAValidRecord) {
  RideQualityBlock block{};
  block.status = kQualityNormal;
  block.alert_limit = 90;
  block.row_count = 2;
  block.rows[0] = {kQualityNormal, 95};
  block.rows[1] = {kQualityAlert, 80};
  post_record(GUI_DATA_IN_RIDE_QUALITY, block);
  auto& screen = show<Level2RideQualityScreen>(kLevel2RideQualityWindow);
  paint(screen);
  EXPECT_FALSE(screen.row_rects()[1].empty());
  block.status = kQualityNoData;
  post_record(GUI_DATA_IN_RIDE_QUALITY, block);
  // The screen stays open here, so it needs an update to take in the posted record before it is
  // painted again. The row's rectangle must then be cleared, or a touch could still open a row
  // that is no longer drawn.
  screen.update(gui_data(), 1);
  paint(screen);
  EXPECT_TRUE(screen.row_rects()[1].empty());
}

// Solid pictures of 10 by 12 pixels, each in its own colour, stand in for the real ones. A swapped
// file, a shifted position or a scaled picture each changes at least one of the probed pixels.
TEST_F(Level2ScreenTest, TheLiveSeedHeaderPaintsItsArrowAndSeedlingPictures) {
  struct Picture {
    const char* file;
    int x;  // in the header
    int y;
    Pixel colour;
  };
  const Picture pictures[] = {
      {"SmallDownArrow.png", 183, 27, {255, 0, 0}},        {"SmallUpArrow.png", 323, 27, {0, 255, 0}},
      {"SmallSkippedSeedling.png", 146, 14, {0, 0, 255}},  {"SmallRedSeedling.png", 146, 45, {255, 0, 255}},
      {"SmallYellowSeedling.png", 486, 45, {0, 255, 255}},
  };
  TempDir folder;
  // The pictures are found under images in the working directory, so the change of directory comes
  // before the screen is shown. Being declared after the folder, this object is also destroyed
  // before it.
  ScopedWorkingDir in_folder(folder.path());
  ASSERT_TRUE(std::filesystem::create_directory(folder.file("images")));
  for (const Picture& p : pictures) {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 12);
    cairo_t* cr = cairo_create(picture);
    // Cairo takes colour parts from 0 to 1, hence the division of the byte values by 255.
    cairo_set_source_rgb(cr, p.colour.red / 255.0, p.colour.green / 255.0, p.colour.blue / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(picture, folder.file(std::string("images/") + p.file).c_str()),
              CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(picture);
  }
  auto& screen = show<Level2RideQualityScreen>(kLevel2RideQualityWindow);
  paint(screen);
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.file);
    // The header's corner is at (7, 278). The three probes are the picture's first pixel, its last
    // one at offset (9, 11), and the one diagonally past it, which must already be something else.
    EXPECT_EQ(at(7 + p.x, 278 + p.y), p.colour);
    EXPECT_EQ(at(7 + p.x + 9, 278 + p.y + 11), p.colour);
    EXPECT_NE(at(7 + p.x + 10, 278 + p.y + 12), p.colour);
  }
}

TEST_F(Level2ScreenTest, TheLiveSeedArrowsStepThroughTheActiveRowsAndTheNextShowKeepsTheRow) {
  // The live seed player outlives the screens and holds on to the chosen row, so the test drops it
  // at the start and again at the end to keep other tests independent.
  reset_live_seed_player();
  veltrin::config::PlanterConfig planter;
  planter.mutable_planter()->set_num_rows(4);
  // Rows 1, 3 and 4 are active. Counted from 0, as live_seed_row() does, the arrows may stop at 0,
  // 2 and 3.
  for (const bool active : {true, false, true, true}) planter.mutable_planter()->add_row_active(active);
  post_planter(planter);
  auto& screen = show<Level2RideQualityScreen>(kLevel2RideQualityWindow);
  EXPECT_EQ(screen.live_seed_row(), 0);  // no player yet
  paint(screen);
  // The touch area reaches 14 pixels beyond the black box's left and top edges: it starts at 304
  // and 10 in the header, the box at 318 and 24. The taps below hit the area's centre, 304 + 30 =
  // 334 and 10 + 33 = 43.
  EXPECT_EQ(screen.next_row_area(), (Rect{7 + 304, 278 + 10, 60, 66}));
  EXPECT_EQ(screen.previous_row_area(), (Rect{7 + 164, 278 + 10, 60, 66}));
  // The arrows' boxes are black.
  EXPECT_EQ(at(7 + 318 + 2, 278 + 24 + 2), (Pixel{0, 0, 0}));
  EXPECT_EQ(at(7 + 178 + 2, 278 + 24 + 2), (Pixel{0, 0, 0}));
  tap(7 + 334, 278 + 43);  // next: row 2 is off
  EXPECT_EQ(screen.live_seed_row(), 2);
  tap(7 + 194, 278 + 43);  // previous
  EXPECT_EQ(screen.live_seed_row(), 0);
  tap(7 + 194, 278 + 43);  // wraps to row 4
  EXPECT_EQ(screen.live_seed_row(), 3);
  paint(screen);  // the lane shows row 4
  EXPECT_TRUE(live_seed_player_exists());
  auto& placement = show<Level2PlacementScreen>(kLevel2PlacementWindow);
  EXPECT_EQ(placement.live_seed_row(), 3);
  // A row the planter no longer plants moves on.
  planter.mutable_planter()->set_row_active(3, false);
  post_planter(planter);
  EXPECT_EQ(show<Level2PlacementScreen>(kLevel2PlacementWindow).live_seed_row(), 0);
  reset_live_seed_player();
}

// Thirteen rows give four slots of 460 / 4 = 115 pixels in each group. The groups stack in pairs,
// 77 and 156, then 288 and 367, with 4 pixels between the 75-pixel charts of a pair.
TEST_F(Level2ScreenTest, ThirteenVacuumRowsFillFourGroupsOfFourSlots) {
  VacuumBlock block{};
  block.status = kQualityNormal;
  block.row_count = 13;
  for (int i = 0; i < 13; ++i) block.rows[i] = {kQualityNormal, 1, 0, 0, 16.8f};
  // Row 7 keeps its normal status and its reading, so the missing sensor alone must suppress the
  // bar and leave its rectangle empty.
  block.rows[6].first_sensor = 0;  // no sensor: no bar
  post_record(GUI_DATA_IN_VACUUM, block);
  auto& screen = show<Level2VacuumScreen>(kLevel2VacuumWindow);
  paint(screen);
  EXPECT_EQ(screen.row_rects()[0], (Rect{61, 77, 115, 75}));
  EXPECT_EQ(screen.row_rects()[4], (Rect{61, 156, 115, 75}));
  EXPECT_EQ(screen.row_rects()[8], (Rect{61, 288, 115, 75}));
  EXPECT_EQ(screen.row_rects()[12], (Rect{61, 367, 115, 75}));
  EXPECT_TRUE(screen.row_rects()[6].empty());
  // Half the full scale: the bar stands 37 px high in its 75 px chart.
  EXPECT_EQ(at(61 + 57, 77 + 75 - 5), kGreenPixel);

  block.status = kQualityNoData;
  post_record(GUI_DATA_IN_VACUUM, block);
  screen.update(gui_data(), 1);
  paint(screen);
  EXPECT_TRUE(screen.row_rects()[0].empty());
  EXPECT_EQ(at(61 + 57, 77 + 75 - 5), kContent);
}

TEST_F(Level2ScreenTest, EnterOfTheRowFigureScreensOpensTheRowSelection) {
  show<Level2SRIScreen>(kLevel2SriWindow);
  // The same place on the population screen steps the zoom instead, as the last test shows.
  tap(590, 140);  // Enter
  EXPECT_EQ(get_current_window(), kRowSelectionWindow);
}

// All rows sit exactly at the 30000 target, so the deviation is 0 and the expected colour is asked
// from the same function for that deviation.
TEST_F(Level2ScreenTest, PopulationRowsAtTheirTargetReachTheMiddleOfTheChart) {
  population_status_t record{};
  record.set_point = 30000;
  record.alert_deviation = 1000;
  record.row_count = 3;
  for (int i = 0; i < 3; ++i) {
    record.row[i].state = 1;
    record.row[i].population = record.row[i].scaled_population = 30000;
    record.row[i].target = 30000;
  }
  post_record(GUI_DATA_IN_ROW_POPULATION, record);
  auto& screen = show<Level2PopulationScreen>(kLevel2PopulationWindow);
  paint(screen);
  // Three rows in 8 slots of 57 from x 61; the chart from y 92, 160 high.
  const Pixel good = pixel_of(palette_color(population_deviation_colour(0, 1000, false)));
  // The chart's middle is 80 pixels down. The probe at 150 lies in the lower half, inside the bar,
  // and the one at 60 lies above the middle, where a row on target leaves the background.
  EXPECT_EQ(at(61 + 2 * 460 / 8 + 28, 92 + 150), good);
  EXPECT_EQ(at(61 + 2 * 460 / 8 + 28, 92 + 60), kContent);
  EXPECT_EQ(screen.row_rects()[2], (Rect{61 + 2 * 460 / 8, 92, 57, 160}));
  EXPECT_TRUE(screen.row_rects()[3].empty());
}

// The strip depends on the drive system, while the row colours come from which tank has a rate.
// The records are posted once and serve all passes; only the planter config changes. Panel 1's
// strip lies above its chart, and panel 2's starts at 273 + 160 = 433, right below its chart.
TEST_F(Level2ScreenTest, TheSeedChartsOfAKSortPlanterShowTheRowsTanksAboveAndBelowTheirBars) {
  using Planter = veltrin::config::PlanterConfig_Planter;
  constexpr int kPlanterRows = 10;
  population_status_t population{};
  population.set_point = 30000;
  population.alert_deviation = 1000;
  population.row_count = kPlanterRows;
  vr_drive_state_t drives{};
  for (int i = 0; i < kPlanterRows; ++i) {
    population.row[i].state = 1;
    population.row[i].population = population.row[i].scaled_population = population.row[i].target = 30000;
    // Rows 1 to 5 from the orange tank, 6 to 9 from the blue one, row 10 from neither.
    drives.drive[i].tank[i < 5 ? 0 : 1].rate = i < kPlanterRows - 1 ? 30000 : 0;
  }
  post_record(GUI_DATA_IN_ROW_POPULATION, population);
  post_record(GUI_DATA_IN_MANUAL_RATE, drives);
  post_record(GUI_DATA_IN_ROW_SINGULATION, singulation(kPlanterRows));
  // Five slots of 92 from x 61: panel 1's strip from y 62, panel 2's from
  // y 433; a pixel of each cell clear of its row number.
  const auto cell = [](int slot, int strip_y) { return std::pair{61 + slot * 92 + 12, strip_y + 4}; };
  struct Probe {
    std::pair<int, int> at;
    Pixel tank;
  };
  // The probes take the first and last slot of each panel: rows 1 and 5 in orange, row 6 in blue,
  // and row 10 in grey because both its tanks have a rate of 0.
  const Probe probes[] = {
      {cell(0, 62), {225, 108, 10}},
      {cell(4, 62), {225, 108, 10}},
      {cell(0, 433), {0, 112, 192}},
      {cell(4, 433), pixel_of({0.5, 0.5, 0.5})},
  };
  struct Case {
    Planter::DriveSystem drive;
    bool strip;
  };
  const Case planters[] = {
      {Planter::DRIVE_SYSTEM_KSORT, true}, {Planter::DRIVE_SYSTEM_WPRISM, true}, {Planter::DRIVE_SYSTEM_KROTOR, false}};
  for (const Case& planter : planters) {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_drive_system(planter.drive);
    post_planter(config);
    for (const int32_t window : {kLevel2PopulationWindow, kLevel2SingulationWindow, kLevel2SriWindow}) {
      SCOPED_TRACE(testing::Message() << "drive " << planter.drive << ", window " << window);
      paint(show<Level2BaseScreen>(window));
      for (const Probe& probe : probes) {
        // Without a strip the same places must show the plain background, which proves that
        // nothing else is painted there.
        EXPECT_EQ(at(probe.at.first, probe.at.second), planter.strip ? probe.tank : kContent);
      }
    }
  }
}

// The row counts claim far more rows than the blocks hold, or a negative number, and the figures
// are not numbers. Comparisons with NaN are false, so a simple range check can let it through; the
// rectangles must still stay inside the content area.
TEST_F(Level2ScreenTest, DamagedRecordsPaintAtMostTheirFiftyFourRows) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SingulationBlock singulation_block = singulation(54);
  // Set after the helper has filled all 54 rows, so the rows are valid and the count alone is
  // wrong.
  singulation_block.row_count = 255;
  for (SingulationRow& row : singulation_block.rows) row.doubles = row.skips = row.sri = nan;
  post_record(GUI_DATA_IN_ROW_SINGULATION, singulation_block);
  VacuumBlock vacuum{};
  vacuum.status = kQualityNormal;
  vacuum.row_count = 1000;
  for (VacuumRow& row : vacuum.rows) row = {kQualityNormal, 1, 1, 0, nan};
  post_record(GUI_DATA_IN_VACUUM, vacuum);
  YieldLossBlock loss{};
  loss.status = kQualityNormal;
  loss.row_count = -7;
  post_record(GUI_DATA_IN_ECONOMIC_LOSS, loss);
  population_status_t population{};
  population.row_count = 32767;
  population.alert_deviation = nan;
  for (population_row_t& row : population.row) {
    row.state = 1;
    row.population = row.scaled_population = nan;
    row.target = nan;
  }
  post_record(GUI_DATA_IN_ROW_POPULATION, population);
  for (const int32_t window : {kLevel2SingulationWindow, kLevel2SriWindow, kLevel2VacuumWindow,
                               kLevel2EconomicLossWindow, kLevel2PopulationWindow}) {
    SCOPED_TRACE(window);
    auto& screen = show<Level2BaseScreen>(window);
    paint(screen);
    for (const Rect& r : screen.row_rects()) {
      // Rows that were not drawn have empty rectangles, whose position says nothing. The loss
      // record's count of -7 is such a case.
      if (r.empty()) continue;
      EXPECT_GE(r.x, kLevel2Content.x);
      EXPECT_LE(r.x + r.w, kLevel2Content.x + kLevel2Content.w);
      EXPECT_LE(r.y + r.h, kLevel2Content.y + kLevel2Content.h);
    }
  }
}

// The level doubles with each press and returns to 1 after 8. SetUp has restored the default
// settings, so the first press gives 2 and the fifth gives 2 again.
TEST_F(Level2ScreenTest, ThePopulationScreensEnterButtonStepsTheZoom) {
  auto& screen = show<Level2PopulationScreen>(kLevel2PopulationWindow);
  EXPECT_STREQ(screen.enter_box().text(), "Change\nZoom\nLevel");
  std::vector<int> zooms;
  for (int i = 0; i < 5; ++i) {
    tap(590, 140);  // Enter
    // Taken after the tap and released at the end of each pass, so the lock is not held while the
    // next tap changes the setting.
    std::lock_guard lock(display_config_mutex);
    zooms.push_back(display_config.population_chart_zoom_level);
  }
  EXPECT_EQ(zooms, (std::vector<int>{2, 4, 8, 1, 2}));
  // The other screens keep the row selection's button.
  EXPECT_STREQ(show<Level2SRIScreen>(kLevel2SriWindow).enter_box().text(), "Row\nDetails");
}

}  // namespace
}  // namespace Gui::test
