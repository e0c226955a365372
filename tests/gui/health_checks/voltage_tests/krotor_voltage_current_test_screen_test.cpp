// The kRotor voltage/current test screens (windows 140 and 141) on the real
// main window, fed with the test's GUI records: the start and its refusal,
// the record acted on only while waiting or in progress, the graph of one
// and two tanks, the progress text, the abnormal ends with their popups,
// the results table drawn at named pixels and its paging, and the debug
// lines of the graph and of its progress.
#include "gui/health_checks/voltage_tests/krotor_voltage_current_test_screen.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/config_screen/vc_screen_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/shared/voltage_tests/krotor_vc_progress.h"
#include "gui/shared/voltage_tests/vc_prompt_tables.h"
#include "gui/shared/voltage_tests/vc_results_cells.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_records.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

// Plays the part of the running test towards the kRotor screen: records built here are posted as
// packets, and the screen's state, texts, popups, posted commands and drawn pixels are then read
// back. The fixture's running() takes the screen to in progress and completed() carries it on to
// the results, so a test usually begins with one of them and then alters the record. The states
// below are the screen's own. The state number inside a record is a separate code, which the
// screen translates.
constexpr int kKRotorHub = 139;
constexpr int kNoLoadWindow = 140;
constexpr int kLoadedWindow = 141;
constexpr int kPrepare = 0;
constexpr int kWaiting = 1;
constexpr int kInProgress = 2;
constexpr int kComplete = 3;
constexpr int kFailed = 4;

// The test's record as the test posts it when it turns active: 1 s
// pre-speed, 3 s settle, 10 s data, speeds 30 and 80.
std::unique_ptr<GuiKRotorVoltageCurrentTestRecord> active_record(int tanks, int64_t start_us) {
  auto record = std::make_unique<GuiKRotorVoltageCurrentTestRecord>();
  record->overall.pre_speed_us = 1'000'000;
  record->overall.settle_us = 3'000'000;
  record->overall.data_us = 10'000'000;
  // One tank runs two speeds of 1 + 3 + 10 = 14 s each plus a closing second, 29 s in all, and a
  // second tank doubles that to 58 s.
  record->overall.total_us = static_cast<uint32_t>(tanks) * 29'000'000;
  record->speed_rps[0] = 30;
  record->speed_rps[1] = 80;
  record->tank_count = static_cast<uint32_t>(tanks);
  record->row_count = 16;
  record->reporting_count = 16;
  // The remaining time is set independently of start_us: the texts take the seconds left from
  // here, while the percentage and the drawn part of the graph follow the elapsed time.
  record->remaining_us = 20'400'000;
  record->start_us = start_us;
  record->state = 2;
  return record;
}

// A row whose drive answered every reading of both speeds.
void fill_drive(GuiKRotorDriveRecord& drive) {
  drive.voltage_min = 540;  // 13.5 V
  drive.voltage_max = 560;
  // Seen and recorded counts differ on purpose. The average divides by the recorded count, 5500 /
  // 10 = 550, which at 40 counts a volt is 13.75 V; dividing by 20 would halve it.
  drive.voltage_seen = 20;
  drive.voltage_recorded = 10;
  drive.voltage_sum = 5500;  // 13.75 V average
  for (GuiKRotorSpeedRecord& speed : drive.speeds) {
    speed.current_sum = 1500;
    speed.current_recorded = 10;
    speed.current_seen = 10;
    speed.duty_min = 512;
    speed.duty_max = 600;
    speed.duty_seen = 10;
    speed.duty_recorded = 10;
    // Equal minimum and maximum mean a perfectly steady speed. 150 counts match a wanted speed of
    // 30, as the stability test at the end of these tests shows.
    speed.speed_min = 150;
    speed.speed_max = 150;
    speed.speed_seen = 10;
    speed.speed_recorded = 10;
  }
}

