// The gyro and acceleration health check screen (window 153) on the main
// window, driven by GUI data on a hand-moved clock: its prompts by state,
// the start refusals and questions, a whole drive to the verdict with the
// time stamp, events, log rows and cal/test 20 requests it posts, the
// cancel, the details gauges and the pictures of its pages.
#include "gui/diagnostics/logs_tools/gyro_accelerometer_test_screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/window_manager_links.h"
#include "packets/data_proc_packets.h"
#include "packets/gps_status_block.h"
#include "packets/gui_links.h"
#include "packets/planter_control_packets.h"
#include "packets/vr_drive_state.h"
#include "support/manual_clock.h"
#include "support/posted_popups.h"
#include "support/running_system_event_log.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using GyroScreen = GyroAccelerometerTestScreen;

constexpr int kGyroWindow = 153;
constexpr int kGyroHubWindow = 43;
// At this step a turn of 15 degrees per second moves the heading 15 x 0.167 = 2.505 degrees per
// update. The update counts in the tests below rest on that figure, so changing the tick means
// working them out again.
constexpr int64_t kGyroTickUs = 167'000;

// What the tractor reports; heading and rate follow a true turn rate.
struct GyroFeed {
  // The defaults describe a tractor at rest with GPS, a gyro and a small acceleration, so a test
  // changes just the reading it is about.
  bool gps = true;
  float mph = 0.0f;
  float heading = 90.0f;
  float acceleration = 0.05f;
  bool gyro_present = true;
  // Factor between the true turn rate and what the gyro reports: 1 agrees with the GPS heading, -1
  // is a gyro that shows each turn the wrong way round.
  float gyro_gain = 1.0f;
};

