// The test stand's figure and text tiles: what each box shows from the
// statistics and meter blocks in both unit systems, the placeholders of
// absent figures, the alert colours, the meter speed's target and torque
// lines, the drive figures, painting in their cells, and the screens or
// popups of their releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/dashboard/test_stand_tiles/calvex_ultra_tile_fixture.h"
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra_histogram.h"
#include "gui/dashboard_base/tiles/dashboard_cells.h"

namespace Gui::test {
namespace {

// Collects the shown text of a tile's boxes in box order, so a test can compare the whole tile at
// once and an unexpected text in a neighbouring box shows up too.
template <typename Tile>
std::vector<std::string> cx_box_texts(Tile& tile) {
  std::vector<std::string> texts;
  for (int i = 0; i < Tile::kBoxCount; ++i) texts.push_back(shown(tile.box(i)));
  return texts;
}

// True when the collection holds a tile of the given type under the id and the tile itself reports
// that id. A missing tile gives false instead of a crash, because dynamic_cast of a null pointer
// is null.
template <typename Tile>
bool built_as_test_stand_tile(int32_t id) {
  DashboardButton* tile = DashboardButtonCollection::button(id);
  return dynamic_cast<Tile*>(tile) != nullptr && tile->tile_id() == static_cast<uint32_t>(id);
}

TEST_F(CalvexUltraTileTest, TheFactoryBuildsEachTestStandTileAtItsId) {
  // Has to run first: it fills the collection that the lookups read. The ids are 50 to 60 in one
  // run, with the histogram apart at 83.
  DashboardButtonCollection::create_buttons();
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraPopulation>(50));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraSingulation>(51));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraLog>(52));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraSRI>(53));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraVacuum>(54));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraCustomerInfo>(55));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraMeterInfo>(56));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraSeedInfo>(57));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraSpeed>(58));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraTestControl>(59));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraKRotorStatus>(60));
  EXPECT_TRUE(built_as_test_stand_tile<DashboardCalvexUltraHistogram>(83));
}

TEST_F(CalvexUltraTileTest, ThePopulationShowsThousandsInEitherUnitSystem) {
  struct Case {
    double population;
    int units;
    const char* shown;
  };
  // Metric figures are per hectare, about 2.471 times the per acre value: 34.26 thousand becomes
  // 84.7. One decimal is shown below 100 and none from there on, so 112 thousand reads 112 and, in
  // metric, 277.
  const Case cases[] = {
      {34260.0, 0, "34.3"},
      {34260.0, 1, "84.7"},
      {112000.0, 0, "112"},
      {112000.0, 1, "277"},
  };
  DashboardCalvexUltraPopulation tile;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.population << " units " << c.units);
    post_units(c.units);
    CalvexUltraTestRecord run{};
    run.population = c.population;
    run.population_set_point = 34000.0;
    run.row_spacing = 30.0f;
    run.seed_count = 640;
    run.seeds_per_test = 1000;
    post_run(run);
    place_in_cell(tile, kTestStandLayout, 0);
    EXPECT_EQ(shown(tile.box(1)), c.shown);
  }
  // The run of the last case, with 112000 seeds, is still in the model; just the units go back,
  // and a forced update rebuilds the texts without a new placement.
  post_units(0);
  tile.update(gui_data(), true);
  EXPECT_EQ(cx_box_texts(tile), (std::vector<std::string>{"Population", "112", "Target:  34.0", "Row Spacing:  30 in",
                                                          "640", "of", "1000"}));
  post_units(1);
  tile.update(gui_data(), true);
  // 34.0 thousand x 2.471 is 84.0, and 30 inches x 2.54 is 76.2, shown as 76 cm.
  EXPECT_EQ(shown(tile.box(2)), "Target:  84.0");
  EXPECT_EQ(shown(tile.box(3)), "Row Spacing:  76 cm");
}

TEST_F(CalvexUltraTileTest, SingulationAndSkipsAndMultiplesShowTheirCountsAndShares) {
  DashboardCalvexUltraSingulation tile;
  CalvexUltraTestRecord run{};
  // Rounds to 100.0 at one decimal, and 100 is shown without a decimal. The 0.25 further down is
  // an exact tie and comes out as 0.2, and 1.04 as 1.0.
  run.singulation = 99.96f;
  run.skips_count = 3;
  run.skips_pct = 0.25f;
  run.doubles_count = 12;
  run.doubles_pct = 1.04f;
  post_run(run);
  place_in_cell(tile, kTestStandLayout, 1);
  EXPECT_EQ(cx_box_texts(tile),
            (std::vector<std::string>{"Singulation", "100%", "Skips", "3", "0.2%", "Mult's", "12", "1.0%"}));
  EXPECT_EQ(paint_in_cell(tile, kTestStandLayout, 1), 1);
  EXPECT_EQ(at_in(tile, 2, 2), status_pixel(1));
}