class KRotorVcScreenTest : public VcScreenTest {
 protected:
  void SetUp() override {
    VcScreenTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so the derived one has to
    // check for it before it touches the screen.
    if (IsSkipped()) return;
    use_config(planter(16));
  }
  KRotorVoltageCurrentTestScreen& shown(int window = kNoLoadWindow) {
    return shown_clean<KRotorVoltageCurrentTestScreen>(kKRotorHub, window);
  }
  // Shown, started and active with the record.
  // Shown, started, turned active by the record and updated once more.
  KRotorVoltageCurrentTestScreen& running(const GuiKRotorVoltageCurrentTestRecord& record) {
    KRotorVoltageCurrentTestScreen& screen = shown();
    tap_start();
    // Throws away the start command, so that a later take_commands() holds only what the test
    // itself provokes.
    take_commands();
    post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, record);
    // The first record switches the screen from waiting to in progress; the second is then handled
    // as an update of a test already running.
    post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, record);
    return screen;
  }
  // A one-pixel line between two pixel columns lights both.
  static bool lit(const Pixel& p) { return p.red > 100 && p.green > 150 && p.blue > 100; }
};

TEST_F(KRotorVcScreenTest, TheStartPostsItsTestTypeAndWaitsForTheAutoLoadSwitches) {
  for (int window : {kNoLoadWindow, kLoadedWindow}) {
    SCOPED_TRACE(window);
    KRotorVoltageCurrentTestScreen& screen = shown(window);
    EXPECT_EQ(screen.gui_state(), kPrepare);
    EXPECT_TRUE(screen.text_box(0).is_visible());
    EXPECT_EQ(text_in(screen.text_box(0)), "Prepare to Test");
    EXPECT_NE(text_in(screen.text_box(kVcConditionsBox)).find(window == kNoLoadWindow ? "NO Seed" : "Seed REQUIRED"),
              std::string::npos);
    tap_start();
    // The second number tells the two windows apart: 0 for the test without seed, 1 for the one
    // that requires it.
    EXPECT_EQ(take_commands(), (std::vector<PostedVcCommand>{{27, window == kNoLoadWindow ? 0 : 1}}));
    EXPECT_EQ(screen.gui_state(), kWaiting);
    EXPECT_EQ(text_in(screen.text_box(7)).rfind("Turn on the Master Plant switch", 0), 0u);
    EXPECT_TRUE(screen.text_box(7).is_visible());
    EXPECT_FALSE(screen.text_box(0).is_visible());
    EXPECT_EQ(text_in(screen.up_box()), "Cancel");
    // The same button is Cancel while waiting and Page Up in the results, so what a tap on it does
    // depends on the screen's state.
    tap_up();  // Cancel
    EXPECT_EQ(take_commands(), (std::vector<PostedVcCommand>{{28, 0}}));
    EXPECT_EQ(get_current_window(), kKRotorHub);
  }
}

TEST_F(KRotorVcScreenTest, WithoutElectricDrivesTheStartIsRefused) {
  // Replaces the planter set in SetUp, and has to come before the start because the drive type is
  // what the refusal depends on.
  use_config(planter(16, Drive::DRIVE_SYSTEM_GROUND));
  KRotorVoltageCurrentTestScreen& screen = shown();
  tap_start();
  EXPECT_TRUE(take_commands().empty());
  EXPECT_EQ(screen.gui_state(), kPrepare);
  const std::vector<Popup> popups = take_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "The kRotor Voltage Current Test is for kRotor systems only.");
}

TEST_F(KRotorVcScreenTest, ARecordIsActedOnOnlyWhileWaitingOrInProgress) {
  KRotorVoltageCurrentTestScreen& screen = shown();
  post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, *active_record(1, seconds_ago(2)));
  EXPECT_EQ(screen.gui_state(), kPrepare);
  // The early record leaves no trace: -1 shows that its state was not even remembered, so the same
  // state after the start still counts as a change.
  EXPECT_EQ(screen.last_test_state(), -1);
  tap_start();
  post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, *active_record(1, seconds_ago(2)));
  EXPECT_EQ(screen.gui_state(), kInProgress);
  EXPECT_EQ(screen.last_test_state(), 2);
}