// Puts the screen on a hand-moved clock and plays the tractor for it. feed() posts one set of
// readings, drive_while() and start_run() repeat it, and the take_ helpers empty the two outgoing
// queues so that a test can check exactly what was posted since the last look.
class GyroTestScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    // The old links have to be saved before the next line replaces them, because TearDown puts
    // them back for the tests that follow.
    links_before_ = gui_links();
    set_gui_links(&window_manager_links());
    veltrin::config::PlanterConfig config;
    // A start is refused while the zero offset is 0, so the shared setup gives it a value.
    // AnUnzeroedGyroIsRefused replaces this config with an empty one.
    config.mutable_sensors()->mutable_gyro()->set_zero_offset(12.5f);
    use_config(config);
    // Empties both queues so that packets left over from setup or an earlier test are not counted
    // as the screen's own.
    take_planter_control();
    take_rows();
  }
  // Packets are released here even when a test never took them, and the links go back before the
  // base class tears down.
  void TearDown() override {
    take_planter_control();
    take_rows();
    set_gui_links(links_before_);
    CropScreenTest::TearDown();
  }

  GyroScreen& shown_screen() {
    // Opening the screen from the hub is what gives the second Back press a window to return to.
    GyroScreen& screen = shown_from<GyroScreen>(kGyroHubWindow, kGyroWindow);
    screen.use_clock(clock_);
    return screen;
  }
  // One update a tick later, turning at rate (true degrees per second).
  void feed(float rate = 0.0f) {
    // The clock moves before the readings are posted, so the update sees them at the new time.
    // Nothing else in these tests advances it, and time stands still between feeds.
    clock_.advance_us(kGyroTickUs);
    // Adding 360 before fmod keeps the heading in 0 to 360 for left turns too: from 0 at -15
    // degrees per second, -2.505 + 360 gives 357.495, where fmod alone would give a negative
    // heading.
    feed_.heading = std::fmod(feed_.heading + rate * kGyroTickUs / 1e6f + 360.0f, 360.0f);
    gps_status gps{};
    gps.state = feed_.gps ? kGpsStateGood : kGpsStateWaitingFix;
    gps.gps_speed = feed_.mph;
    gps.gps_heading = feed_.heading;
    gps.forward_acceleration = feed_.acceleration;
    // Both blocks are posted before the single tick, so GPS and gyro readings of the same moment
    // reach the screen together.
    post_block(GUI_DATA_IN_GPS_STATE, gps);
    vr_drive_state_t drive{};
    drive.state_low = feed_.gyro_present ? 1 : 0;
    drive.state_high = 2;
    // The gain touches the gyro value alone. The GPS heading above keeps following the true rate,
    // which is how a test makes the two disagree.
    drive.gyro = rate * feed_.gyro_gain;
    post_block(GUI_DATA_IN_MANUAL_RATE, drive);
    gui_data()->tick();
  }
  // Feeds while the screen stays in state (at most limit updates).
  void drive_while(GyroScreen& screen, int state, float mph, float rate, int limit = 1000) {
    feed_.mph = mph;
    // The limit ends the loop when the state never changes; 1000 updates are 167 seconds on the
    // test clock. Reaching it is not reported here, so callers check the state afterwards.
    for (int i = 0; i < limit && screen.state() == state; ++i) feed(rate);
  }
  // A start from still, GPS moved beforehand.
  void start_run(GyroScreen& screen) {
    // Twelve updates at 5 mph make about two seconds of movement. The speed then drops to zero for
    // one update, because a start is refused while the tractor moves.
    feed_.mph = 5.0f;
    for (int i = 0; i < 12; ++i) feed();
    feed_.mph = 0.0f;
    feed();
    tap_rect(screen.button().rect());
    // A failed ASSERT leaves just this helper; the calling test still goes on with its next line.
    ASSERT_EQ(screen.state(), GyroAccelTest::kStraight);
  }
  // Returns type and id of each waiting request in the order posted and leaves the queue empty.
  // Start and stop requests are both read through the stop packet's layout, and the type tells
  // them apart.
  static std::vector<std::pair<int32_t, int32_t>> take_planter_control() {
    std::vector<std::pair<int32_t, int32_t>> requests;
    while (void* packet = ThreadComm::planter_control_in_try_pop()) {
      const auto* stop = static_cast<const PlanterControlStopCalPacket*>(packet);
      requests.emplace_back(stop->type, stop->id);
      // A popped packet belongs to the caller, so it is released here, after its fields have been
      // copied out.
      release_packet(packet);
    }
    return requests;
  }
  static std::vector<GyroAccelTestRow> take_rows() {
    std::vector<GyroAccelTestRow> rows;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      // The packet's leading int32 is its command, and it must be checked before the cast to the
      // larger row packet. Packets with other commands are dropped, but still released below.
      if (*static_cast<const int32_t*>(packet) == PROC_CMD_GYRO_ACCEL_TEST_WRITE_CSV) {
        rows.push_back(static_cast<const DataProcGyroAccelPacket*>(packet)->row);
      }
      release_data_proc_packet(packet);
    }
    return rows;
  }
  // Reads the codes from the running log, so each test that calls this first declares a
  // RunningSystemEventLog.
  static std::vector<int32_t> event_codes() {
    std::vector<int32_t> codes;
    for (const SyslogEventRecord& event : RunningSystemEventLog::events()) codes.push_back(event.event_code);
    return codes;
  }

  ManualClock clock_;
  GyroFeed feed_;
  GuiLinks* links_before_ = nullptr;
};

// Start and stop carry the same id, 20. A run posts the start once when it begins and the stop
// once when it passes, fails or is cancelled.
const std::pair<int32_t, int32_t> kGyroStart{PLANTER_CONTROL_IN_START_CAL_OR_TEST, 20};
const std::pair<int32_t, int32_t> kGyroStop{PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, 20};