// In the bottom strip the figures keep their places and the title has
// none: a tile first placed there leaves it undrawn.
TEST_F(CalvexUltraTileTest, InTheBottomStripTheSingulationTitleIsNotLaidOut) {
  DashboardCalvexUltraSingulation tile;
  CalvexUltraTestRecord run{};
  run.singulation = 97.25f;
  run.skips_count = 3;
  post_run(run);
  place_in_cell(tile, kTestStandLayout, kBottomStripSlot);
  paint_in_cell(tile, kTestStandLayout, kBottomStripSlot);
  // An empty rectangle marks a box that has had no placement, which is why it draws nothing.
  EXPECT_EQ(tile.box(0).rect(), Rect{});
  EXPECT_EQ(tile.box(1).rect(), placed_in(tile.rect(), {0, 28, 184, 51}));
  EXPECT_EQ(tile.box(3).rect(), placed_in(tile.rect(), {1, 115, 87, 38}));
  EXPECT_EQ(shown(tile.box(1)), "97.2%");
  // Counts black pixels inside the area of box 1, rows 28 to 78 of the tile, to show that the
  // figure is really painted and not just given a rectangle.
  int ink = 0;
  for (int y = 28; y < 79; ++y) {
    for (int x = 0; x < 184; ++x) ink += at_in(tile, x, y) == kBlackPixel ? 1 : 0;
  }
  EXPECT_GT(ink, 0);
  // Placed in the large cell first, the title keeps that place in the strip.
  DashboardCalvexUltraSingulation moved;
  // Placement in the strip sets no rectangle for the title and doesn't clear the old one either,
  // so the result depends on where the tile was placed before. The fresh tile above and this one
  // cover both histories.
  place_in_cell(moved, kTestStandLayout, 1);
  const Rect title = moved.box(0).rect();
  place_in_cell(moved, kTestStandLayout, kBottomStripSlot);
  EXPECT_EQ(moved.box(0).rect(), title);
}

TEST_F(CalvexUltraTileTest, TheSpacingFigureFollowsTheKindOfTheSettings) {
  struct Case {
    uint8_t kind;
    const char* title;
    const char* middle;
    const char* bottom;
  };
  // The block keeps the kinds in the order 0, 2, 1.
  const Case cases[] = {
      {0, "Seed Release Index", "1.5%", "--"},
      {1, "Coeff. of Precision", "99.9%", "100%"},
      {2, "Good Spacing", "70.0%", "0.0%"},
      {7, "Seed Release Index", "1.5%", "--"},
  };
  DashboardCalvexUltraSRI tile;
  CalvexUltraTestRecord run{};
  run.seed_release_index_0 = 1.5f;
  // Below zero stands for "no figure", unlike the 0.0 given for good spacing.
  run.seed_release_index_1 = -1.0f;
  run.good_spacing_0 = 70.0f;
  run.good_spacing_1 = 0.0f;
  run.coefficient_of_precision_0 = 99.9f;
  run.coefficient_of_precision_1 = 99.97f;
  post_run(run);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    veltrin::config::CalvexUltraSettings settings;
    settings.spacing_metric = c.kind;
    // The kind comes from the settings and the figures from the run posted above, so the same run
    // gives a different pair of percentages for each known kind.
    post_settings(settings);
    place_in_cell(tile, kTestStandLayout, 3);
    EXPECT_EQ(cx_box_texts(tile), (std::vector<std::string>{c.title, "Middle", c.middle, "Bottom", c.bottom}));
  }
}