TEST_F(KRotorVcScreenTest, OneTankGraphsSevenSegmentsOverTwentyNineSeconds) {
  KRotorVoltageCurrentTestScreen& screen = running(*active_record(1, seconds_ago(2)));
  ASSERT_EQ(screen.gui_state(), kInProgress);
  EXPECT_FLOAT_EQ(screen.total_seconds(), 29.0f);
  // The faster of the two speeds, 80, is the full height of the graph.
  EXPECT_FLOAT_EQ(screen.scale_rps(), 80.0f);
  const VcGraph& graph = screen.graph();
  EXPECT_EQ(graph.segment_count, 7);
  // x is 20 + 510 * seconds / 29, cut to a whole pixel, so the pre-speed segment ends at 20 + 17 =
  // 37.
  EXPECT_EQ(graph.end_points[0][0].x, 37);
  // The height is 115 + (1 - 30/80) * 60 = 152.5, cut to 152; the zero line lies at 175.
  EXPECT_EQ(graph.start_points[0][1].y, 152);  // 30 of 80 RPS
  EXPECT_EQ(graph.end_points[0][6].x, 530);
  EXPECT_EQ(vc_tick_count(29'000'000, kKRotorMaxTicks), 29.0f);
  const std::string progress = text_in(screen.text_box(kVcStatusBox));
  EXPECT_EQ(progress.rfind("16 kRotors reporting\n", 0), 0u) << progress;
  // atoi stops at the percent sign, so the number can be read straight out of the text.
  const int percent = std::atoi(progress.c_str() + std::string("16 kRotors reporting\n").size());
  // 2 s of 29 is 6.9 %. The upper limit of 10 % is reached only at 2.9 s, which leaves room for a
  // slow run.
  EXPECT_TRUE(percent >= 6 && percent < 10) << "2 s of 29: " << progress;
  EXPECT_NE(progress.find("% of test complete\n20 seconds remaining"), std::string::npos) << progress;
  const std::unique_ptr<ImageSurface> image = drawn(screen);
  // The settle line runs from x 37 to 90 and 2 s reaches x 55, so 45 lies in the drawn part and 85
  // in the part still to come.
  EXPECT_EQ(image->at(45, 152), kWhitePixel) << "the settle line, drawn up to the elapsed second";
  EXPECT_EQ(image->at(85, 152), pixel_of(kPanelGreen)) << "the settle line beyond the elapsed second";
  EXPECT_TRUE(lit(image->at(20 + 510 * 2 / 29, 172))) << "the 2nd tick mark";
  // A short tick spans y 172 but not 165, while a tenth tick reaches 165. The two heights together
  // tell them apart.
  EXPECT_FALSE(lit(image->at(20 + 510 * 2 / 29, 165))) << "the short 2nd tick mark";
  EXPECT_TRUE(lit(image->at(20 + 510 * 10 / 29, 165))) << "the long 10th tick mark";
}