TEST_F(GyroTestScreenTest, TheIdlePageShowsTheChecklistAndTheZeroOffset) {
  GyroScreen& screen = shown_screen();
  feed();
  EXPECT_EQ(std::string(screen.title_box().text()), "Gyro/Acceleration Health Check");
  EXPECT_EQ(screen.state(), GyroAccelTest::kIdle);
  EXPECT_EQ(text_in(screen.text_box(0)), "Prepare to Test");
  EXPECT_TRUE(screen.text_box(0).is_visible());
  EXPECT_TRUE(screen.text_box(1).is_visible());
  EXPECT_TRUE(screen.text_box(2).is_visible());
  // Box 3 holds the first driving prompt and stays hidden until a run begins.
  EXPECT_FALSE(screen.text_box(3).is_visible());
  EXPECT_EQ(screen.button().style(), 11);
  EXPECT_EQ(text_in(screen.enter_box()), "Gyro Zero\nOffset\n12.50%");
  EXPECT_EQ(text_in(screen.gauge_label(0)), "Forward\nAcceleration\n0.05 Gs");
  EXPECT_EQ(screen.gauge_rect(3), (Rect{329, 308, 95, 95}));
  EXPECT_EQ(screen.gauge_label_rect(4), (Rect{435, 414, 95, 50}));
}

// Each case spoils one reading of a good feed, so exactly one popup is expected. A missing gyro or
// a moving tractor ends the attempt, while a turn at rest or missing GPS asks a question that Yes
// can override.
TEST_F(GyroTestScreenTest, AStartIsRefusedOrQuestionedAsTheReadingsRequire) {
  struct Case {
    const char* name;
    bool gps;
    bool gyro_present;
    float mph;
    float rate;
    const char* popup;
    bool question;
  };
  const Case cases[] = {
      {"no gyro", true, false, 0.0f, 0.0f,
       "To begin this test the gyro must be connected.\n\nPlease remedy this problem before starting this test.", false},
      {"moving", true, true, 3.0f, 0.0f,
       "To begin this test the tractor must not be moving.\n\n Please stop the tractor before starting this test.",
       false},
      {"turning", true, true, 0.0f, 2.0f,
       "The gyro is showing a turn while the tractor is not moving (calibrating the gyro might help).  Are you sure "
       "that you want to start the test? ",
       true},
      {"no GPS", false, true, 0.0f, 0.0f,
       "GPS is not present, which will make identifying gyro orientation problems more difficult.  Are you sure that "
       "you want to start the test? ",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GyroScreen& screen = shown_screen();
    // Starts again from the good defaults; otherwise the speed or missing gyro of the previous
    // case would trigger its popup here too.
    feed_ = GyroFeed{};
    feed_.gps = c.gps;
    feed_.gyro_present = c.gyro_present;
    feed_.mph = c.mph;
    feed(c.rate);
    tap_rect(screen.button().rect());
    std::vector<Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.popup);
    EXPECT_EQ(screen.state(), GyroAccelTest::kIdle);
    // No request may go out while the question is still open, because the test has not begun.
    EXPECT_TRUE(take_planter_control().empty());
    if (c.question) {
      EXPECT_EQ(popups[0].buttons[0], "Yes");
      // Calls the popup's callback directly with 1, the answer of its first button, instead of
      // tapping Yes.
      popups[0].callback(1);
      EXPECT_EQ(screen.state(), GyroAccelTest::kStraight);
      EXPECT_EQ(take_planter_control(), (std::vector<std::pair<int32_t, int32_t>>{kGyroStart}));
      tap(590, 430);  // Back cancels
      // Throws away the start and stop traffic of the cancel, so that the check for an empty queue
      // holds in the next case.
      take_planter_control();
    }
    // Leaves for the hub so that the next case opens the screen anew.
    show_window(kGyroHubWindow, 0, 0, 1, -1);
  }
}

TEST_F(GyroTestScreenTest, AnUnzeroedGyroIsRefused) {
  veltrin::config::PlanterConfig config;
  // An empty config has no zero offset, which the screen reads as 0.00% and treats as never
  // zeroed.
  use_config(config);
  GyroScreen& screen = shown_screen();
  feed();
  EXPECT_EQ(text_in(screen.enter_box()), "Gyro Zero\nOffset\n0.00%");
  tap_rect(screen.button().rect());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"To begin this test the gyro must have been zeroed.\n\nPlease "
                                                       "press the Gyro Zero Offset reading area."});
}

