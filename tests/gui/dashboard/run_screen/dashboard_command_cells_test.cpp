// The right column of the run screen: the four cells painted in their
// frames with their boxes, what each cell shows for the GUI data the test
// sets, the action of a release on each, the row-alarm strip with its mute
// command, the hold allowed as the model says at the release, and on the
// test stand the deletion after a question, the print list with its
// preview and the arrows that step through the stored runs.
#include "gui/dashboard/run_screen/dashboard_command_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "companion/display_sharing/remote_display_activity.h"
#include "companion/remote_display.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/boundary_recording/boundary_recorder.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard/run_screen/dashboard_test_stand_actions.h"
#include "gui/dashboard_base/tiles/recording_tiles.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/window/screen_of_window.h"
#include "packets/data_proc_packets.h"
#include "packets/down_force_blocks.h"
#include "packets/population_status.h"
#include "support/posted_popups.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

constexpr RgbColor kWhiteText{1, 1, 1};
constexpr RgbColor kGreyText{0.5, 0.5, 0.5};
constexpr RgbColor kYellowText{1, 1, 0};
constexpr RgbColor kRedText{1, 0, 0};
// The cells' fill (frame state 8).
constexpr Pixel kCellFill{20, 20, 20};

// The six-tile layout with the map tile in its corner slot 5.
DisplayConfig map_corner_display() {
  DisplayConfig display;
  display.dashboard_layout = 7;
  // Index 5 holds tile 61, the map; that is what makes the map cell offer the large map.
  display.dashboard_layouts[7] = {2, 3, 28, 5, 4, 61, 6, 1, 12, 1, 8, 1, 11, 1, 48, 1, 1};
  return display;
}

// The data processing commands waiting, by type; released.
std::vector<int32_t> take_commands() {
  std::vector<int32_t> types;
  // Each packet begins with its type as an int32_t. The pop hands the packet over, so it is
  // released here, after the type has been read.
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    types.push_back(*static_cast<int32_t*>(packet));
    if (types.back() == PROC_CMD_DOWN_FORCE_COMMAND) {
      // The type alone does not tell a hold from other down-force commands, so the content is
      // checked while the packet still exists.
      EXPECT_TRUE(static_cast<DownForceCommandPacket*>(packet)->command.issue_hold_request());
    }
    release_data_proc_packet(packet);
  }
  return types;
}

class CommandCellsTest : public StripTileTest {
 protected:
  // The commands are emptied last, since the steps before may have queued some and the tests
  // compare the complete list.
  void SetUp() override {
    StripTileTest::SetUp();
    // Builds the collection from recording tiles, which note the calls made to them, so a test can
    // ask which tiles were placed.
    DashboardButtonCollection::create_buttons(kRecordingBuilders);
    post_display(map_corner_display());
    take_commands();
  }
  // The recorder and the serving state are global. They are put back before the base fixture ends,
  // so that the next test does not start with a recording or a sharing display.
  void TearDown() override {
    take_commands();
    boundary_recorder_destroy();
    remote_display_set_serving(false);
    StripTileTest::TearDown();
  }

  void show() {
    screen_.show_screen(gui_data(), nullptr);
    screen_.update(gui_data(), 1);
  }
  // The cells act on the release, so no press is sent before it.
  void release_at(double x, double y) {
    GdkEventButton event = button_event_at(x, y);
    screen_.release(nullptr, &event);
  }
  // Boxes 0 and 1 belong to the hold cell, 2 to the map cell, 3 to 11 are the variants of the
  // setup cell, and 12 is the next cell.
  TextBox& box(int index) { return screen_.cells().box(index); }