// The graph's and its progress's debug lines of a screen run and drawn.
std::vector<std::string> graph_lines() {
  std::vector<std::string> lines;
  // Reading the lines also takes them out of the log, so a second call returns only what was
  // logged since.
  for (const std::string& line : take_log_line_texts()) {
    if (line.find(" calculate_graph_data ") != std::string::npos || line.find(" draw_progress ") != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST_F(KRotorVcScreenTest, WithTheKRotorDebugOptionTheGraphAndItsProgressLogTheirPoints) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "with the option" : "without it");
    ScopedOption option(opt::d_krotor_health_check, on ? 1 : 0);
    // Drops the lines of earlier work, which would otherwise be counted with this pass.
    take_log_lines();
    // 40 s is past the 29 s total, so no coordinate depends on the moment of drawing and the lines
    // can be compared in full.
    auto record = active_record(1, seconds_ago(40));  // every segment drawn to its end
    record->stage = 2;
    KRotorVoltageCurrentTestScreen& screen = running(*record);
    drawn(screen);
    record->state = 3;  // the test ends, so that the next run turns active again
    post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, *record);
    const std::vector<std::string> lines = graph_lines();
    if (!on) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    // Five graph lines come before the progress line. Times turn into x as above, for example 4 s
    // into 20 + 510 * 4 / 29 = 90. In the progress line a dash joins the ends of a segment and a
    // bar marks the upright step between two speeds, as at x 37. The 20.40 s left is the record's
    // value, although 40 s have passed.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "KRotorVoltageCurrentTestScreen calculate_graph_data start_times 0.0 1.0 4.0 14.0 15.0 18.0 "
                         "28.0)",
                         "KRotorVoltageCurrentTestScreen calculate_graph_data   end_times 1.0 4.0 14.0 15.0 18.0 28.0 "
                         "29.0)",
                         "KRotorVoltageCurrentTestScreen calculate_graph_data start_points [0][0]=( 20,175) "
                         "[0][1]=( 37,152) [0][2]=( 90,152) [0][3]=(266,152) [0][4]=(283,115) [0][5]=(336,115) "
                         "[0][6]=(512,115))",
                         "KRotorVoltageCurrentTestScreen calculate_graph_data   end_points [0][0]=( 37,175) "
                         "[0][1]=( 90,152) [0][2]=(266,152) [0][3]=(283,152) [0][4]=(336,115) [0][5]=(512,115) "
                         "[0][6]=(530,115))",
                         "KRotorVoltageCurrentTestScreen calculate_graph_data graph_area x=20 y=115 width=510 "
                         "height=60",
                         "KRotorVoltageCurrentTestScreen draw_progress graphing state=ACTIVE stage=DATA_1 left=20.40 "
                         "(20,175)-(37,175) (37,175)|(37,152) (37,152)-(90,152) (90,152)-(266,152) (266,152)-(283,152) "
                         "(283,152)|(283,115) (283,115)-(336,115) (336,115)-(512,115) (512,115)-(530,115)"}));
  }
}

TEST_F(KRotorVcScreenTest, TheProgressLineLogsOnlyTheSegmentsStartedAndTwoTanksTheirIndex) {
  ScopedOption option(opt::d_krotor_health_check, 1);
  take_log_lines();
  KRotorVoltageCurrentTestScreen& screen = running(*active_record(2, seconds_ago(2)));
  drawn(screen);
  const std::vector<std::string> lines = graph_lines();
  ASSERT_EQ(lines.size(), 6u);
  const std::string& ends = lines[3];
  // The first index is the tank. Tank 0 has returned to the zero line by segment 13, the last, and
  // 1 s of 58 puts the first end at 20 + 8 = 28.
  EXPECT_NE(ends.find(" [0][13]=(530,175) [1][0]=( 28,175) "), std::string::npos) << ends;
  EXPECT_TRUE(ends.ends_with(" [1][13]=(530,115))")) << ends;
  const std::string& progress = lines[5];
  // Both tanks' first segments are complete. Tank 0 then steps up to its first speed, and the
  // settle segment ends wherever the clock has got to, so the comparison stops there.
  EXPECT_TRUE(
      progress.starts_with("KRotorVoltageCurrentTestScreen draw_progress graphing state=ACTIVE "
                           "stage=PRE_SPEED_1 left=20.40 (20,175)-(28,175) (20,175)-(28,175) "
                           "(28,175)|(28,152) (28,152)-("))
      << progress;
  // The third segment starts at 4 s, which is x 20 + 510 * 4 / 58 = 55, and only about 2 s have
  // passed.
  EXPECT_EQ(progress.find("(55,"), std::string::npos) << "the third segment has not started: " << progress;
}

// The area of the drawing area queued for redraw since the last call,
// which empties the queue; false without a realised window.
bool take_queued(GtkWidget* area, Rect* queued) {
  // A widget has no GdkWindow until it is realised, so a null here means there is nothing to
  // measure.
  GdkWindow* window = area != nullptr ? gtk_widget_get_window(area) : nullptr;
  if (window == nullptr) return false;
  *queued = {};
  // The region belongs to the caller and must be destroyed. A null means that nothing was queued,
  // in which case the rectangle stays empty and the call still succeeds.
  if (GdkRegion* region = gdk_window_get_update_area(window)) {
    GdkRectangle bounds;
    gdk_region_get_clipbox(region, &bounds);
    gdk_region_destroy(region);
    *queued = {bounds.x, bounds.y, bounds.width, bounds.height};
  }
  return true;
}