TEST_F(CalvexUltraTileTest, TheVacuumTileTurnsYellowOnItsAlertAndNamesPressureForWhiteMeters) {
  DashboardCalvexUltraVacuum tile;
  CalvexUltraTestRecord run{};
  // A level of 0 counts as no reading and shows dashes, while the target and the motor share are
  // still shown; 40.4 is rounded to 40%.
  run.vacuum_level = 0.0f;
  run.vacuum_target = 15.0f;
  run.vacuum_output_pct = 40.4f;
  post_run(run);
  place_in_cell(tile, kTestStandLayout, 5);
  EXPECT_EQ(cx_box_texts(tile),
            (std::vector<std::string>{"Vacuum", "--", "Target", "15.0 in", "40% full motor speed"}));
  EXPECT_EQ(paint_in_cell(tile, kTestStandLayout, 5), 1);

  CalvexUltraTestStatus state{};
  // The alarm comes with the stand's state, not with the run: the body goes from status 1 to
  // status 4 although the level itself has no say in it here.
  state.vacuum_alarm = 1;
  post_state(state);
  veltrin::config::CalvexUltraSettings settings;
  // The title follows the meter type in the settings, where 2 gives Pressure; the run's own meter
  // type isn't set in this test.
  settings.meter_type = 2;
  post_settings(settings);
  run.vacuum_level = 14.26f;
  post_run(run);
  // An ordinary update without a new placement has to pick up the state, the settings and the
  // level together.
  tile.update(gui_data(), false);
  EXPECT_EQ(shown(tile.box(0)), "Pressure");
  EXPECT_EQ(shown(tile.box(1)), "14.3 in");
  EXPECT_EQ(paint_in_cell(tile, kTestStandLayout, 5), 4);
  EXPECT_EQ(at_in(tile, 2, 2), status_pixel(4));
}

// The vacuum tile's layout table in the test stand's cell at (196, 192):
// the tile rectangle is (201, 197, 184, 84) and no box is clipped.
TEST_F(CalvexUltraTileTest, TheVacuumBoxesLieWhereTheirTableSaysInASizeClassFourCell) {
  struct Case {
    Rect rect;
    int font_size;
    int min_font_size;
    int suffix_shrink;
    const char* label;
  };
  // Positions are on the screen, so the tile's corner at (201, 197) is included: the first box
  // starts 7 pixels in from the left. A null label marks a box whose text depends on the run and
  // isn't compared.
  const Case cases[] = {
      {{208, 197, 85, 36}, 18, 12, 6, "Vacuum"}, {{293, 197, 92, 36}, 26, 16, 10, nullptr},
      {{208, 233, 50, 24}, 18, 12, 6, "Target"}, {{293, 233, 92, 24}, 18, 12, 6, nullptr},
      {{201, 261, 184, 20}, 18, 12, 6, nullptr},
  };
  DashboardCalvexUltraVacuum tile;
  const Rect cell{196, 192, 196, 96};
  // The null widget is enough because nothing is painted: rectangles, font sizes and fixed labels
  // are all settled by the placement.
  tile.place(0, nullptr, gui_data(), kHalfLargeTileClass, tile_rect_of_cell(cell));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    EXPECT_EQ(tile.box(i).rect(), c.rect);
    EXPECT_EQ(tile.box(i).font_size(), c.font_size);
    EXPECT_EQ(tile.box(i).min_font_size(), c.min_font_size);
    EXPECT_EQ(tile.box(i).suffix_shrink(), c.suffix_shrink);
    if (c.label != nullptr) {
      EXPECT_EQ(text_of(tile.box(i)), c.label);
    }
  }
}

TEST_F(CalvexUltraTileTest, NoVacuumPlacementAppliesOutsideSizeClassFour) {
  const Rect cell{196, 192, 196, 96};
  for (const int size_class : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(size_class);
    // A new tile for each class, because a tile keeps the rectangles of an earlier placement and
    // would hide a class that places nothing.
    DashboardCalvexUltraVacuum tile;
    tile.place(0, nullptr, gui_data(), size_class, tile_rect_of_cell(cell));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tile.box(i).rect(), Rect{}) << "box " << i;
  }
  DashboardCalvexUltraVacuum placed;
  placed.place(0, nullptr, gui_data(), kHalfLargeTileClass, tile_rect_of_cell(cell));
  // The second placement has another class and another cell, yet the box stays at its first
  // position on the screen: a class without a table leaves the boxes as they were.
  placed.place(0, nullptr, gui_data(), 0, tile_rect_of_cell(Rect{0, 0, 196, 96}));
  EXPECT_EQ(placed.box(0).rect(), (Rect{208, 197, 85, 36}));
}