  // Nimbrel down-force control detected, with its control record.
  void post_nimbrel(const DownForceControlState& control) {
    // The control needs two things: the feature marked as detected in the system info and the
    // record with its state.
    system_info_data info{};
    info.feature_status[kFeatureKalvornDownForce] = kFeatureDetected;
    post_system_info(info);
    post_record(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
  }
  void post_alarm(int alarm_rows, int failed_row, int clutch_rows = 0) {
    // A negative failed_row stands for "no single row". The first clutch_rows rows get the clutch
    // flag; the record announces 8 rows, so the argument must not exceed that.
    population_status_t population{};
    population.alarm_rows = static_cast<uint8_t>(alarm_rows);
    population.single_failed_row = failed_row < 0 ? kNoSingleFailedRow : static_cast<uint8_t>(failed_row);
    population.row_count = 8;
    for (int row = 0; row < clutch_rows; ++row) population.row[static_cast<std::size_t>(row)].flags = kRowClutchFailure;
    post_record(GUI_DATA_IN_ROW_POPULATION, population);
  }

  // Window 0 is the normal run screen. It gets the fixture's clock, so time passes for it only as
  // a test advances it.
  DashboardScreen screen_{0, clock_};
};

TEST_F(CommandCellsTest, TheFourCellsArePaintedInTheirFramesWithTheirBoxes) {
  show();
  // Blue occurs nowhere in the column, so a pixel that the screen fails to paint stands out.
  surface_.fill(kBlue);
  screen_.draw(surface_.cr());
  // Points near the top, middle and bottom of the four cells. x 560 is left of the boxes, which
  // begin at 562, so no text can cover the fill.
  for (const int y : {100, 150, 185, 200, 250, 280, 296, 330, 375, 392, 430, 470}) {
    EXPECT_EQ(at(560, y), kCellFill) << y;
  }
  // The column's left edge and the gaps between the cells stay black.
  EXPECT_EQ(at(558, 150), kBlackPixel);
  EXPECT_EQ(at(639, 150), kBlackPixel);
  // Several boxes share one area because they are alternatives: the setup cell is either box 3
  // alone, 4 to 7 for sharing, or two halves of 43 pixels each, 8 and 9 or 10 and 11.
  const std::array<Rect, kCommandCellBoxes> rects = {{
      {562, 100, 72, 86},
      {562, 138, 72, 46},
      {562, 196, 72, 86},
      {562, 292, 72, 86},
      {565, 291, 30, 18},
      {601, 291, 30, 18},
      {562, 308, 72, 40},
      {562, 350, 72, 28},
      {562, 292, 72, 43},
      {562, 335, 72, 43},
      {562, 292, 72, 43},
      {562, 335, 72, 43},
      {562, 388, 72, 86},
  }};
  for (int i = 0; i < kCommandCellBoxes; ++i) {
    EXPECT_EQ(box(i).rect(), rects[static_cast<std::size_t>(i)]) << i;
    // In the plain state one box per cell is visible: 0, 2, 3 and 12.
    EXPECT_EQ(box(i).hidden(), i != 0 && i != 2 && i != 3 && i != 12) << i;
  }
  EXPECT_EQ(text_of(box(2)), "Large\nMap");
  EXPECT_EQ(text_of(box(3)), "Setup");
  EXPECT_EQ(text_of(box(12)), "Dash\nView");
  EXPECT_EQ(box(3).fg(), kWhiteText);
  EXPECT_EQ(box(3).style(), 0);
  // Without Nimbrel control the hold cell shows the local time.
  const std::string clock = text_of(box(0));
  // The real time is shown, so just the form can be checked: two digits, a colon, two digits and a
  // line break. AM or PM is kept apart as the suffix.
  ASSERT_EQ(clock.size(), 6u) << clock;
  EXPECT_EQ(clock[2], ':');
  EXPECT_EQ(clock[5], '\n');
  EXPECT_TRUE(suffix_of(box(0)) == "AM" || suffix_of(box(0)) == "PM");
}

TEST_F(CommandCellsTest, TheClockTextIsTwelveHourWithItsHalfOfTheDay) {
  // The hours on both sides of midnight and noon: 0 reads as 12 AM and 12 as 12 PM.
  const std::pair<int, const char*> cases[] = {
      {0, "12:05\nAM"}, {11, "11:05\nAM"}, {12, "12:05\nPM"}, {23, "11:05\nPM"}};
  for (const auto& [hour, expected] : cases) {
    std::tm local{};
    local.tm_hour = hour;
    local.tm_min = 5;
    const ClockText clock = clock_cell_text(local);
    EXPECT_EQ(std::string(clock.text.data()) + clock.suffix, expected) << hour;
  }
}

TEST_F(CommandCellsTest, TheHoldCellShowsTheFirstRowThatApplies) {
  // Active without enabled is the state in which a hold is refused.
  DownForceControlState refused{};
  refused.active = 1;
  DownForceControlState running = refused;
  running.enabled = 1;
  DownForceControlState automatic{};
  automatic.enabled = 1;
  automatic.auto_hold = 1;
  DownForceControlState timed{};
  timed.enabled = 1;
  timed.operator_hold = 1;
  // A remaining time is rounded up: 7.2 seconds read as "8 sec".
  timed.hold_time_remaining = 7.2f;
  struct Case {
    const char* name;
    int mode;
    int32_t replay;
    int32_t boundary;
    const DownForceControlState* nimbrel;  // null: no Nimbrel control
    const char* text;
    const char* suffix;
    RgbColor fg;
    bool recording_shown;
  };
  // Several rows fulfil more than one condition on purpose, to fix the order. A replay comes
  // before a recording, as in "replay searching" with boundary state 2. A recording comes before
  // the hold, as in "inner paused" with the control running. Boundary states 2 and 3 record, 4 and
  // 5 are paused, and 0, 1 and 6 leave the cell to the hold.
  const Case cases[] = {
      {"paused", 0, kReplayOff, 4, nullptr, "RESUME\n", "", kYellowText, true},
      {"inner paused", 0, kReplayOff, 5, &running, "RESUME\n", "", kYellowText, true},
      {"recording", 0, kReplayOff, 3, nullptr, "PAUSE\n", "", kRedText, true},
      {"recording before hold", 0, kReplayOff, 2, &running, "PAUSE\n", "", kRedText, true},
      {"hold not allowed", 0, kReplayOff, 1, &refused, "Hold", "", kGreyText, false},
      {"control running", 0, kReplayOff, 0, &running, "Hold", "", kWhiteText, false},
      {"automatic hold", 0, kReplayOff, 0, &automatic, "Cancel\nAuto\nHold", "", kYellowText, false},
      {"timed hold", 0, kReplayOff, 6, &timed, "Hold\n", "8 sec", kWhiteText, false},
      {"replay searching", 1, kReplayOff, 2, &running, "Replay\nSearching", "", kWhiteText, false},
      {"replay active", 2, kReplayRecordFound, 0, nullptr, "Replay\nActive", "", kWhiteText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system_info_data info{};
    info.system_mode = static_cast<uint8_t>(c.mode);
    if (c.nimbrel != nullptr) info.feature_status[kFeatureKalvornDownForce] = kFeatureDetected;
    post_system_info(info);
    // Without control an empty record is posted, so the state of the case before does not remain
    // in the model.
    post_record(GUI_DATA_IN_DOWN_FORCE_CONTROL, c.nimbrel != nullptr ? *c.nimbrel : DownForceControlState{});
    post_planting_data_state(c.replay);
    model().set_boundary_state(c.boundary);
    // A new screen for each case starts from boxes that no earlier case has changed.
    DashboardScreen screen(0);
    screen.show_screen(gui_data(), nullptr);
    screen.update(gui_data(), 1);
    EXPECT_EQ(text_of(screen.cells().box(0)), c.text);
    EXPECT_EQ(suffix_of(screen.cells().box(0)), c.suffix);
    EXPECT_EQ(screen.cells().box(0).fg(), c.fg);
    EXPECT_EQ(screen.cells().box(1).hidden(), !c.recording_shown);
  }
}

TEST_F(CommandCellsTest, TheMapCellNamesWhereItLeadsTo) {
  struct Case {
    int layout;
    int corner_tile;
    const char* text;
  };
  // Layout 7 offers the large map only with tile 61 in its corner slot 5. Layout 3 has tile 61 in
  // slot 5 too, but that is not its corner, so it reads "Map". Layouts 8 and 9 already show the
  // map, so the cell leads home whatever the corner holds.
  const Case cases[] = {
      {7, 61, "Large\nMap"}, {7, 2, "Map"}, {3, 61, "Map"}, {8, 61, "Home"}, {9, 1, "Home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    DisplayConfig display = map_corner_display();
    display.dashboard_layout = static_cast<int8_t>(c.layout);
    display.dashboard_layouts[static_cast<std::size_t>(c.layout)][5] = static_cast<uint8_t>(c.corner_tile);
    post_display(display);
    show();
    EXPECT_EQ(text_of(box(2)), c.text);
  }
  // A four-tile layout's corner is slot 3.
  DisplayConfig display = map_corner_display();
  display.dashboard_layout = 3;
  display.dashboard_layouts[3][3] = 61;
  post_display(display);
  show();
  EXPECT_EQ(text_of(box(2)), "Large\nMap");
}

TEST_F(CommandCellsTest, DemoModeSplitsTheSetupCellWithAWhiteLine) {
  system_info_data info{};
  info.flags = 1;
  post_system_info(info);
  show();
  // Of the setup cell's boxes just 10 and 11, its two halves, are visible.
  for (int i = 3; i <= 11; ++i) EXPECT_EQ(box(i).hidden(), i != 10 && i != 11) << i;
  EXPECT_EQ(text_of(box(10)), "Demo\nMode");
  EXPECT_EQ(text_of(box(11)), "Setup");
  surface_.fill(kBlue);
  screen_.draw(surface_.cr());
  // The line lies where the two halves meet, 292 + 43 = 335, and reaches close to the left edge of
  // the cell.
  EXPECT_EQ(at(598, 335), (Pixel{255, 255, 255}));
  EXPECT_EQ(at(566, 335), (Pixel{255, 255, 255}));
  EXPECT_EQ(at(565, 350), kCellFill);
}

TEST_F(CommandCellsTest, TheSharingBoxesLightForOneUpdatePerSendOrReceive) {
  // Set before the show, so the cell comes up in its sharing form, with boxes 4 to 7.
  remote_display_set_serving(true);
  show();
  ASSERT_NE(remote_display_activity(), nullptr);
  for (int i = 3; i <= 11; ++i) EXPECT_EQ(box(i).hidden(), i < 4 || i > 7) << i;
  EXPECT_EQ(text_of(box(6)), "Sharing\nData");
  // One note lights the send box for a single update: it is green after the first one below and
  // back to the cell's fill after the second, without anything being switched off.
  remote_display_note_send();
  screen_.update(gui_data(), 0);
  EXPECT_EQ(box(4).style(), 1);
  EXPECT_EQ(box(4).bg(), (RgbColor{0, 1, 0}));
  EXPECT_EQ(box(4).fg(), (RgbColor{0, 0, 0}));
  EXPECT_EQ(box(5).style(), 0);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(box(4).style(), 0);
  EXPECT_EQ(box(4).bg(), (RgbColor{20.0 / 255, 20.0 / 255, 20.0 / 255}));
  surface_.fill(kBlue);
  screen_.draw(surface_.cr());
  EXPECT_EQ(at(598, 350), (Pixel{255, 255, 255}));

  // The viewer lights its receive box instead.
  remote_display_set_serving(false);
  post_system_mode(kRemoteViewerMode);
  screen_.update(gui_data(), 0);
  remote_display_note_receive();
  screen_.update(gui_data(), 0);
  EXPECT_EQ(text_of(box(6)), "Remote\nViewer");
  EXPECT_EQ(box(5).style(), 1);
  EXPECT_EQ(box(4).style(), 0);
}

TEST_F(CommandCellsTest, RowAlarmsShowTheAlarmStripWhoseNextCellMutesThem) {
  show();
  ASSERT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), &recording_tile(64));
  // Forgets the calls from showing the screen. The list must stay empty to the end, which proves
  // that changing the strip does not place the other tiles again.
  recording_tile(2).take_calls();
  post_alarm(1, 2);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(bottom_strip_state().strip_tile, 64) << "a new failure ends the update at the row jump";
  // Changing to the alarm strip takes a second update, because the first one ended at the jump to
  // the failed row.
  screen_.update(gui_data(), 0);
  EXPECT_EQ(bottom_strip_state().strip_tile, kRowAlarmStrip);
  EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), &recording_tile(63));
  EXPECT_EQ(model().view(), kRowAlarmStrip);
  EXPECT_TRUE(recording_tile(2).take_calls().empty()) << "the strip alone is placed";
  EXPECT_EQ(text_of(box(12)), "Mute");
  EXPECT_EQ(box(12).fg(), kWhiteText);
  // y 432 is in the next cell. While the alarm strip is up, a release there acknowledges the alarm
  // instead of opening the dash view.
  release_at(598, 432);
  EXPECT_EQ(take_commands(), (std::vector<int32_t>{PROC_CMD_ACKNOWLEDGE_ROW_ALARM}));

  // Two alarm rows and no single failed one: the cell turns grey and reads "Row\nFail".
  post_alarm(2, -1);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(text_of(box(12)), "Row\nFail");
  EXPECT_EQ(box(12).fg(), kGreyText);
  post_alarm(1, -1, 1);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(text_of(box(12)), "Clutch\nActive");

  // With no alarm rows left, the strip shown before the alarm comes back without a touch.
  post_alarm(0, -1);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(bottom_strip_state().strip_tile, 64);
  EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), &recording_tile(64));
  EXPECT_EQ(text_of(box(12)), "Dash\nView");
  EXPECT_TRUE(recording_tile(2).take_calls().empty());
}