TEST_F(KRotorVcScreenTest, AnUnchangedRecordInProgressWaitsForTheRedrawInterval) {
  auto record = active_record(1, seconds_ago(2));
  KRotorVoltageCurrentTestScreen& screen = running(*record);
  Rect queued;
  // This first call discards the redraws that running() queued; without it the next check would
  // see their area.
  if (!take_queued(screen.drawing_area(), &queued)) GTEST_SKIP() << "no realised drawing area";
  post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, *record);
  ASSERT_TRUE(take_queued(screen.drawing_area(), &queued));
  // A narrower area, or none, is accepted, since parts of the screen may still be refreshed
  // between whole redraws.
  EXPECT_LT(queued.w, 640) << "no whole-screen redraw within 250 ms of the last";
  record->state = 3;
  post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, *record);
  ASSERT_TRUE(take_queued(screen.drawing_area(), &queued));
  EXPECT_EQ(queued, (Rect{0, 0, 640, 480})) << "a state change redraws at once";
}

TEST_F(KRotorVcScreenTest, TwoTanksGraphFourteenSegmentsAndFiftyEightTicks) {
  KRotorVoltageCurrentTestScreen& screen = running(*active_record(2, seconds_ago(2)));
  EXPECT_FLOAT_EQ(screen.total_seconds(), 58.0f);
  const VcGraph& graph = screen.graph();
  EXPECT_EQ(graph.segment_count, 14);
  EXPECT_EQ(vc_tick_count(58'000'000, kKRotorMaxTicks), 58.0f);
  // The tick count stops at 58, so a 70 s test gets no more marks than a 58 s one.
  EXPECT_EQ(vc_tick_count(70'000'000, kKRotorMaxTicks), 58.0f);
  EXPECT_EQ(graph.start_points[1][1].y, 175) << "tank 1 waits on the zero line while tank 0 runs";
  // Each tank has seven segments, so index 8 is the settle segment of the second half, where tank
  // 1 runs at 30 of 80 RPS.
  EXPECT_EQ(graph.start_points[1][8].y, 152);
  const std::unique_ptr<ImageSurface> image = drawn(screen);
  for (int i : {2, 30, 57}) EXPECT_TRUE(lit(image->at(20 + 510 * i / 58, 172))) << "tick " << i;
  // A 59th tick would fall near x 541, right of the graph's end at 530.
  EXPECT_FALSE(lit(image->at(20 + 510 * 59 / 58 + 3, 172))) << "no 59th tick";
}

TEST_F(KRotorVcScreenTest, ATestWithoutLengthDrawsAFlatGraphAndZeroPercent) {
  auto record = active_record(1, seconds_ago(2));
  // Total time and full-scale speed both become zero here, and the graph and the percentage would
  // otherwise divide by them.
  record->overall.pre_speed_us = record->overall.settle_us = record->overall.data_us = 0;
  record->overall.total_us = 0;
  record->speed_rps[0] = record->speed_rps[1] = 0;
  KRotorVoltageCurrentTestScreen& screen = running(*record);
  EXPECT_EQ(screen.total_seconds(), 0.0f);
  // Without a length the last segment ends at the left edge, and without a speed it stays on the
  // zero line.
  EXPECT_EQ(screen.graph().end_points[0][6], (Point{20, 175}));
  EXPECT_NE(text_in(screen.text_box(kVcStatusBox)).find("\n0% of test complete"), std::string::npos);
  const std::unique_ptr<ImageSurface> image = drawn(screen);
  EXPECT_TRUE(lit(image->at(20 + 510 * 57 / 58, 172))) << "58 tick marks without a length";
}