TEST_F(GyroTestScreenTest, AGoodDrivePassesStampsTheCheckAndReleasesCalTest20) {
  RunningSystemEventLog log;
  GyroScreen& screen = shown_screen();
  start_run(screen);
  EXPECT_EQ(take_planter_control(), (std::vector<std::pair<int32_t, int32_t>>{kGyroStart}));
  EXPECT_TRUE(screen.text_box(3).is_visible());
  EXPECT_EQ(text_in(screen.text_box(3)), "Please drive straight forward");
  EXPECT_FALSE(screen.up_shows_arrow());  // "Cancel"
  drive_while(screen, GyroAccelTest::kStraight, 5.0f, 0.0f);
  // drive_while can also end at its limit, so each stage is asserted before the next one is
  // driven.
  ASSERT_EQ(screen.state(), GyroAccelTest::kRightTurn);
  EXPECT_EQ(text_in(screen.text_box(4)), "Please make a right hand turn");
  EXPECT_TRUE(screen.text_box(4).is_visible());
  // A positive rate is a right turn, since it raises the heading; the left turn below uses the
  // same rate with a minus sign.
  drive_while(screen, GyroAccelTest::kRightTurn, 5.0f, 15.0f);
  ASSERT_EQ(screen.state(), GyroAccelTest::kLeftTurn);
  EXPECT_TRUE(screen.text_box(6).is_visible());
  drive_while(screen, GyroAccelTest::kLeftTurn, 5.0f, -15.0f);
  ASSERT_EQ(screen.state(), GyroAccelTest::kPassed);
  EXPECT_TRUE(screen.text_box(8).is_visible());
  // The start request was already taken above, so the stop is the single request left.
  EXPECT_EQ(take_planter_control(), (std::vector<std::pair<int32_t, int32_t>>{kGyroStop}));
  // The stamp is the wall time in whole seconds: microseconds divided by 1,000,000, fraction
  // dropped. It can be worked out after the fact because the clock has not moved since the update
  // that ended the run.
  const std::string stamp =
      "healthcheck_timestamps { gyro: " + std::to_string(clock_.wall_us() / 1'000'000) + " }";
  EXPECT_EQ(committed_texts(), std::vector<std::string>{stamp});
  // Code 1074 records a pass; the failed run below gives 1075 and a cancelled one 1076.
  EXPECT_EQ(event_codes(), std::vector<int32_t>{1074});
  const std::vector<GyroAccelTestRow> rows = take_rows();
  ASSERT_GT(rows.size(), 200u);
  // The rows count their seconds from the start of the run and carry the stage, from 1 for the
  // straight drive to 3 for the left turn.
  EXPECT_FLOAT_EQ(rows.front().seconds, 0.0f);
  EXPECT_EQ(rows.front().stage, 1);
  EXPECT_EQ(rows.back().stage, 3);
  EXPECT_GT(rows.back().seconds, rows[1].seconds);
  EXPECT_FALSE(screen.up_shows_arrow());  // "Repeat"
  // Brings the tractor to rest before Repeat, as start_run does before a first start.
  feed_.mph = 0.0f;
  feed();
  tap_up();
  EXPECT_EQ(screen.state(), GyroAccelTest::kStraight);
}

