// The row details screen (window 5): the row it opens on and steps to, the
// figure texts of each group from the GUI data, the cell colours painted
// into a 640 x 480 image, the live-seed strip's zoom and replay steps and
// the windows its groups open.
#include "gui/home/row_details/row_details_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/home/row_details/row_details_layout.h"
#include "gui/window/screen_of_window.h"
#include "packets/down_force_blocks.h"
#include "packets/gps_status_block.h"
#include "packets/gui_row_quality_blocks.h"
#include "packets/population_status.h"

namespace Gui::test {
namespace {

constexpr int kRows = 8;
// Content points of the setting buttons, clear of their texts.
constexpr int kPopulationX = 10;
constexpr int kPopulationY = 128;

class RowDetailsScreenTest : public Level2ScreenFixture {
 protected:
  void SetUp() override {
    Level2ScreenFixture::SetUp();
    // A skip in the base SetUp() returns only from that function, so this one has to stop by
    // itself before it posts to a fixture that was not set up.
    if (IsSkipped()) return;
    post_rows({});
  }

  // A planter of kRows rows, the listed ones disabled.
  void post_rows(std::initializer_list<int> disabled) {
    // num_rows and the list of active flags must agree, so exactly one flag is added for each row,
    // in row order.
    veltrin::config::PlanterConfig planter;
    planter.mutable_planter()->set_num_rows(kRows);
    for (int row = 0; row < kRows; ++row) {
      bool active = true;
      // A row stays active as long as no entry of the list equals its index. Indexes count from 0,
      // one less than the number in the screen's title.
      for (const int off : disabled) active = active && off != row;
      planter.mutable_planter()->add_row_active(active);
    }
    post_planter(planter);
  }

  // The row is passed as the window's parameter and may be disabled or out of range. The screen
  // decides which row it really shows, so callers check row() when it matters.
  RowDetailsScreen& open(int row) {
    show_window(kRowDetailsWindow, row, 0, 1, -1);
    return screen_of_window<RowDetailsScreen>(kRowDetailsWindow);
  }

  // The screen refreshed from what was posted, then painted.
  RowDetailsScreen& refresh(RowDetailsScreen& screen) {
    // update() takes the posted data into the boxes and must come before draw(), which would
    // otherwise paint the earlier figures.
    screen.update(gui_data(), 0);
    surface_.fill(kBlue);
    screen.draw(surface_.cr());
    return screen;
  }

  // Joins a box's figure and its suffix into the text as it is seen. Either pointer may be null
  // and then counts as empty, because building a std::string from null is undefined.
  static std::string text(TextBox& box) {
    const char* shown = box.text();
    const char* suffix = box.suffix();
    return std::string(shown != nullptr ? shown : "") + (suffix != nullptr ? suffix : "");
  }