TEST_F(CommandCellsTest, ASummaryStripIsLeftByTheNextCell) {
  show();
  // The user's own strip is 66 while 64 is showing. Leaving the summary has to lead to 66, so the
  // way back goes by the user's choice and not by the strip last seen.
  bottom_strip_state().user_strip_tile = 66;
  select_strip_tile(kLastPassSummaryStrip, false);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(text_of(box(12)), "Exit Last\nPass\nSummary");
  release_at(598, 432);
  EXPECT_EQ(bottom_strip_state().strip_tile, 66);
  EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), &recording_tile(66));
  EXPECT_EQ(bottom_strip_state().user_strip_tile, 66);
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(CommandCellsTest, TheHoldIsToggledWhenTheModelAllowsItAtTheRelease) {
  DownForceControlState control{};
  // Active but not enabled: the hold is refused, the text is grey and the release sends nothing.
  control.active = 1;
  post_nimbrel(control);
  show();
  EXPECT_EQ(box(0).fg(), kGreyText);
  release_at(598, 145);
  EXPECT_TRUE(take_commands().empty());
  // Allowed later: the release reads the model, before any update.
  control.enabled = 1;
  post_record(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
  // No update has run since the new record, so the boxes still show the old state; the release
  // must decide by the model.
  release_at(598, 145);
  EXPECT_EQ(take_commands(), (std::vector<int32_t>{PROC_CMD_DOWN_FORCE_COMMAND}));
  // A Kalvorn system offers no Nimbrel hold.
  veltrin::config::PlanterConfig planter;
  planter.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  post_planter(planter);
  // The action is asked for directly, as opening the date and time window would need the window
  // manager.
  EXPECT_EQ(command_cell_action(read_command_cell_state(gui_data(), 0, 64, false), 598, 145),
            CommandCellAction::kOpenDateTime);
}

TEST_F(CommandCellsTest, TheHoldCellPausesAndResumesABoundaryRecording) {
  BoundaryRecorder* recorder = boundary_recorder_create(gui_data(), nullptr, Rect{});
  // This call already queues the first of the three prompt commands counted at the end.
  recorder->set_state(kBoundaryRecordingField);
  show();
  release_at(598, 145);
  EXPECT_EQ(recorder->state(), kBoundaryFieldPaused);
  EXPECT_EQ(model().boundary_state(), kBoundaryFieldPaused);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(text_of(box(0)), "RESUME\n");
  release_at(598, 145);
  EXPECT_EQ(recorder->state(), kBoundaryRecordingField);
  // The parentheses matter: they make three copies of the command, while braces would list 3 and
  // the command as two elements. One comes from the state set above, one from the pause and one
  // from the resume; a hold command among them would fail the test.
  EXPECT_EQ(take_commands(), std::vector<int32_t>(3, PROC_CMD_HOLD_NEARBY_FIELD_PROMPT))
      << "only the nearby-field prompt's hold at each state";
}

TEST_F(CommandCellsTest, OnTheTestStandTheCellsDeletePrintSetUpAndStep) {
  post_system_mode(kTestStandMode);
  show();
  EXPECT_EQ(text_of(box(0)), "Delete\nTest");
  EXPECT_TRUE(box(1).hidden());
  EXPECT_EQ(text_of(box(2)), "Print");
  // Boxes 8 and 9, the two halves of the test stand's setup cell, are the visible ones.
  for (int i = 3; i <= 11; ++i) EXPECT_EQ(box(i).hidden(), i != 8 && i != 9) << i;
  EXPECT_EQ(text_of(box(8)), "Calvex\nUltra");
  EXPECT_EQ(text_of(box(12)), "Next");
  surface_.fill(kBlue);
  screen_.draw(surface_.cr());
  EXPECT_EQ(at(598, 335), (Pixel{255, 255, 255}));
  // Two tested meters listed for printing, four to a page.
  for (const uint32_t test : {7u, 8u}) {
    CalvexUltraTestRecord record{};
    // Runs are told apart by their number, so the two records need different ones to count as two.
    record.test_number = test;
    model().test_print().add_test(record);
  }
  screen_.update(gui_data(), 0);
  EXPECT_EQ(text_of(box(2)), "Print\n");
  EXPECT_EQ(suffix_of(box(2)), "2 of 4");
}

// A PNG of one colour.
void write_arrow_png(const std::string& path, RgbColor color) {
  // One plain colour per arrow, so a single pixel tells which image was painted.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
  cairo_paint(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

class TestStandCellsTest : public CommandCellsTest {
 protected:
  void SetUp() override {
    CommandCellsTest::SetUp();
    post_system_mode(kTestStandMode);
    // Drops popups left from before, so the tests can count their own.
    take_posted_popups();
  }
  // The fields not named stay zero. Only a complete run that is also selected counts as a
  // selection; with from_log set as well, the screen is browsing the log.
  void post_stand(int32_t state, int32_t selected, int32_t from_log) {
    CalvexUltraTestStatus status{};
    status.test_state = state;
    status.completed_test_selected = selected;
    status.loaded_from_log = from_log;
    post_record(GUI_DATA_IN_CXULTRA_TEST_STATE, status);
  }
};

TEST_F(TestStandCellsTest, TheHoldCellDeletesTheSelectedRunOnlyAfterAYes) {
  show();
  release_at(598, 145);
  std::vector<Popup> told = take_posted_popups();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].message, "A completed test must be selected before it can be deleted.");
  // A selection that is not a completed run is refused too.
  post_stand(CXULTRA_TEST_RUNNING, 1, 0);
  release_at(598, 145);
  ASSERT_EQ(take_posted_popups().size(), 1u);
  EXPECT_TRUE(take_commands().empty());

  post_stand(CXULTRA_TEST_COMPLETE, 1, 1);
  release_at(598, 145);
  told = take_posted_popups();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].message, "Are you sure that you want to delete the data for the selected test run?");
  EXPECT_EQ(told[0].buttons[0], "Yes");
  EXPECT_EQ(told[0].buttons[1], "No");
  EXPECT_EQ(told[0].buttons[2], "");
  EXPECT_TRUE(static_cast<bool>(told[0].callback));
  EXPECT_TRUE(take_commands().empty()) << "nothing before the answer";
  // Answer 2 is No. The next line answers Yes, but under the tag of another question. Neither may
  // delete; it takes the right tag together with answer 1.
  screen_.on_popup_answer(kDeleteTestQuestionTag, 2);
  screen_.on_popup_answer(kDeleteTestQuestionTag + 1, 1);
  EXPECT_TRUE(take_commands().empty()) << "No, or another question";
  screen_.on_popup_answer(kDeleteTestQuestionTag, 1);
  EXPECT_EQ(take_commands(), (std::vector<int32_t>{PROC_CMD_DELETE_SELECTED_TEST}));
}