TEST_F(CalvexUltraTileTest, TheMeterSpeedShowsANewTargetForTwoSecondsThenTheTorque) {
  // The tile takes the fixture's clock, so the test can step through the two seconds to the
  // microsecond instead of waiting.
  DashboardCalvexUltraSpeed tile(clock_);
  CalvexUltraTestRecord run{};
  run.ground_speed = 4.96f;
  run.rotational_speed = 31.6f;
  run.meter_motor_torque = 80.0f;
  post_run(run);
  place_in_cell(tile, kTestStandLayout, 14);
  // Boxes 1 and 2 share the middle of the tile in turn: the target line is blank while the torque
  // is shown, and the other way round. 4.96 mph rounds to 5.0 and 31.6 RPM to 32.
  EXPECT_EQ(cx_box_texts(tile), (std::vector<std::string>{"5.0 mph", "", "80 in-lb", "", "32 RPM"}))
      << "an unchanged target is not shown";

  // The target was 0 when the tile was placed; the change to 5.5 starts the display time and
  // blanks the torque.
  run.ground_speed_target = 5.5f;
  post_run(run);
  tile.update(gui_data(), false);
  EXPECT_EQ(cx_box_texts(tile), (std::vector<std::string>{"5.0 mph", "5.5 target", "", "", "32 RPM"}));
  // Checks the edge of the interval: one microsecond before the end the target is still shown, and
  // at exactly kTargetShownUs it gives way to the torque.
  clock_.advance_us(DashboardCalvexUltraSpeed::kTargetShownUs - 1);
  tile.update(gui_data(), false);
  EXPECT_EQ(shown(tile.box(1)), "5.5 target");
  clock_.advance_us(1);
  tile.update(gui_data(), false);
  EXPECT_EQ(cx_box_texts(tile), (std::vector<std::string>{"5.0 mph", "", "80 in-lb", "", "32 RPM"}));

  struct Case {
    float torque;
    int units;
    int32_t hide;
    const char* line2;
    const char* line3;
  };
  // A torque of 3.2 shows as 0, while 5.0 shows as 5. In metric the zero stays in box 2 but a real
  // figure moves to box 3 with a decimal: 80 in-lb x 0.113 is 9.0 N-m. A motor type of 1 in the
  // run hides the torque altogether.
  const Case cases[] = {
      {3.2f, 0, 0, "0 in-lb", ""}, {3.2f, 1, 0, "0 N-m", ""}, {80.0f, 1, 0, "", "9.0 N-m"},
      {5.0f, 0, 0, "5 in-lb", ""}, {80.0f, 0, 1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.torque << " units " << c.units << " hide " << c.hide);
    post_units(c.units);
    run.meter_motor_torque = c.torque;
    run.motor_type = c.hide;
    post_run(run);
    tile.update(gui_data(), false);
    // The posted run repeats the target of 5.5, and an unchanged target must not start its display
    // time again.
    EXPECT_EQ(shown(tile.box(1)), "");
    EXPECT_EQ(shown(tile.box(2)), c.line2);
    EXPECT_EQ(shown(tile.box(3)), c.line3);
  }
  post_units(1);
  tile.update(gui_data(), false);
  // 4.96 mph x 1.609 is 7.98 km/h, shown as 8.0; the conversion starts from the stored speed, not
  // from the rounded 5.0.
  EXPECT_EQ(shown(tile.box(0)), "8.0 km/h");

  CalvexUltraTestStatus state{};
  state.speed_alarm = 1;
  post_state(state);
  tile.update(gui_data(), false);
  EXPECT_EQ(paint_in_cell(tile, kTestStandLayout, 14), 4);
  EXPECT_EQ(at_in(tile, 2, 2), status_pixel(4));
}

TEST_F(CalvexUltraTileTest, TheDriveStatusShowsTheDriveUnderTest) {
  DashboardCalvexUltraKRotorStatus tile;
  vr_drive_state_t drives{};
  // The figures come from two records: stability and duty cycle from the drive state, the current
  // from the diagnostics. Both are read at the index that the stand's state gives, here 2, and at
  // the first entry within it.
  drives.drive[2].tank[0].drive_value_4 = 0.873f;
  drives.drive[2].tank[0].drive_value_1 = 41.2f;
  post_record(GUI_DATA_IN_MANUAL_RATE, drives);
  GuiDiagnosticsBlock diagnostics{};
  diagnostics.drive_groups[2][0].c = 1.234f;
  post_record(GUI_DATA_IN_DIAGNOSTIC_DATA, diagnostics);
  CalvexUltraTestStatus state{};
  state.motor_type = 2;
  post_state(state);
  place_in_cell(tile, kTestStandLayout, 12);
  // The roundings differ: 87.3% stability goes to the nearest whole number, while 1.234 amps and a
  // duty cycle of 41.2 are rounded up, to 1.24 and 42.
  EXPECT_EQ(cx_box_texts(tile), (std::vector<std::string>{"87% Stability", "1.24 Amps", "42% Duty Cycle"}));
  EXPECT_EQ(paint_in_cell(tile, kTestStandLayout, 12), 1);
  EXPECT_EQ(at_in(tile, 2, 2), status_pixel(1));
  // A drive index outside the drives shows the placeholders.
  for (const int32_t index : {-1, 10000}) {
    state.motor_type = index;
    post_state(state);
    tile.update(gui_data(), false);
    EXPECT_EQ(cx_box_texts(tile), (std::vector<std::string>{"--", "--", "--"})) << index;
  }
}