  // A record of kRows rows in which only the given one is filled in and the others stay zero. The
  // row must be below kRows, since it is used as an index without a check.
  static population_status_t population(int row, uint8_t state, uint8_t flags, double seeds) {
    population_status_t record{};
    record.row_count = kRows;
    record.row[static_cast<std::size_t>(row)].state = state;
    record.row[static_cast<std::size_t>(row)].flags = flags;
    record.row[static_cast<std::size_t>(row)].population = seeds;
    return record;
  }
};

TEST_F(RowDetailsScreenTest, OpensOnTheNextEnabledRowAndStepsThroughEnabledRowsWrapping) {
  post_rows({3, 7});
  struct Case {
    int param;
    int row;
    const char* title;
  };
  // Parameter 3 is disabled and moves on to 4, titled Row 5. Parameter 7 is disabled and last, so
  // the search wraps to 0. Values outside 0 to 7 open the first row.
  const Case cases[] = {
      {0, 0, "Row 1 Details"},  {3, 4, "Row 5 Details"},  {7, 0, "Row 1 Details"},
      {-2, 0, "Row 1 Details"}, {40, 0, "Row 1 Details"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    RowDetailsScreen& screen = open(c.param);
    EXPECT_EQ(screen.row(), c.row);
    EXPECT_STREQ(screen.title_box().text(), c.title);
  }
  RowDetailsScreen& screen = open(6);
  screen.browse_up();  // row 8 is disabled: wraps to row 1
  EXPECT_EQ(screen.row(), 0);
  EXPECT_STREQ(screen.title_box().text(), "Row 1 Details");
  // Down from index 0 wraps to 7, which is disabled, and goes on to 6.
  screen.browse_down();
  EXPECT_EQ(screen.row(), 6);
  screen.browse_down();
  EXPECT_EQ(screen.row(), 5);
  // The window's parameter follows the row, so the history returns to it.
  EXPECT_EQ(opened(), (WindowEntry{kRowDetailsWindow, 5, 0, -1}));
}

TEST_F(RowDetailsScreenTest, WithEveryRowDisabledTheIndexStays) {
  post_rows({0, 1, 2, 3, 4, 5, 6, 7});
  // With no enabled row to find, the search has to end by itself, and the requested index 5 is
  // kept.
  EXPECT_EQ(open(5).row(), 5);
}

TEST_F(RowDetailsScreenTest, PopulationShowsThousandsCapsAtTheSetPointLimitAndNamesRowsNotPlanting) {
  struct Case {
    uint8_t state;
    uint8_t flags;
    double seeds;
    int units;
    const char* text;
    int code;
  };
  // Figures are in thousands: 32500 reads 32.5, and 150000 reads 150 without a decimal. With units
  // 1 they are per hectare: 32500 x 2.471 is about 80300, so 80.3. Anything above 1000 thousand
  // reads 1000 in both units. Without the planting flag the text is Not Planting whatever the
  // state.
  const Case cases[] = {
      {kRowStateNormal, kRowPlanting, 32500.0, 0, "32.5", 1},
      {kRowStateNormal, kRowPlanting, 150000.0, 0, "150", 1},
      {kRowStateNormal, kRowPlanting, 32500.0, 1, "80.3", 1},
      {kRowStateNormal, kRowPlanting, 1200000.0, 0, "1000", 1},
      {kRowStateNormal, kRowPlanting, 1200000.0, 1, "1000", 1},
      {kRowStateAlert, kRowPlanting, 1000000.0, 0, "1000", 4},
      {kRowStateNone, 0, 32500.0, 0, "Not Planting", 7},
      {kRowStateAlarm, 0, 0.0, 0, "Not Planting", 7},
      {13, kRowPlanting, 32500.0, 0, "--", 13},
      {kRowStateNone, kRowPlanting, 32500.0, 0, "--", 0},
  };
  RowDetailsScreen& screen = open(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seeds << " state " << int{c.state} << " units " << c.units);
    post_units(c.units);
    post_record(GUI_DATA_IN_ROW_POPULATION, population(2, c.state, c.flags, c.seeds));
    refresh(screen);
    EXPECT_EQ(text(screen.box(kPopulationBox)), c.text);
    // The button's style follows the row's state while the row is planting. Without the planting
    // flag it is 7, even when the state is an alarm.
    EXPECT_EQ(screen.button(RowDetailsScreen::kPopulationButton).style(), c.code);
  }
}

TEST_F(RowDetailsScreenTest, ARowThatIsNotPlantingIsPaintedRedAndOpensFullyZoomedOut) {
  post_record(GUI_DATA_IN_ROW_POPULATION, population(1, kRowStateNormal, kRowPlanting, 32000.0));
  refresh(open(1));
  EXPECT_EQ(at(kPopulationX, kPopulationY), kGreenPixel);

  post_record(GUI_DATA_IN_ROW_POPULATION, population(1, kRowStateNone, 0, 0.0));
  // The window is opened again after the post, because the zoom under test is the one chosen on
  // opening. A planting row opens at 2, as the replay test shows.
  RowDetailsScreen& screen = refresh(open(1));
  EXPECT_EQ(text(screen.box(kPopulationBox)), "Not Planting");
  EXPECT_EQ(at(kPopulationX, kPopulationY), kRedPixel);
  EXPECT_EQ(screen.zoom(), 3);
}

// Needs no fixture, since gps_state_text() works from its two arguments alone.
TEST(GpsStateTextTest, NamesTheFixStateOrTheMissingSpeed) {
  struct Case {
    int speed_status;
    int fix_state;
    const char* text;
  };
  // The speed status is judged first: 0 and 13 give the missing speed even with a good fix. With
  // another status the fix state picks the text, and a value that is no known state, such as -3,
  // falls back to GPS Error.
  const Case cases[] = {
      {0, kGpsStateGood, "Speed\n--"},
      {13, kGpsStateGood, "Speed\n--"},
      {1, kGpsStateWaitingComm, "No\nGPS"},
      {1, kGpsStateLostComm, "No\nGPS"},
      {1, kGpsStateWaitReading, "No GPS\nReadings"},
      {4, kGpsStateLostReadings, "No GPS\nReadings"},
      {1, kGpsStateWaitingFix, "Too Few\nSatellites"},
      {1, kGpsStateLostFix, "Too Few\nSatellites"},
      {1, kGpsStateUnusable, "Unstable\nGPS"},
      {1, kGpsStateTimeJump, "GPS\nError"},
      {1, -3, "GPS\nError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed_status << " " << c.fix_state);
    EXPECT_STREQ(gps_state_text(c.speed_status, c.fix_state).translated(), c.text);
  }
}

TEST_F(RowDetailsScreenTest, TheSpeedShowsWithAGoodOrUnstableFixOrSimulatedElseTheGpsState) {
  struct Case {
    int8_t indicator;
    int8_t state;
    int8_t simulated;
    bool speed_shown;
    const char* text;  // the note over the speed, else the state box
  };
  // The simulated flag wins over lost communication, so a speed is shown without a fix. An
  // indicator of 0 hides the speed although the fix is good.
  const Case cases[] = {
      {1, kGpsStateGood, 0, true, ""},
      {1, kGpsStateUnstable, 0, true, "Unstable"},
      {1, kGpsStateLostComm, 1, true, "Simulated"},
      {1, kGpsStateWaitingFix, 0, false, "Too Few\nSatellites"},
      {0, kGpsStateGood, 0, false, "Speed\n--"},
  };
  RowDetailsScreen& screen = open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.indicator} << " " << int{c.state} << " " << int{c.simulated});
    gps_status gps;
    gps.indicator = c.indicator;
    gps.state = c.state;
    gps.simulated_speed = c.simulated;
    gps.current_speed = 5.04f;
    post_record(GUI_DATA_IN_GPS_STATE, gps);
    refresh(screen);
    EXPECT_EQ(screen.box(kSpeedBox).is_visible(), c.speed_shown);
    // The note box appears and disappears with the speed, and the state box takes their place.
    // With a good fix the note is visible but empty.
    EXPECT_EQ(screen.box(kGpsNoteBox).is_visible(), c.speed_shown);
    EXPECT_EQ(screen.box(kGpsStateBox).is_visible(), !c.speed_shown);
    EXPECT_EQ(text(screen.box(c.speed_shown ? kGpsNoteBox : kGpsStateBox)), c.text);
    if (c.speed_shown) {
      EXPECT_EQ(text(screen.box(kSpeedBox)), "5.0 mph");
    }
  }
}