TEST_F(KRotorVcScreenTest, EachAbnormalEndHasItsStateAndPopupAndItsAnswerStopsAndReturns) {
  struct Case {
    uint32_t state;
    uint32_t responding;
    int gui_state;
    const char* message;
  };
  // States 5 to 7 are switches let go during the test and lead back to prepare, while 8 and 9 are
  // failures. State 8 has two messages, chosen by whether any kRotor reported.
  const Case cases[] = {
      {5, 16, kPrepare,
       "Voltage Current Test Failed to Complete due to the Master Plant switch being turned off during the test."},
      {6, 16, kPrepare,
       "Voltage Current Test Failed to Complete due to the middle Section switch being turned off during the test."},
      {7, 16, kPrepare,
       "Voltage Current Test Failed to Complete due to the Auto-Load Switches being released during the test."},
      {8, 0, kFailed, "Voltage Current Test Failed to Complete - no kRotors responded."},
      {8, 3, kFailed, "Voltage Current Test Failed to Complete due to a test error."},
      {9, 16, kFailed, "Voltage Current Test Failed to Complete due to an unspecified error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto record = active_record(1, seconds_ago(2));
    KRotorVoltageCurrentTestScreen& screen = running(*record);
    record->state = c.state;
    record->reporting_count = c.responding;
    post_block(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, *record);
    apply_gui_packet(*gui_data(), ThreadComm::gui_in_pop());
    gui_data()->tick();
    EXPECT_EQ(screen.gui_state(), c.gui_state);
    std::vector<Popup> popups = take_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.message);
    screen.on_popup_answer(0, 1);  // the popup's screen callback, tag 0
    // The stop command is sent only now, with the answer; running() had already removed the start
    // command, so it stands alone.
    EXPECT_EQ(take_commands(), (std::vector<PostedVcCommand>{{28, 0}}));
    EXPECT_EQ(get_current_window(), kKRotorHub);
  }
}

TEST_F(KRotorVcScreenTest, AStopByTheTestReturnsToTheHubWithoutAPopup) {
  auto record = active_record(1, seconds_ago(2));
  KRotorVoltageCurrentTestScreen& screen = running(*record);
  // State 4 is an ordinary stop: unlike the abnormal ends it needs no answer before the hub is
  // shown.
  record->state = 4;
  post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, *record);
  EXPECT_EQ(screen.gui_state(), kPrepare);
  EXPECT_EQ(get_current_window(), kKRotorHub);
  EXPECT_TRUE(take_popups().empty());
}

class KRotorVcResultsTest : public KRotorVcScreenTest {
 protected:
  // Takes the record by non-const reference and leaves its state at 3, so a caller can change
  // other fields and post it again as a completed test.
  KRotorVoltageCurrentTestScreen& completed(GuiKRotorVoltageCurrentTestRecord& record) {
    KRotorVoltageCurrentTestScreen& screen = running(record);
    record.state = 3;
    post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, record);
    return screen;
  }
  // A pixel of a cell's fill, clear of its outline and text.
  static Pixel fill_of(const ImageSurface& image, int x, int y) { return image.at(x + 4, y + 3); }
};

TEST_F(KRotorVcResultsTest, OneTankShowsEightRowsAPageAndMarksMissingAverages) {
  auto record = active_record(1, seconds_ago(2));
  for (int row = 0; row < 16; ++row) fill_drive(record->rows[row].tanks[0].drive);
  // Sum, minimum and maximum stay filled in. Only the divisor of the average is zero, so the
  // average alone must turn red while the minimum stays green.
  record->rows[0].tanks[0].drive.voltage_recorded = 0;  // readings, but no average
  KRotorVoltageCurrentTestScreen& screen = completed(*record);
  ASSERT_EQ(screen.gui_state(), kComplete);
  EXPECT_EQ(text_in(screen.title_box()), "kRotor Voltage Current Test - Completed");
  EXPECT_EQ(screen.row_count(), 16);
  const std::unique_ptr<ImageSurface> image = drawn(screen);
  // One tank: gap 538 x 0.12 / 18, column width (538 - 64.56) / 12, line
  // height (428 - 15 gaps) / 11; line 3 (the first row) at y 174.
  EXPECT_EQ(fill_of(*image, 8, 174), kGreenPixel) << "row 1's number";
  EXPECT_EQ(fill_of(*image, 140, 174), kRedPixel) << "row 1's Volts Avg without an average count";
  EXPECT_EQ(fill_of(*image, 100, 174), kGreenPixel) << "row 1's Volts Min";
  // The true line pitch is 34.0 + 3.6 = 37.6. Using 38 drifts by less than 3 pixels over seven
  // lines, which still lands inside the cell.
  EXPECT_EQ(fill_of(*image, 8, 174 + 7 * 38), kGreenPixel) << "row 8, the page's last line";
  EXPECT_EQ(text_in(screen.up_box()), "Page\nUp");
  tap_down();
  EXPECT_EQ(screen.row_offset(), 8);
  tap_down();
  EXPECT_EQ(screen.row_offset(), 8) << "no page starts at row 17";
  tap_up();
  EXPECT_EQ(screen.row_offset(), 0);
  tap_enter();
  EXPECT_EQ(get_current_window(), kKRotorHub);
}