TEST_F(TestStandCellsTest, WhileBrowsingTheLogTheArrowCellsStepThroughTheStoredRuns) {
  TempDir folder;
  // Declared after the folder, so the working directory is left before the folder is removed.
  ScopedWorkingDir in_folder(folder.path());
  ASSERT_TRUE(std::filesystem::create_directory(folder.file("images")));
  write_arrow_png(folder.file("images/UpArrow.png"), {0, 1, 0});
  write_arrow_png(folder.file("images/DownArrow.png"), {1, 0, 1});
  // Complete, selected and loaded from the log: the three together turn the setup and next cells
  // into arrows.
  post_stand(CXULTRA_TEST_COMPLETE, 1, 1);
  show();
  for (int i = 3; i <= 11; ++i) EXPECT_TRUE(box(i).hidden()) << i;
  EXPECT_EQ(text_of(box(12)), "");
  EXPECT_TRUE(screen_.cells().up_arrow());
  EXPECT_TRUE(screen_.cells().down_arrow());
  surface_.fill(kBlue);
  screen_.draw(surface_.cr());
  // The up arrow is green and lies in the setup cell. The down arrow is magenta and lies 96 pixels
  // lower, in the next cell. At y 335 the setup cell otherwise has its white dividing line, which
  // must be absent both on the arrow and beside it.
  EXPECT_EQ(at(578, 303), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(578, 335), (Pixel{0, 255, 0})) << "no line over the arrow";
  EXPECT_EQ(at(578, 399), (Pixel{255, 0, 255}));
  EXPECT_EQ(at(570, 335), kCellFill);

  // y 336 is in the setup cell and steps back; y 432 is in the next cell and steps forward.
  release_at(598, 336);
  release_at(598, 432);
  EXPECT_EQ(take_commands(), (std::vector<int32_t>{PROC_CMD_SELECT_PREVIOUS_TEST, PROC_CMD_SELECT_NEXT_TEST}));
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandLiveSeedStrip) << "the strip stays";

  // A live run: the texts are back, the next cell steps the strip.
  post_stand(CXULTRA_TEST_RUNNING, 0, 0);
  screen_.update(gui_data(), 0);
  EXPECT_FALSE(screen_.cells().up_arrow());
  EXPECT_FALSE(screen_.cells().down_arrow());
  EXPECT_EQ(text_of(box(12)), "Next");
  EXPECT_EQ(text_of(box(8)), "Calvex\nUltra");
  surface_.fill(kBlue);
  screen_.draw(surface_.cr());
  EXPECT_EQ(at(578, 335), (Pixel{255, 255, 255}));
  EXPECT_EQ(at(578, 399), kCellFill);
  release_at(598, 432);
  // Outside the log the same cell steps the strip, which needs no data processing command.
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(CommandCellsTest, TheTestStandPrintListKeepsEachRunOnceAndUpdatesOnlyListedRuns) {
  CXUltraPrint& print = model().test_print();
  CalvexUltraTestRecord record{};
  record.test_number = 7;
  post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, record);
  EXPECT_TRUE(print.entries().empty()) << "a run arriving is not listed by itself";
  // Returns 1 when the run was added and 0 when its number is already in the list.
  EXPECT_EQ(print.add_test(record), 1);
  EXPECT_EQ(print.add_test(record), 0);
  record.memo[0] = 'x';
  // A record arriving with a listed number replaces the contents of that entry; the list does not
  // grow.
  post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, record);
  ASSERT_EQ(print.entries().size(), 1u);
  EXPECT_EQ(print.entries()[0].memo[0], 'x');
  record.test_number = 8;
  EXPECT_EQ(print.add_test(record), 1);
  ASSERT_EQ(print.entries().size(), 2u);
  const uint32_t appended = print.entries()[1].test_number;
  EXPECT_EQ(appended, 8u);
}