TEST_F(RowDetailsScreenTest, LossBelowTheGoodLimitReadsGoodElseDollarsPerAcre) {
  struct Case {
    int32_t status;
    float total;
    int units;
    const char* label;
    const char* text;
  };
  // 12.345 is rounded to $12.35, while 150 is shown without cents. Per hectare, 12 x 2.471 gives
  // 29.65, here without the dollar sign. The statuses 0 and 13 give no figure, even for a loss of
  // 2 that lies under the limit.
  const Case cases[] = {
      {1, 2.0f, 0, "Loss/acre", "Good"},   {4, 12.345f, 0, "Loss/acre", "$12.35"},
      {4, 150.0f, 0, "Loss/acre", "$150"}, {4, 12.0f, 1, "Loss/hectare", "29.65"},
      {0, 2.0f, 0, "Loss/acre", "--"},     {13, 12.0f, 1, "Loss/hectare", "--"},
  };
  RowDetailsScreen& screen = open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.total << " units " << c.units);
    post_units(c.units);
    YieldLossBlock block{};
    // The limit is the same in each case: a loss of 2 lies below it, the others above.
    block.good_threshold = 5.0f;
    block.row_count = kRows;
    block.rows[0] = {c.status, c.total, 0.0f, 0.0f};
    post_record(GUI_DATA_IN_ECONOMIC_LOSS, block);
    refresh(screen);
    EXPECT_EQ(text(screen.box(kLossLabelBox)), c.label);
    EXPECT_EQ(text(screen.box(kLossBox)), c.text);
  }
}