TEST_F(GyroTestScreenTest, AReversedGyroFailsWithItsFindingsAndTheWrongWayPrompt) {
  RunningSystemEventLog log;
  GyroScreen& screen = shown_screen();
  start_run(screen);
  drive_while(screen, GyroAccelTest::kStraight, 5.0f, 0.0f);
  feed_.gps = false;
  // From here a true right turn of 15 degrees per second reads as -15. With GPS gone as well,
  // there is no heading left to contradict the gyro.
  feed_.gyro_gain = -1.0f;
  // Without GPS the reversed gyro turns the wrong way past 94.5 degrees.
  for (int i = 0; i < 45; ++i) feed(15.0f);
  // The 45 updates add up to 45 x 2.505 = 112.7 degrees the wrong way, well past the 94.5 that
  // brings up the other prompt.
  EXPECT_TRUE(screen.test().wrong_direction());
  EXPECT_TRUE(screen.text_box(5).is_visible());
  EXPECT_FALSE(screen.text_box(4).is_visible());
  EXPECT_EQ(text_in(screen.text_box(5)), "Please turn right (your other right).");
  // The wrong-way prompt does not end the run. The driver still finishes both turns, and the
  // failure comes with the verdict at the end.
  drive_while(screen, GyroAccelTest::kRightTurn, 5.0f, 15.0f);
  drive_while(screen, GyroAccelTest::kLeftTurn, 5.0f, -15.0f);
  ASSERT_EQ(screen.state(), GyroAccelTest::kFailed);
  EXPECT_TRUE(screen.text_box(9).is_visible());
  EXPECT_EQ(text_in(screen.text_box(GyroScreen::kVerdictBox)), screen.test().verdict());
  EXPECT_NE(screen.test().verdict().find("left turn while making a right turn"), std::string::npos);
  EXPECT_EQ(event_codes(), std::vector<int32_t>{1075});
  // A failed run leaves the config alone, so no new health check time is stored.
  EXPECT_TRUE(committed_texts().empty());
  // Nothing was taken after start_run, so the queue shows the whole run in order: one start, then
  // one stop.
  EXPECT_EQ(take_planter_control(), (std::vector<std::pair<int32_t, int32_t>>{kGyroStart, kGyroStop}));
}

TEST_F(GyroTestScreenTest, BackCancelsARunAndASecondBackLeaves) {
  RunningSystemEventLog log;
  GyroScreen& screen = shown_screen();
  start_run(screen);
  take_planter_control();
  feed_.mph = 5.0f;
  feed();
  // The first Back ends the run and keeps the window open. The second, from the idle state, leaves
  // for the hub and posts nothing more.
  tap(590, 430);
  EXPECT_EQ(screen.state(), GyroAccelTest::kIdle);
  EXPECT_TRUE(screen.text_box(1).is_visible());
  EXPECT_EQ(take_planter_control(), (std::vector<std::pair<int32_t, int32_t>>{kGyroStop}));
  EXPECT_EQ(event_codes(), std::vector<int32_t>{1076});
  EXPECT_EQ(get_current_window(), kGyroWindow);
  tap(590, 430);
  EXPECT_EQ(get_current_window(), kGyroHubWindow);
  EXPECT_TRUE(take_planter_control().empty());
}