TEST_F(CommandCellsTest, TheTestStandTellsOfASpeedLimitThatBeganAfterTheShowCheckingOnceASecond) {
  // 3 cells a revolution, 1 ft apart: 100 rpm is 3.41 mph.
  CalvexUltraTestRecord record{};
  // One revolution covers 3 ft, so 100 rpm is 300 ft a minute, and 300 x 60 / 5280 gives the 3.41.
  // The targets below lie on either side of it: 2.0 is free and 3.5 is limited.
  record.cells_per_revolution = 3;
  record.set_nominal_spacing_distance = 1.0F;
  post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, record);
  const auto set_target = [this](float mph) {
    CalvexUltraTestStatus status{};
    status.ground_speed_target = mph;
    post_record(GUI_DATA_IN_CXULTRA_TEST_STATE, status);
  };
  // Takes the popups along with the update, so each result belongs to that step alone.
  const auto update_after = [this](int64_t step_us) {
    clock_.advance_us(step_us);
    screen_.update(gui_data(), 0);
    return take_posted_popups();
  };
  post_system_mode(kTestStandMode);
  // Limited before the screen is shown: this is the starting state and not a change, so nothing is
  // told.
  set_target(3.5F);
  show();
  EXPECT_EQ(screen_.shown_window(), kTestStandDashboardWindow);
  EXPECT_TRUE(take_posted_popups().empty()) << "limited before the show";
  // The limit has to end first, because just its beginning is told. This update also makes the
  // check from which the next second is counted.
  set_target(2.0F);
  EXPECT_TRUE(update_after(1'000'000).empty());
  set_target(3.5F);
  EXPECT_TRUE(update_after(999'999).empty()) << "checked a second ago";
  // One microsecond more completes the second since the last check, and now the limit is noticed.
  const std::vector<Popup> told = update_after(1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].message, "The ground speed is being limited by a maximum rotational speed of 100 RPM.");
  EXPECT_TRUE(update_after(1'000'000).empty()) << "told once";
  // Beyond 12 mph the stand is not held by the meter.
  set_target(2.0F);
  update_after(1'000'000);
  set_target(12.5F);
  EXPECT_TRUE(update_after(1'000'000).empty());

  // The run screen in window 0 never tells it.
  post_system_mode(0);
  set_target(2.0F);
  show();
  set_target(3.5F);
  EXPECT_TRUE(update_after(2'000'000).empty());
}