TEST_F(RowDetailsScreenTest, VacuumBelowOneInchReadsAsNoneAndAPressureSensorRenamesTheGroup) {
  struct Case {
    VacuumRow row;
    const char* label;
    const char* text;
  };
  // 15.24 is shown with one decimal as 15.2in. No figure appears for 0.8, which is under one inch,
  // for a row without either sensor, or for a row without data, although the last two carry a
  // value of 6.0. The label changes only for the pressure sensor.
  const Case cases[] = {
      {{kQualityNormal, 1, 0, 0, 15.24f}, "Vacuum", "15.2in"}, {{kQualityNormal, 1, 0, 0, 0.8f}, "Vacuum", "--"},
      {{kQualityNormal, 0, 1, 0, 6.0f}, "Pressure", "6.0in"},  {{kQualityNormal, 0, 0, 0, 6.0f}, "Vacuum", "--"},
      {{kQualityNoData, 1, 0, 0, 6.0f}, "Vacuum", "--"},
  };
  RowDetailsScreen& screen = open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.vacuum);
    VacuumBlock block{};
    block.row_count = kRows;
    block.rows[0] = c.row;
    post_record(GUI_DATA_IN_VACUUM, block);
    refresh(screen);
    EXPECT_EQ(text(screen.box(kVacuumLabelBox)), c.label);
    EXPECT_EQ(text(screen.box(kVacuumBox)), c.text);
  }
}

TEST_F(RowDetailsScreenTest, DownForceLinesTakeTheirCodesUnlessTheLoadsAreIgnored) {
  struct Case {
    uint8_t sensor_flags;
    const char* label;
    int button_code;
    int line_codes[3];
    const char* average;
    Pixel margin_cell;
  };
  // The posted statuses are 4, 6 and 1 in each case and only the sensor flags differ. A working
  // sensor passes them to the lines; a disabled one turns the lines to 1 and the button to 4 but
  // keeps the average; without a sensor the lines read 4 and the average is blank.
  const Case cases[] = {
      {kLoadSensorPresent, "Down Force", 1, {4, 6, 1}, "210 lbs", kRedPixel},
      {kLoadSensorPresent | kLoadSensorDisabled, "Loads Ignored", 4, {1, 1, 1}, "210 lbs", kGreenPixel},
      {0, "Down Force", 1, {4, 4, 4}, "--", kYellowPixel},
  };
  RowDetailsScreen& screen = open(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.sensor_flags});
    DownForceStatus block{};
    block.row_count = kRows;
    DownForceRowStatus& row = block.rows[0];
    row.row_status = 4;
    row.margin_status = 6;
    row.ground_contact_status = 1;
    row.sensor_flags = c.sensor_flags;
    row.average_load = 210.0f;
    row.average_margin = -20.0f;
    row.average_ground_contact = 99.97f;
    post_record(GUI_DATA_IN_DOWN_FORCE, block);
    refresh(screen);
    EXPECT_EQ(text(screen.box(kDownForceLabelBox)), c.label);
    EXPECT_EQ(screen.button(RowDetailsScreen::kDownForceButton).style(), c.button_code);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(screen.cell_code(i), c.line_codes[i]) << i;
    EXPECT_EQ(text(screen.box(kAverageBox)), c.average);
    // The margin and contact figures are compared only where a load sensor is present. The contact
    // of 99.97 is rounded up to 100%.
    if (c.sensor_flags != 0) {
      EXPECT_EQ(text(screen.box(kMarginBox)), "0 lbs");  // a negative margin reads 0
      EXPECT_EQ(text(screen.box(kContactBox)), "100%");
    }
    // The point lies in the margin's cell, so its colour follows the second line code: 6 is red, 1
    // green and 4 yellow.
    EXPECT_EQ(at(10, 217), c.margin_cell);
  }
}