TEST_F(KRotorVcResultsTest, TwoTanksShowTankOneAboveTankZeroFourRowsAPage) {
  auto record = active_record(2, seconds_ago(2));
  for (int row = 0; row < 16; ++row) {
    for (auto& tank : record->rows[row].tanks) fill_drive(tank.drive);
  }
  // The pass flag is cleared at all three levels: the tank colours its own Pass/Fail cell, and the
  // title reports the whole test.
  record->rows[0].tanks[1].pass = 0;
  record->rows[0].pass = 0;
  record->pass = 0;
  KRotorVoltageCurrentTestScreen& screen = completed(*record);
  const std::unique_ptr<ImageSurface> image = drawn(screen);
  EXPECT_EQ(text_in(screen.title_box()), "kRotor Voltage Current Test - Failed");
  // Two tanks: gap 538 x 0.12 / 19, 13 columns; Pass/Fail (column 2) at x
  // 87, lines 3 and 4 at y 174 and 211.
  EXPECT_EQ(fill_of(*image, 87, 174), kYellowPixel) << "tank 1 of row 1 failed";
  EXPECT_EQ(fill_of(*image, 87, 211), kGreenPixel) << "tank 0 of row 1 passed";
  tap_down();
  // Two lines a row halve the page from eight rows to four.
  EXPECT_EQ(screen.row_offset(), 4);
}

TEST_F(KRotorVcResultsTest, AnOffsetPastTheRowsFallsBackToTheLastPage) {
  auto record = active_record(1, seconds_ago(2));
  // The planter is larger than the record's 16 rows, so the results have 24 rows and a third page
  // at offset 16.
  use_config(planter(24));
  KRotorVoltageCurrentTestScreen& screen = completed(*record);
  tap_down();
  tap_down();
  ASSERT_EQ(screen.row_offset(), 16);
  use_config(planter(10));  // the planter shrank under the results
  drawn(screen);
  // The number of rows is the larger of the planter's 10 and the record's 16.
  EXPECT_EQ(screen.row_count(), 16) << "the record's 16 rows";
  record->row_count = record->reporting_count = 4;
  // The state stays complete, yet the drawing picks up the record's new counts, and 10 planter
  // rows now exceed its 4.
  post_record(GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST, *record);
  drawn(screen);
  EXPECT_EQ(screen.row_count(), 10);
  // Ten rows make pages at offsets 0 and 8, so the old offset of 16 drops to 8, which shows rows 9
  // and 10.
  EXPECT_EQ(screen.row_offset(), 8);
}

TEST_F(KRotorVcResultsTest, StabilityOfAWantedSpeedOfZeroShowsZero) {
  EXPECT_EQ(stability_percent(150, 150, 30.0f), 100);
  EXPECT_EQ(stability_percent(0, 300, 30.0f), 0);
  // 140 to 160 strays 10 from a wanted 150, or 6.7 %, which leaves 93.3 and shows as 93. A wanted
  // speed of zero has nothing to divide by and gives 0.
  EXPECT_EQ(stability_percent(140, 160, 30.0f), 93);
  EXPECT_EQ(stability_percent(150, 150, 0.0f), 0);
}

}  // namespace
}  // namespace Gui::test