TEST_F(CalvexUltraTileTest, TheInfoTilesShowTheRunsTextsCutAtTheirFields) {
  CalvexUltraTestRecord run{};
  put_text(run.customer_name, "Ada Farms");
  put_text(run.planter_name, "Planter 24");
  // Fills the whole field, so the tile has to stop at the field's size; looking for a terminating
  // zero would run on into the next member.
  run.memo.fill('x');  // no terminator
  put_text(run.crop_name, "Corn");
  put_text(run.seed_name, "Hybrid 6120");
  put_text(run.row, "12");
  // Shown behind the meter type's name, as the 3 in "Finger 3".
  run.cells_per_revolution = 3;
  put_text(run.brush_setting, "Soft");
  put_text(run.singulator_setting, "Sing 2");
  put_text(run.disk_setting, "Disk 30");
  put_text(run.plate_setting, "Plate 48");
  post_run(run);

  DashboardCalvexUltraCustomerInfo customer;
  place_in_cell(customer, kTestStandLayout, 6);
  EXPECT_EQ(cx_box_texts(customer), (std::vector<std::string>{"Customer Info", "Ada Farms", "Planter 24",
                                                              std::string(run.memo.size(), 'x')}));
  EXPECT_EQ(paint_in_cell(customer, kTestStandLayout, 6), 1);
  EXPECT_EQ(at_in(customer, 2, 2), status_pixel(1));
  DashboardCalvexUltraSeedInfo seed;
  place_in_cell(seed, kTestStandLayout, 10);
  EXPECT_EQ(cx_box_texts(seed), (std::vector<std::string>{"Seed Info", "Corn", "Hybrid 6120", ""}));

  struct Case {
    int32_t type;
    const char* type_text;
    const char* label;
    const char* part;
  };
  // The type picks the name, the label of the last line and which of the four settings it shows.
  // Types 4 and -2 have no name, so the text is a space and the 3. Their last lines differ: 4
  // shows the plate, while -2 falls back to the brush as for type 0.
  const Case cases[] = {
      {0, "Finger 3", "Brush:", "Soft"}, {1, "Vacuum 3", "Sngltr:", "Sing 2"}, {2, "White 3", "Disk:", "Disk 30"},
      {4, " 3", "Plate:", "Plate 48"},   {-2, " 3", "Brush:", "Soft"},
  };
  DashboardCalvexUltraMeterInfo meter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The type is taken from the run here, unlike the vacuum tile's title, which follows the
    // settings.
    run.meter_type = c.type;
    post_run(run);
    place_in_cell(meter, kTestStandLayout, 8);
    EXPECT_EQ(cx_box_texts(meter),
              (std::vector<std::string>{"Meter Info", "Type:", c.type_text, "Row:", "12", c.label, c.part}));
  }
}

// The window, parameter 1 and parameter 2 a release asks for, or the popup
// it posts.
struct CxReleaseOutcome {
  // Window, parameter 1 and parameter 2 of each request, in the order they were made.
  std::vector<std::array<int, 3>> windows;
  std::vector<std::string> popups;
  // Compares windows and popups together, so a tile that posts its refusal and still opens the
  // window fails.
  bool operator==(const CxReleaseOutcome&) const = default;
};

// Lets the test framework print an outcome in words when a comparison fails, instead of as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const CxReleaseOutcome& outcome) {
  for (const auto& w : outcome.windows) out << "window " << w[0] << "," << w[1] << "," << w[2] << " ";
  for (const auto& p : outcome.popups) out << "popup \"" << p << "\" ";
  return out;
}