// Whether the drawing area's queued redraw covers the rect; the queue is
// emptied.
bool queued_over(GtkWidget* drawing_area, const GdkRectangle& rect) {
  // The call hands over the region and clears the window's update area in one go, so asking twice
  // gives null the second time. The caller owns the region and has to destroy it.
  GdkRegion* region = gdk_window_get_update_area(gtk_widget_get_window(drawing_area));
  if (region == nullptr) return false;
  // Only full cover counts. A region that overlaps part of the rect gives false.
  const bool covered = gdk_region_rect_in(region, &rect) == GDK_OVERLAP_RECTANGLE_IN;
  gdk_region_destroy(region);
  return covered;
}

TEST_F(RowDetailsScreenTest, ThePlacementCellIsRedrawnAtEveryChangeOfTheBlink) {
  RowDetailsScreen& screen = open(0);
  GtkWidget* drawing_area = screen.drawing_area();
  // GTK queues no redraw for a widget that is not mapped, so the main loop is run until it is. The
  // iterations do not block, and their number is bounded, so a window that never maps fails the
  // check below instead of hanging the test.
  for (int i = 0; i < 1000 && !gtk_widget_get_mapped(drawing_area); ++i) g_main_context_iteration(nullptr, FALSE);
  ASSERT_TRUE(gtk_widget_get_mapped(drawing_area));
  const GdkRectangle cell{9, 311, 300, 44};
  model().tick();
  screen.update(gui_data(), 0);
  // Called only to empty the queue. Otherwise redraws left from opening the window would count for
  // the first step.
  queued_over(drawing_area, cell);
  struct Step {
    int64_t advance_us;
    int blink;
    bool redrawn;
    Pixel frame;
  };
  // The advances add up to 0.1, 1.7, 1.9 and 2.1 s. The phase flips at the second and fourth
  // steps, and only there may a redraw be queued. The cell's frame is yellow in phase 1 and green
  // in phase 0.
  const Step steps[] = {
      {100'000, 1, false, kYellowPixel},
      {1'600'000, 0, true, kGreenPixel},
      {200'000, 0, false, kGreenPixel},
      {200'000, 1, true, kYellowPixel},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.advance_us);
    clock_.advance_us(step.advance_us);
    // The blink phase is kept by the model, so the model has to tick after the clock moves and
    // before the screen updates.
    model().tick();
    ASSERT_EQ(model().blink_phase_slow(), step.blink);
    refresh(screen);
    EXPECT_EQ(queued_over(drawing_area, cell), step.redrawn);
    EXPECT_EQ(at(12, 330), step.frame);
  }
}

TEST_F(RowDetailsScreenTest, ReplayButtonsZoomWhileRunningAndStepWithinThirtyFeetWhilePaused) {
  // A planting row makes the strip open at zoom 2, which leaves a step in either direction. A row
  // that is not planting would open at 3, already the widest.
  post_record(GUI_DATA_IN_ROW_POPULATION, population(0, kRowStateNormal, kRowPlanting, 30000.0));
  RowDetailsScreen& screen = open(0);
  ASSERT_EQ(screen.zoom(), 2);
  // The same buttons do different work by state: while the strip runs, rewind and forward change
  // the zoom, and while it is paused they move the view.
  const auto rewind = [] { tap(352, 333); };
  const auto play_pause = [] { tap(425, 333); };
  const auto forward = [] { tap(498, 333); };
  rewind();
  EXPECT_EQ(screen.zoom(), 3);
  rewind();
  EXPECT_EQ(screen.zoom(), 3);
  // Forward narrows the zoom one step at a time down to 0. The repeated 0 checks that another tap
  // does not go below it.
  for (const int zoom : {2, 1, 0, 0}) {
    forward();
    EXPECT_EQ(screen.zoom(), zoom);
  }
  play_pause();
  ASSERT_TRUE(screen.paused());
  // At zoom 0 each rewind moves 5 feet back and stops at 25, still inside the 30 feet of replay.
  // The offsets are multiples of 5, which a float holds exactly, so comparing for equality is
  // sound.
  for (const float offset : {5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 25.0f}) {
    rewind();
    EXPECT_EQ(screen.offset_feet(), offset);
  }
  // Forward returns by the same 5-foot steps and stays at 0, the present position.
  for (const float offset : {20.0f, 15.0f, 10.0f, 5.0f, 0.0f, 0.0f}) {
    forward();
    EXPECT_EQ(screen.offset_feet(), offset);
  }
  // At the widest zoom a rewind stops at 30 - 30 feet.
  play_pause();
  // The strip is running again at zoom 0, so three rewinds widen it to 3 before the next pause.
  rewind();
  rewind();
  rewind();
  play_pause();
  rewind();
  EXPECT_EQ(screen.zoom(), 3);
  EXPECT_EQ(screen.offset_feet(), 0.0f);
  // A row change runs the strip again.
  screen.browse_up();
  EXPECT_FALSE(screen.paused());
}

TEST_F(RowDetailsScreenTest, GroupsOpenTheirPagesAndThePlacementAreaOnlyInItsCell) {
  VacuumBlock vacuum{};
  // Index 0 is the row the window is opened on, so the readings below are filled in for that row
  // alone.
  vacuum.row_count = kRows;
  vacuum.rows[0] = {kQualityNormal, 1, 0, 0, 12.0f};
  post_record(GUI_DATA_IN_VACUUM, vacuum);
  post_record(GUI_DATA_IN_ROW_POPULATION, population(0, kRowStateNormal, kRowPlanting, 30000.0));
  SingulationBlock singulation{};
  singulation.rows[0].status = kQualityNormal;
  post_record(GUI_DATA_IN_ROW_SINGULATION, singulation);
  RideQualityBlock ride{};
  ride.rows[0].status = kQualityNormal;
  post_record(GUI_DATA_IN_RIDE_QUALITY, ride);
  YieldLossBlock loss{};
  loss.rows[0].status = kQualityNormal;
  post_record(GUI_DATA_IN_ECONOMIC_LOSS, loss);
  gps_status gps;
  gps.indicator = 1;
  gps.state = kGpsStateUnstable;
  post_record(GUI_DATA_IN_GPS_STATE, gps);
  struct Case {
    int x;
    int y;
    WindowEntry window;
  };
  // The placement cell spans x 9 to 308 and y 311 to 354, so (150, 340) lies inside it and (400,
  // 420) outside. The last case therefore expects the window to stay.
  const Case cases[] = {
      {100, 60, {kLevel2PopulationWindow, 0, 0, -1}},
      {300, 60, {kLevel2SingulationWindow, 0, 0, -1}},
      {450, 60, {kLevel2SingulationWindow, 0, 0, -1}},
      {100, 200, {kLevel2NimbrelWindow, 0, 0, -1}},
      {300, 140, {kLevel2VacuumWindow, 0, 0, -1}},
      {450, 140, {70, 1, 5, -1}},
      {300, 230, {kLevel2RideQualityWindow, 0, 0, -1}},
      {450, 230, {kLevel2EconomicLossWindow, 0, 0, -1}},
      {150, 340, {kLevel2PlacementWindow, 0, 0, -1}},
      {400, 420, {kRowDetailsWindow, 0, 0, 0}},  // outside the placement cell: stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // Opened anew for each case, because the tap before has usually led to another window.
    open(0);
    tap(c.x, c.y);
    // If the tap opened nothing, a fixed entry is used instead of opened(). Its values match those
    // of the last case, so the same comparison serves for staying and for leaving.
    const WindowEntry shown =
        get_current_window() == kRowDetailsWindow ? WindowEntry{kRowDetailsWindow, 0, 0, 0} : opened();
    EXPECT_EQ(shown, c.window);
  }
}

}  // namespace
}  // namespace Gui::test