TEST_F(CommandCellsTest, EachBandOfTheColumnHasItsAction) {
  // `set` changes the default state of the loop below, layout 7 with strip 64, so a row names only
  // what differs from it.
  struct Case {
    const char* name;
    std::function<void(CommandCellState&)> set;
    double x;
    double y;
    CommandCellAction action;
  };
  using A = CommandCellAction;
  const auto none = [](CommandCellState&) {};
  // The points sit on the edges of the bands: the column begins at x 558, the hold cell reaches
  // from y 97 to 193, the map cell begins at 194, the setup cell ends at 385, and the next cell
  // reaches from 386 to 481. One pixel outside the column gives no action.
  const Case cases[] = {
      {"tile area", none, 557, 150, A::kNone},
      {"corner tile", none, 598, 96, A::kNone},
      {"below the screen", none, 598, 482, A::kNone},
      {"hold top", none, 558, 97, A::kOpenDateTime},
      {"hold bottom edge", none, 640, 193, A::kOpenDateTime},
      {"hold recording", [](CommandCellState& s) { s.boundary_state = 3; }, 598, 145, A::kPauseResumeBoundary},
      {"hold paused", [](CommandCellState& s) { s.boundary_state = 4; }, 598, 145, A::kPauseResumeBoundary},
      {"hold allowed",
       [](CommandCellState& s) {
         s.hold_offered = true;
         s.hold_allowed = true;
       },
       598, 145, A::kToggleHold},
      {"hold refused", [](CommandCellState& s) { s.hold_offered = true; }, 598, 145, A::kNone},
      {"hold kalvorn",
       [](CommandCellState& s) {
         // The hold is offered and allowed here, yet the Kalvorn system overrides both and the
         // cell acts as the clock.
         s.hold_offered = true;
         s.hold_allowed = true;
         s.kalvorn_system = true;
       },
       598, 145, A::kOpenDateTime},
      {"hold test stand", [](CommandCellState& s) { s.window = 1; }, 598, 145, A::kAskDeleteTest},
      {"map test stand", [](CommandCellState& s) { s.window = 1; }, 598, 240, A::kPrintTest},
      {"map full", [](CommandCellState& s) { s.map_in_corner = true; }, 598, 194, A::kFullMap},
      {"map without corner", none, 598, 240, A::kClassicLayoutWithMap},
      {"map view", [](CommandCellState& s) { s.layout = 8; }, 598, 289, A::kClassicLayout},
      {"large map view", [](CommandCellState& s) { s.layout = 9; }, 598, 240, A::kClassicLayout},
      {"setup", none, 598, 336, A::kOpenSetup},
      {"setup test stand", [](CommandCellState& s) { s.window = 1; }, 598, 385, A::kOpenTestStandSetup},
      {"next", none, 598, 386, A::kOpenDashView},
      {"next alarm", [](CommandCellState& s) { s.strip_tile = 76; }, 598, 432, A::kMuteRowAlarm},
      {"next summary", [](CommandCellState& s) { s.strip_tile = 79; }, 598, 481, A::kEndSummary},
      {"next test stand", [](CommandCellState& s) { s.window = 1; }, 598, 432, A::kNextStrip},
      {"setup test stand browsing",
       [](CommandCellState& s) {
         s.window = 1;
         s.test_browsing = true;
       },
       598, 336, A::kPreviousTest},
      {"next test stand browsing",
       [](CommandCellState& s) {
         s.window = 1;
         s.test_browsing = true;
       },
       598, 432, A::kNextTest},
      {"summary before browsing",
       [](CommandCellState& s) {
         // Browsing and a summary strip at once: ending the summary comes first, before stepping
         // to the next run.
         s.window = 1;
         s.test_browsing = true;
         s.strip_tile = 80;
       },
       598, 432, A::kEndSummary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case, so the changes of one do not reach the next.
    CommandCellState state;
    state.layout = 7;
    state.strip_tile = 64;
    c.set(state);
    EXPECT_EQ(command_cell_action(state, c.x, c.y), c.action);
  }
}

// The program's dashboard in the window manager: the cells open their windows.
class CommandCellWindowsTest : public WindowTileTest {
 protected:
  void SetUp() override {
    WindowTileTest::SetUp();
    // A skip in the base SetUp returns from that function only. Without this check the lines below
    // would run with no window manager set up.
    if (IsSkipped()) return;
    post_display(map_corner_display());
    show_window(kDashboardWindow, 0, 0, 1, -1);
  }
  void tap(double x, double y) {
    // The release goes to whichever window is current, so a test must know which one that is.
    GdkEventButton event = button_event_at(x, y);
    screen_of_window<BaseScreen>(get_current_window()).release(nullptr, &event);
  }
};

TEST_F(CommandCellWindowsTest, TheCellsOpenTheirWindows) {
  const std::pair<Point, WindowEntry> cases[] = {
      {{598, 145}, {kDateTimeSettingsWindow, 0, 0, -1}},
      {{598, 336}, {kSetupWindow, 0, 0, -1}},
      {{598, 432}, {kDashViewWindow, -1, -1, -1}},
  };
  for (const auto& [point, entry] : cases) {
    SCOPED_TRACE(entry.window);
    // Each round needs the dashboard in front again; if the round before had left another window
    // open, the tap would go there.
    ASSERT_EQ(get_current_window(), kDashboardWindow);
    tap(point.x, point.y);
    EXPECT_EQ(opened(), entry);
  }
}

// The test stand's run screen in the window manager.
class TestStandWindowsTest : public CommandCellWindowsTest {
 protected:
  void SetUp() override {
    CommandCellWindowsTest::SetUp();
    // The same check as in the base: a skip does not stop the derived SetUp by itself.
    if (IsSkipped()) return;
    post_system_mode(kTestStandMode);
    show_window(kTestStandDashboardWindow, 0, 0, 1, -1);
    take_posted_popups();
  }
  // A selection takes two records: the status says that a completed run is selected, and the test
  // data says which one.
  void select_run(uint32_t test_number) {
    CalvexUltraTestStatus status{};
    status.test_state = CXULTRA_TEST_COMPLETE;
    status.completed_test_selected = 1;
    post_record(GUI_DATA_IN_CXULTRA_TEST_STATE, status);
    CalvexUltraTestRecord record{};
    record.test_number = test_number;
    post_record(GUI_DATA_IN_CXULTRA_TEST_DATA, record);
  }
  // Back on the test stand's run screen after a window was opened.
  WindowEntry opened_from_stand() {
    // Just the window is filled in; the other members are placeholders, so callers should compare
    // `window` alone. It is read before the run screen is shown again.
    const WindowEntry entry{get_current_window(), 0, 0, 0};
    show_window(kTestStandDashboardWindow, 0, 0, 1, -1);
    return entry;
  }
};

TEST_F(TestStandWindowsTest, ThePrintCellListsSelectedRunsAndOpensThePreviewWhenFullOrListed) {
  ASSERT_EQ(get_current_window(), kTestStandDashboardWindow);
  // Nothing is selected yet and the list is empty, so the cell can only tell the user and stay.
  tap(598, 240);
  std::vector<Popup> told = take_posted_popups();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].message, "A completed test must be selected for printing.");
  EXPECT_EQ(get_current_window(), kTestStandDashboardWindow);

  select_run(7);
  // Run 7 is new and three places remain: it is listed and the screen stays.
  tap(598, 240);
  EXPECT_EQ(get_current_window(), kTestStandDashboardWindow) << "room for more";
  ASSERT_EQ(model().test_print().entries().size(), 1u);
  auto& screen = screen_of_window<DashboardScreen>(get_current_window());
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_of(screen.cells().box(2)), "Print\n");
  EXPECT_EQ(suffix_of(screen.cells().box(2)), "1 of 4");
  // The same run a second time: it is not added again, and the tap opens the preview instead.
  tap(598, 240);
  EXPECT_EQ(opened_from_stand().window, kTestStandPrintWindow) << "listed already";
  EXPECT_EQ(model().test_print().entries().size(), 1u);

  // These bring the list to three, still one short of full.
  for (const uint32_t run : {8u, 9u}) {
    select_run(run);
    tap(598, 240);
    EXPECT_EQ(get_current_window(), kTestStandDashboardWindow) << run;
  }
  // The fourth run fills the list, so the tap that adds it opens the preview at once.
  select_run(10);
  tap(598, 240);
  EXPECT_EQ(opened_from_stand().window, kTestStandPrintWindow) << "full now";
  EXPECT_EQ(model().test_print().entries().size(), 4u);
  // A full list opens the preview without a selection.
  post_record(GUI_DATA_IN_CXULTRA_TEST_STATE, CalvexUltraTestStatus{});
  tap(598, 240);
  EXPECT_EQ(opened_from_stand().window, kTestStandPrintWindow);
  EXPECT_TRUE(take_posted_popups().empty());
}

TEST_F(TestStandWindowsTest, TheSetupCellOpensTheStandsSetup) {
  tap(598, 336);
  EXPECT_EQ(opened_from_stand().window, kTestStandSetupWindow);
}

}  // namespace
}  // namespace Gui::test
