// The test stand's start/stop button and run log: the button's text, the
// command its touch posts to the data processing thread, the result tile
// shown when a test stops; which runs the log paints around the selected
// one, the highlight, and its touches.
#include <gtest/gtest.h>

#include <vector>

#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard/test_stand_tiles/calvex_ultra_tile_fixture.h"
#include "packets/data_proc_packets.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// A posted data processing command: its type and, for a stored run, the run.
struct PostedCommand {
  // Read from the first four bytes of the packet, where the reader expects a command's type to
  // lie.
  int32_t type;
  // Stays 0 for a command other than PROC_CMD_SHOW_STORED_TEST, so an expected start or stop
  // command is written as {type, 0}.
  int32_t run;
  bool operator==(const PostedCommand&) const = default;
};

// Adds the control tile and a view of the data processing queue to the tile fixture. The queue is
// drained after the base set-up and again before the base tear-down, so a command left over from
// set-up or from another test can't be counted as the result of a touch.
class CalvexUltraControlTest : public CalvexUltraTileTest {
 protected:
  void SetUp() override {
    CalvexUltraTileTest::SetUp();
    take_commands();
  }
  void TearDown() override {
    take_commands();
    CalvexUltraTileTest::TearDown();
  }
  // The data processing commands waiting; released.
  static std::vector<PostedCommand> take_commands() {
    std::vector<PostedCommand> commands;
    // Pops until the queue gives null, so a test sees the commands in posting order, and a second
    // call straight after returns an empty list.
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      const int32_t type = *static_cast<const int32_t*>(packet);
      // The packet is cast to its one-value form just for the command that carries a run; for the
      // others no value is read. This has to happen before the release below, after which the
      // packet may not be touched.
      const int32_t run =
          type == PROC_CMD_SHOW_STORED_TEST ? static_cast<const DataProcValuesPacket<1>*>(packet)->values[0] : 0;
      commands.push_back({type, run});
      release_data_proc_packet(packet);
    }
    return commands;
  }
  void press_button() { release_at(tile_, tile_.rect().x + 10, tile_.rect().y + 10); }

  DashboardCalvexUltraTestControl tile_;
};