TEST_F(GyroTestScreenTest, EnterAndTheGyroGaugeCancelARunAndOpenTheGyroZeroing) {
  RunningSystemEventLog log;
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the gauge rectangles
    // are static and need no screen object.
    void (*press)();
  };
  const Case cases[] = {
      {"Enter", [] { tap_enter(); }},
      {"gyro gauge", [] { tap_rect(GyroScreen::gauge_rect(4)); }},
      {"gyro label", [] { tap_rect(GyroScreen::gauge_label_rect(4)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GyroScreen& screen = shown_screen();
    start_run(screen);
    take_planter_control();
    c.press();
    EXPECT_EQ(get_current_window(), 152);
    // The screen object is still readable after its window was left, which lets the test see that
    // the run was really reset.
    EXPECT_EQ(screen.state(), GyroAccelTest::kIdle);
    EXPECT_EQ(take_planter_control(), (std::vector<std::pair<int32_t, int32_t>>{kGyroStop}));
  }
  // One log serves the three cases, so each cancel adds its own 1076.
  EXPECT_EQ(event_codes(), (std::vector<int32_t>{1076, 1076, 1076}));
}

TEST_F(GyroTestScreenTest, FiveDownPressesRevealTheTurnGauges) {
  GyroScreen& screen = shown_screen();
  start_run(screen);
  feed_.mph = 5.0f;
  feed(2.0f);
  const Rect gauge = GyroScreen::gauge_rect(1);
  // Draws the screen into a fresh image and compares gauge 1's area with its own top left pixel. A
  // blank area gives 0 whatever the background colour is.
  const auto gauge_pixels = [&] {
    ImageSurface image;
    screen.draw(image.cr());
    return image.count_changed(gauge, image.raw(gauge.x, gauge.y), true);
  };
  // Four presses must leave the gauges hidden, so that a few stray presses do not reveal them; the
  // fifth does.
  for (int press = 0; press < 4; ++press) tap_down();
  EXPECT_FALSE(screen.details_shown());
  EXPECT_EQ(gauge_pixels(), 0);
  EXPECT_EQ(text_in(screen.gauge_label(3)), "");
  tap_down();
  EXPECT_TRUE(screen.details_shown());
  EXPECT_GT(gauge_pixels(), 500);
  // The label is read after one more update, which supplies the readings for its text.
  feed(2.0f);
  // rfind with position 0 tests for a prefix, so the changing number after the two title lines is
  // left out.
  EXPECT_EQ(text_in(screen.gauge_label(3)).rfind("Test Section\nGyro Turn\n", 0), 0u);
}

TEST_F(GyroTestScreenTest, TheDrivePagesAreDrawnWithTheArrowAndGauges) {
  GyroScreen& screen = shown_screen();
  start_run(screen);
  // 80 updates are 13.36 seconds, about 98 feet at 5 mph. The limit stops the drive part way, so
  // the arrow can be checked half filled.
  drive_while(screen, GyroAccelTest::kStraight, 5.0f, 0.0f, 80);
  ASSERT_EQ(screen.state(), GyroAccelTest::kStraight);
  ImageSurface straight;
  screen.draw(straight.cr());
  // About 59 % driven: the shaft is green low down and grey near the head.
  EXPECT_EQ(straight.at(270, 390), kGreenPixel);
  // Same column as the green pixel, but nearer the top of the picture, where y is small and the
  // arrow is still unfilled.
  EXPECT_EQ(straight.at(270, 150), (Pixel{64, 64, 64}));
  EXPECT_EQ(text_in(screen.gauge_label(2)).rfind("Remaining\nDistance\n", 0), 0u);
  drive_while(screen, GyroAccelTest::kStraight, 5.0f, 0.0f);
  for (int i = 0; i < 27; ++i) feed(15.0f);  // half the right turn
  ASSERT_EQ(screen.state(), GyroAccelTest::kRightTurn);
  // 27 updates turn 27 x 2.505 = 67.6 degrees, which the gauge shows as 50% left.
  EXPECT_EQ(text_in(screen.gauge_label(2)), "Remaining\nright turn\n50%");
  ImageSurface turning;
  screen.draw(turning.cr());
  EXPECT_NE(straight.bytes(), turning.bytes());
  // Gauge 0's disc is painted in the READY style's fill.
  const Rect dial = GyroScreen::gauge_rect(0);
  const RgbColor fill = get_diag_state_colors(DiagState::READY).fill;
  // Colour parts run from 0 to 1 and are rounded to bytes, so 0.5 becomes 127.5 and then 128. The
  // sampled point lies off the dial's centre.
  EXPECT_EQ(turning.at(dial.x + dial.w / 2 + 16, dial.y + dial.h / 2 + 9),
            (Pixel{static_cast<int>(std::lround(fill.red * 255)), static_cast<int>(std::lround(fill.green * 255)),
                   static_cast<int>(std::lround(fill.blue * 255))}));
}

}  // namespace
}  // namespace Gui::test