// Turns one touch on a tile into a value that can be compared, for a given stand state and
// settings.
class CalvexUltraReleaseTest : public CalvexUltraTileTest {
 protected:
  // Settings and state are posted before the tile is placed, so the release is decided on them.
  // The selector is stored as blower_control_mode, which the vacuum tile uses to choose between
  // two settings pages.
  CxReleaseOutcome release_of(DashboardButton& tile, int slot, const CalvexUltraTestStatus& state, uint8_t selector = 0) {
    veltrin::config::CalvexUltraSettings settings;
    settings.blower_control_mode = selector;
    post_settings(settings);
    post_state(state);
    place_in_cell(tile, kTestStandLayout, slot);
    // Cleared right before the release so that the outcome holds this touch's requests alone, and
    // again after copying so that nothing is left for the next call.
    windows_.requests.clear();
    release_at(tile, tile.rect().x + 10, tile.rect().y + 10);
    CxReleaseOutcome outcome{windows_.requests, {}};
    windows_.requests.clear();
    // Just the message of each popup is kept, as the expected outcomes are written in terms of the
    // text.
    for (const Popup& popup : take_posted_popups()) outcome.popups.push_back(popup.message);
    return outcome;
  }
};

TEST_F(CalvexUltraReleaseTest, SettingTilesOpenTheirSettingsOrRefuseWhileAPreviousRunIsSelected) {
  const std::vector<std::array<int, 3>> none;
  const CxReleaseOutcome nothing{none, {}};
  const CalvexUltraTestStatus plain = state_with(0);
  // A finished previous run is selected without the log view; the state below adds the view. The
  // tiles disagree on the first: population still opens its setting, while vacuum and meter speed
  // already refuse.
  const CalvexUltraTestStatus previous = state_with(4, 1, 0);
  const CalvexUltraTestStatus browsing = state_with(4, 1, 1);

  DashboardCalvexUltraPopulation population;
  EXPECT_EQ(release_of(population, 0, plain), (CxReleaseOutcome{{{59, 1, 10}}, {}}));
  EXPECT_EQ(release_of(population, 0, previous), (CxReleaseOutcome{{{59, 1, 10}}, {}})) << "only browsing refuses";
  EXPECT_EQ(
      release_of(population, 0, browsing),
      (CxReleaseOutcome{none, {"The population setpoint cannot be edited while a previous test run is selected."}}));

  DashboardCalvexUltraVacuum vacuum;
  EXPECT_EQ(release_of(vacuum, 5, plain), (CxReleaseOutcome{{{59, 1, 20}}, {}}));
  // A selector of 1 changes the last parameter from 20 to 21; the window stays the same.
  EXPECT_EQ(release_of(vacuum, 5, plain, 1), (CxReleaseOutcome{{{59, 1, 21}}, {}}));
  EXPECT_EQ(release_of(vacuum, 5, previous),
            (CxReleaseOutcome{none, {"The vacuum level cannot be edited while a previous test run is selected."}}));

  DashboardCalvexUltraSpeed speed(clock_);
  EXPECT_EQ(release_of(speed, 14, plain), (CxReleaseOutcome{{{59, 1, 19}}, {}}));
  EXPECT_EQ(release_of(speed, 14, previous),
            (CxReleaseOutcome{none, {"The meter speed cannot be edited while a previous test run is selected."}}));

  DashboardCalvexUltraCustomerInfo customer;
  EXPECT_EQ(release_of(customer, 6, plain), (CxReleaseOutcome{{{59, 0, 0}}, {}}));
  // The info tiles don't refuse while the log is browsed: they go to window 60 instead of 59 and
  // post no popup.
  EXPECT_EQ(release_of(customer, 6, browsing), (CxReleaseOutcome{{{60, 0, 0}}, {}}));
  DashboardCalvexUltraSeedInfo seed;
  EXPECT_EQ(release_of(seed, 10, plain), (CxReleaseOutcome{{{59, 0, 0}}, {}}));
  EXPECT_EQ(release_of(seed, 10, browsing), (CxReleaseOutcome{{{60, 0, 0}}, {}}));
  DashboardCalvexUltraMeterInfo meter;
  EXPECT_EQ(release_of(meter, 8, plain), (CxReleaseOutcome{{{59, 1, 13}}, {}}));
  EXPECT_EQ(release_of(meter, 8, browsing), (CxReleaseOutcome{{{60, 0, 0}}, {}}));

  // The last three tiles have no setting behind them, so a touch on them must give neither a
  // window nor a popup.
  DashboardCalvexUltraSingulation singulation;
  EXPECT_EQ(release_of(singulation, 1, plain), nothing);
  DashboardCalvexUltraSRI spacing;
  EXPECT_EQ(release_of(spacing, 3, plain), nothing);
  DashboardCalvexUltraKRotorStatus drive;
  EXPECT_EQ(release_of(drive, 12, plain), nothing);
}

}  // namespace
}  // namespace Gui::test