TEST_F(CalvexUltraControlTest, TheButtonNamesWhatATouchDoesOnANeutralBody) {
  struct Case {
    CalvexUltraTestStatus state;
    const char* text;
  };
  // The arguments are test state, previous run and log view. States 1 to 3 give Stop, 0 and 4 give
  // Start, and a set log view outranks the state: state 2 reads Stop on its own but Exit Log with
  // the view set.
  const Case cases[] = {
      {state_with(0), "Start\nTest"},     {state_with(4, 1, 0), "Start\nTest"}, {state_with(2), "Stop\nTest"},
      {state_with(1), "Stop\nTest"},      {state_with(3), "Stop\nTest"},        {state_with(4, 1, 1), "Exit\nLog"},
      {state_with(2, 0, 1), "Exit\nLog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    post_state(c.state);
    place_in_cell(tile_, kTestStandLayout, 15);
    EXPECT_EQ(shown(tile_.box(0)), c.text);
  }
  EXPECT_EQ(paint_in_cell(tile_, kTestStandLayout, 15), 8);
  EXPECT_EQ(at_in(tile_, 2, 2), status_pixel(8));
  // The pixel at (2, 2) was just shown to be body colour, so it serves as the reference: a pixel
  // in the tile that differs from it must come from the text.
  EXPECT_GT(surface_.count_changed(tile_.rect(), surface_.raw(tile_.rect().x + 2, tile_.rect().y + 2), true), 0)
      << "the white text";
}

// Uses the same seven states as the text test above, so the label and the command behind it are
// held together. A change to the rule in the tile has to keep both tables true.
TEST_F(CalvexUltraControlTest, APressPostsTheCommandTheButtonNames) {
  struct Case {
    CalvexUltraTestStatus state;
    int32_t command;
  };
  const Case cases[] = {
      {state_with(0), PROC_CMD_START_STAND_TEST},
      {state_with(4, 1, 0), PROC_CMD_START_STAND_TEST},
      {state_with(1), PROC_CMD_STOP_STAND_TEST},
      {state_with(2), PROC_CMD_STOP_STAND_TEST},
      {state_with(3), PROC_CMD_STOP_STAND_TEST},
      {state_with(4, 1, 1), PROC_CMD_SHOW_NEWEST_TEST},
      {state_with(2, 0, 1), PROC_CMD_SHOW_NEWEST_TEST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    post_state(c.state);
    place_in_cell(tile_, kTestStandLayout, 15);
    press_button();
    // The whole list is compared, so a second command posted by the same press would fail as
    // surely as a wrong one.
    EXPECT_EQ(take_commands(), (std::vector<PostedCommand>{{c.command, 0}}));
    EXPECT_EQ(calvex_ultra_get_status().test_state, CXULTRA_TEST_IDLE) << "the stand is left to the data processing thread";
  }
}

TEST_F(CalvexUltraControlTest, WhileAPopupIsShownATouchPostsNothing) {
  // Showing a popup needs a real display, so without one the test is skipped rather than failed.
  if (!init_test_display()) GTEST_SKIP() << "no display";
  post_state(state_with(0));
  place_in_cell(tile_, kTestStandLayout, 15);
  Popup popup;
  show_popup(popup);
  ASSERT_TRUE(popup_shown());
  press_button();
  EXPECT_TRUE(take_commands().empty());
  // Takes the popup down before the local object goes out of scope and before another test sends
  // its touches.
  hide_popup(popup);
}

// The strip changes on the step from a running state to the complete state, not on the complete
// state as such. The sequence is 2, 3, complete, complete again: the third post alone may change
// the strip. Settings pages 0, 1 and 2 pick the gauge, histogram and live seed strips.
TEST_F(CalvexUltraControlTest, WhenATestStopsTheStripShowsTheResultTileOfTheSettings) {
  struct Case {
    uint8_t page;
    int32_t strip;
  };
  const Case cases[] = {{0, kTestStandGaugeStrip}, {1, kTestStandHistogramStrip}, {2, kTestStandLiveSeedStrip}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.page));
    veltrin::config::CalvexUltraSettings settings;
    settings.completion_duv = c.page;
    post_settings(settings);
    // A blank strip is the marker for "not touched": it differs from the three result strips, so a
    // change by the tile is visible.
    bottom_strip_state().strip_tile = kBlankStrip;
    post_state(state_with(2));
    place_in_cell(tile_, kTestStandLayout, 15);
    post_state(state_with(3));
    tile_.update(gui_data(), false);
    EXPECT_EQ(bottom_strip_state().strip_tile, kBlankStrip) << "still running";
    // The stopped run is stored and shown with its live seeds.
    post_state(state_with(CXULTRA_TEST_COMPLETE));
    tile_.update(gui_data(), false);
    EXPECT_EQ(bottom_strip_state().strip_tile, c.strip);
    // Blanked by hand with the state still complete; the next update must leave it so, or an
    // operator's own choice of strip would be overwritten on a later update.
    bottom_strip_state().strip_tile = kBlankStrip;
    tile_.update(gui_data(), false);
    EXPECT_EQ(bottom_strip_state().strip_tile, kBlankStrip) << "only the stop itself";
  }
}

class CalvexUltraLogTest : public CalvexUltraControlTest {
 protected:
  // Both ends are included, and a first run above the last posts nothing: post_runs(1, 0) leaves
  // the log empty. The figures are the same in every row, as the tests look at run numbers alone.
  void post_runs(int32_t first, int32_t last) {
    for (int32_t run = first; run <= last; ++run) {
      CalvexUltraTestSummary row{};
      row.test_number = run;
      row.singulation = 98.0f;
      row.seed_release_index = 1.0f;
      row.coefficient_of_precision = -1.0f;
      row.good_spacing = 80.0f;
      post_record(GUI_DATA_IN_CXULTRA_LOG_ROW, row);
    }
  }
  // The selection is the test number of the posted run record, so selecting means posting a
  // record; there is no separate selection message.
  void select(int32_t run) {
    CalvexUltraTestRecord record{};
    record.test_number = static_cast<uint32_t>(run);
    post_run(record);
  }
  // Places and paints before reading the rows, because they describe what the log last painted.
  // Tests that need the row rectangles call this for that effect and may drop the result.
  std::vector<int32_t> painted_runs() {
    place_in_cell(log_, kTestStandLayout, 2);
    paint_in_cell(log_, kTestStandLayout, 2);
    std::vector<int32_t> runs;
    for (int i = 0; i < log_.row_count(); ++i) runs.push_back(log_.row(i).run);
    return runs;
  }

  DashboardCalvexUltraLog log_;
};

TEST_F(CalvexUltraLogTest, UpToSixRunsArePaintedAroundTheSelectedOne) {
  struct Case {
    int32_t last;
    int32_t selected;
    std::vector<int32_t> runs;
  };
  // The window is three runs before the selected one and two after, shifted to stay inside the
  // log. With 10 runs, 5 gives 2 to 7; 9 would give 6 to 11 and is moved back to 5 to 10; 1 is
  // moved up to 1 to 6. A selection of 0 matches no run and gives the newest six.
  const Case cases[] = {
      {10, 5, {2, 3, 4, 5, 6, 7}},
      {10, 10, {5, 6, 7, 8, 9, 10}},
      {10, 0, {5, 6, 7, 8, 9, 10}},
      {10, 1, {1, 2, 3, 4, 5, 6}},
      {10, 9, {5, 6, 7, 8, 9, 10}},
      {3, 2, {1, 2, 3}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.last << " runs, " << c.selected << " selected");
    // The log outlives a case, so it is emptied, and the clearing applied, before the new rows are
    // posted.
    post_bare(GUI_DATA_IN_CXULTRA_LOG_CLEAR);
    apply_waiting();
    post_runs(1, c.last);
    select(c.selected);
    EXPECT_EQ(painted_runs(), c.runs);
  }
}

TEST_F(CalvexUltraLogTest, TheSelectedRunIsHighlightedAndEachRowIsRemembered) {
  post_runs(1, 10);
  select(5);
  ASSERT_EQ(painted_runs().size(), 6u);
  const Rect& tile = log_.rect();
  EXPECT_EQ(paint_in_cell(log_, kTestStandLayout, 2), 1);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // A heading of 33 pixels comes first, then rows 24 high: row 3, which holds run 5 of the runs
    // 2 to 7, starts at y + 105.
    const int y = tile.y + 33 + 24 * i;
    EXPECT_EQ(log_.row(i).rect, (Rect{tile.x, y, 184, 24}));
    const Pixel expected = log_.row(i).run == 5 ? Pixel{0, 0, 0} : status_pixel(1);
    EXPECT_EQ(surface_.at(tile.x + 2, y + 12), expected);
    // x + 183 is the last column of the 184 wide row, so the highlight must reach the full width
    // and not just lie behind the number.
    EXPECT_EQ(surface_.at(tile.x + 183, y + 2), expected);
  }
  // The highlighted run number is white on black.
  const Rect number{tile.x, tile.y + 33 + 24 * 3 + 1, 40, 22};
  EXPECT_GT(surface_.count_changed(number, surface_.raw(tile.x + 2, number.y + 11), true), 0);
  EXPECT_EQ(surface_.at(tile.x + 2, tile.y + 2), status_pixel(1));
}

TEST_F(CalvexUltraLogTest, ATouchOnARunAsksForItAndElsewhereOpensTheLogScreen) {
  post_runs(1, 10);
  select(5);
  // Called for its painting: the touch is matched against the row rectangles that a paint leaves
  // behind.
  painted_runs();
  const Rect& row7 = log_.row(5).rect;
  ASSERT_EQ(log_.row(5).run, 7);
  // The row's lower edge belongs to it too.
  release_at(log_, row7.x + 100, row7.y + row7.h);
  EXPECT_TRUE(windows_.requests.empty());
  EXPECT_EQ(take_commands(), (std::vector<PostedCommand>{{PROC_CMD_SHOW_STORED_TEST, 7}}));

  // y + 10 lies in the heading, above the first row at y + 33, so the touch asks for window 12 and
  // posts no command.
  release_at(log_, log_.rect().x + 90, log_.rect().y + 10);
  EXPECT_EQ(windows_.requests, (std::vector<std::array<int, 3>>{{12, 0, 0}}));
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(CalvexUltraLogTest, ANewSelectionOrALogChangeRepaintsTheLog) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  RedrawProbe probe;
  const DashboardCell cell = dashboard_cell(kTestStandLayout, 2);
  post_runs(1, 3);
  select(2);
  // Placed by hand instead of through place_in_cell so that the tile gets the probe's widget, from
  // which the queued redraw area is read.
  log_.place(0, probe.widget(), gui_data(), cell.size_class, tile_rect_of_cell(cell.rect));
  log_.update(gui_data(), true);
  EXPECT_EQ(probe.take_area(), cell.rect);
  log_.update(gui_data(), false);
  // Taking the area empties it, so an empty rectangle here means that this update queued nothing.
  EXPECT_EQ(probe.take_area(), Rect{});
  select(3);
  log_.update(gui_data(), false);
  EXPECT_EQ(probe.take_area(), cell.rect);
  post_runs(3, 3);  // the same run again still changes the log
  log_.update(gui_data(), false);
  EXPECT_EQ(probe.take_area(), cell.rect);
  post_value(GUI_DATA_IN_CXULTRA_LOG_DELETE, 1);
  apply_waiting();
  log_.update(gui_data(), false);
  EXPECT_EQ(probe.take_area(), cell.rect);
}

}  // namespace
}  // namespace Gui::test
