// The radar calibration screen (window 46) driven through the main window's
// handlers: its pages by state, the start and stop commands it posts to the
// planter control thread, the module results it stores (once, and only
// above 0.1), the popups of a failed run, and the hand-typed value stored
// as custom with its calibration status in one change.
#include "gui/planter_setup/calibrations/config_radar_calibration_screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_tree_check.h"
#include "config/display/display_config.h"
#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using RadarScreen = ConfigRadarCalibrationScreen;

constexpr int kRadarWindow = 46;
constexpr int kRadarPreviousWindow = 17;
// Type and value of a command, in the form take_commands() returns them: the same type serves both
// commands, with 1 to start and 0 to stop.
constexpr std::array<int32_t, 2> kStart{PLANTER_CONTROL_IN_RADAR_CALIBRATION, 1};
constexpr std::array<int32_t, 2> kStop{PLANTER_CONTROL_IN_RADAR_CALIBRATION, 0};

// Sets no calibration status, so a status seen in a committed change was written by the screen.
PlanterConfig radar_with_pulses(float pulses) {
  PlanterConfig config;
  config.mutable_sensors()->mutable_radar()->set_pulses_per_foot(pulses);
  return config;
}

class RadarCalibrationScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    // Empties the planter control queue, so each test sees only the commands it causes itself.
    take_commands();
  }
  void TearDown() override {
    // The unit flag is global and outlives the fixture, so a metric case would otherwise change
    // the units of the tests that follow.
    veltrin::config::metric_units_shown.store(0);
    CropScreenTest::TearDown();
  }
  // The display units too, as the screen and the limits read them.
  void use_config(const PlanterConfig& config, bool metric = false) {
    // Replaces the manager with a new one, so a loop that calls this for each case does not carry
    // over the commits of the case before.
    manager_.emplace(config);
    post_config_data(config);
    // The units travel by two routes, this flag and the message posted to the GUI data. Both must
    // be set alike, or the screen and the limits would work in different units.
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    post_display_units(metric ? 1 : 0);
    gui_data()->tick();
  }
  // The default speed of 5 lies above the 4 mph limit, so the hint to speed up stays out of tests
  // that do not ask for it.
  static void report(int32_t status, float distance = 0.0f, float result = 0.0f, float speed = 5.0f) {
    post_struct<GuiRadarCalibrationPacket>(GUI_DATA_IN_RADAR_CALIBRATION, status, distance, result, speed);
    gui_data()->tick();
  }
  static RadarScreen& shown_screen() { return shown_from<RadarScreen>(kRadarPreviousWindow, kRadarWindow); }
  static void tap_start_button(RadarScreen& screen) {
    const Rect& r = screen.button(RadarScreen::kStartButton).rect();
    // For the rectangle {31, 241, 480, 94} this is x = 31 + 240 = 271 and y = 241 + 47 + 1 = 289.
    tap(r.x + r.w / 2, r.y + r.h / 2 + 1);
  }
  static std::vector<std::array<int32_t, 2>> take_commands() {
    std::vector<std::array<int32_t, 2>> commands;
    // Runs until the queue gives null, and so leaves it empty. Each popped packet must be released
    // here, after its two numbers have been copied out.
    while (void* packet = ThreadComm::planter_control_in_try_pop()) {
      const auto* value = static_cast<const PlanterControlValuePacket*>(packet);
      commands.push_back({value->type, value->value});
      release_packet(packet);
    }
    return commands;
  }
  static std::string label_of(RadarScreen& screen, int button) {
    TextBox& label = screen.button(button).label_box();
    // A null suffix means there is none and must not be appended as a string, so it is replaced by
    // an empty one.
    const char* suffix = label.suffix();
    return text_in(label) + (suffix == nullptr ? "" : suffix);
  }
};

TEST_F(RadarCalibrationScreenTest, TheIdlePageInvitesAStartAndShowsTheStoredPulses) {
  struct Case {
    bool metric;
    const char* instructions_start;
    const char* pulses_label;
    const char* pulses_value;
  };
  // The configuration holds pulses per foot in both cases. The metric page divides by 0.3048
  // metres per foot, so 30.48 is shown as 100.00.
  const Case cases[] = {
      {false, "To calibrate the radar, the\ntractor must be driving straight\nforward at a constant speed of\n4 mph",
       "Pulses\n per Foot", "30.48"},
      {true, "To calibrate the radar, the\ntractor must be driving straight\nforward at a constant speed of\n6.5 km/h",
       "Pulses\n per Meter", "100.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metric);
    use_config(radar_with_pulses(30.48f), c.metric);
    RadarScreen& screen = shown_screen();
    ASSERT_EQ(screen.state(), RadarScreen::kIdle);
    EXPECT_EQ(std::string(screen.title_box().text()), "Radar Calibration");
    EXPECT_EQ(label_of(screen, RadarScreen::kStartButton), "Press to Begin Calibration");
    // Compares only the beginning of the instructions: rfind at position 0 returns 0 for a
    // matching prefix and npos otherwise.
    EXPECT_EQ(text_in(screen.text_box(RadarScreen::kInstructionsBox)).rfind(c.instructions_start, 0), 0u);
    EXPECT_TRUE(screen.text_box(RadarScreen::kInstructionsBox).is_visible());
    EXPECT_EQ(screen.button(RadarScreen::kPulsesButton).style(), 12);
    EXPECT_EQ(screen.button(RadarScreen::kDistanceButton).style(), kHiddenButtonStyle);
    EXPECT_EQ(text_in(screen.button(RadarScreen::kPulsesButton).label_box()), c.pulses_label);
    EXPECT_EQ(text_in(screen.button(RadarScreen::kPulsesButton).value_box()), c.pulses_value);
    EXPECT_FALSE(screen.up_shows_arrow());    // "Run\nCal"
    EXPECT_FALSE(screen.down_shows_arrow());  // "Manual\nValue\nEntry"
    EXPECT_EQ(screen.button(RadarScreen::kStartButton).rect(), (Rect{31, 241, 480, 94}));
  }
}

// One button does both jobs, depending on the state: it starts a run from the idle page and
// cancels the run while calibrating. Each tap must post exactly one command.
TEST_F(RadarCalibrationScreenTest, TheStartButtonStartsAndThenCancelsTheRun) {
  use_config(radar_with_pulses(30));
  RadarScreen& screen = shown_screen();
  tap_start_button(screen);
  EXPECT_EQ(take_commands(), (std::vector<std::array<int32_t, 2>>{kStart}));
  ASSERT_EQ(screen.state(), RadarScreen::kCalibrating);
  EXPECT_EQ(label_of(screen, RadarScreen::kStartButton), "Calibrating\nTouch to Cancel");
  EXPECT_EQ(screen.button(RadarScreen::kDistanceButton).style(), 12);
  report(2, 120.5f);
  EXPECT_EQ(text_in(screen.button(RadarScreen::kDistanceButton).value_box()), "120.5");
  tap_start_button(screen);
  EXPECT_EQ(take_commands(), (std::vector<std::array<int32_t, 2>>{kStop}));
  EXPECT_EQ(screen.state(), RadarScreen::kIdle);
}

// The first Back ends the run but stays in the window. The second finds the page idle, so it posts
// no further stop and goes to the previous window.
TEST_F(RadarCalibrationScreenTest, BackWhileCalibratingSendsOneStopAndShowsTheIdlePage) {
  use_config(radar_with_pulses(30));
  RadarScreen& screen = shown_screen();
  tap_up();  // "Run\nCal"
  EXPECT_EQ(take_commands(), (std::vector<std::array<int32_t, 2>>{kStart}));
  ASSERT_EQ(screen.state(), RadarScreen::kCalibrating);
  tap(590, 430);
  EXPECT_EQ(take_commands(), (std::vector<std::array<int32_t, 2>>{kStop}));
  EXPECT_EQ(screen.state(), RadarScreen::kIdle);
  EXPECT_EQ(get_current_window(), kRadarWindow);
  tap(590, 430);
  EXPECT_TRUE(take_commands().empty());
  EXPECT_EQ(get_current_window(), kRadarPreviousWindow);
}

// Unlike Back, Home leaves the window without posting a stop, so the run continues in the
// background.
TEST_F(RadarCalibrationScreenTest, HomeLeavesARunningCalibrationRunning) {
  use_config(radar_with_pulses(30));
  RadarScreen& screen = shown_screen();
  tap_up();
  // Discards the start command, so the empty check after Home covers only what Home itself posts.
  take_commands();
  ASSERT_EQ(screen.state(), RadarScreen::kCalibrating);
  tap(590, 45);
  EXPECT_EQ(get_current_window(), 0);
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(RadarCalibrationScreenTest, AResultAboveATenthIsStoredOnceAsCalibrated) {
  struct Case {
    const char* name;
    std::vector<float> results;  // each reported with status 3
    std::vector<std::string> changes;
    int state;
  };
  // The limit is exclusive: with 0.1 nothing is stored and the screen keeps calibrating. A
  // repeated status 3 finds the run already complete and must not commit a second time.
  const Case cases[] = {
      {"a tenth is not stored", {0.1f}, {}, RadarScreen::kCalibrating},
      {"stored",
       {33.25f},
       {"sensors { radar { cal_status: CAL_STATUS_CALIBRATED pulses_per_foot: 33.25 } }"},
       RadarScreen::kComplete},
      {"status 3 twice stores once",
       {33.25f, 33.25f},
       {"sensors { radar { cal_status: CAL_STATUS_CALIBRATED pulses_per_foot: 33.25 } }"},
       RadarScreen::kComplete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_config(radar_with_pulses(30));
    RadarScreen& screen = shown_screen();
    tap_up();
    report(2, 150.0f);
    for (float result : c.results) report(3, 300.0f, result);
    EXPECT_EQ(committed_texts(), c.changes);
    EXPECT_EQ(screen.state(), c.state);
    EXPECT_TRUE(popup_messages().empty());
    if (c.state == RadarScreen::kComplete) {
      EXPECT_TRUE(screen.text_box(RadarScreen::kCompleteBox).is_visible());
      EXPECT_EQ(screen.button(RadarScreen::kStartButton).style(), kHiddenButtonStyle);
      EXPECT_EQ(text_in(screen.enter_box()), "Enter");
    }
    // Reports status 0 before the next case, so that its run does not begin with the finished
    // status of this one.
    report(0);
  }
}

TEST_F(RadarCalibrationScreenTest, EnterOnTheCompletePageStopsAndGoesBack) {
  use_config(radar_with_pulses(30));
  RadarScreen& screen = shown_screen();
  tap_up();
  report(3, 300.0f, 31.0f);
  ASSERT_EQ(screen.state(), RadarScreen::kComplete);
  // Removes the start command, so that the stop found below is the only one and comes from Enter.
  take_commands();
  tap_enter();
  EXPECT_EQ(take_commands(), (std::vector<std::array<int32_t, 2>>{kStop}));
  EXPECT_EQ(get_current_window(), kRadarPreviousWindow);
}

TEST_F(RadarCalibrationScreenTest, AFailedRunExplainsItselfAndReturnsToIdle) {
  struct Case {
    int status;
    const char* message;  // empty: none
  };
  // Status 4 ends the run silently, while 5 to 8 each bring their own message. All of them return
  // to idle and store nothing.
  const Case cases[] = {
      {4, ""},
      {5, "The speed was too slow to accurately calibrate the radar."},
      {6, "Radar calibration timed out waiting for GPS data."},
      {7, "Radar calibration timed out waiting for radar data."},
      {8, "Radar calibration failed due to too much variation in the results."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    use_config(radar_with_pulses(30));
    RadarScreen& screen = shown_screen();
    tap_up();
    report(2, 50.0f);
    report(c.status);
    EXPECT_EQ(popup_messages(), *c.message == '\0' ? std::vector<std::string>() : std::vector<std::string>{c.message});
    // Repeats the same status to show that a failure is explained once: the first report has
    // already ended the run, so the second brings no popup.
    report(c.status);
    EXPECT_TRUE(popup_messages().empty());
    EXPECT_EQ(screen.state(), RadarScreen::kIdle);
    EXPECT_TRUE(committed_texts().empty());
    report(0);
  }
}

TEST_F(RadarCalibrationScreenTest, IncreaseSpeedShowsOnlyWhileCalibratingBelowFourMph) {
  use_config(radar_with_pulses(30));
  RadarScreen& screen = shown_screen();
  // A speed of 2 is too slow, but no run is active, so the hint must stay hidden.
  report(0, 0.0f, 0.0f, 2.0f);
  EXPECT_FALSE(screen.text_box(RadarScreen::kIncreaseSpeedBox).is_visible());
  tap_up();
  report(1, 0.0f, 0.0f, 3.9f);
  EXPECT_TRUE(screen.text_box(RadarScreen::kIncreaseSpeedBox).is_visible());
  // The limit itself is fast enough: 3.9 shows the hint and 4.0 hides it. Statuses 1 and 2 both
  // belong to the running page.
  report(2, 10.0f, 0.0f, 4.0f);
  EXPECT_FALSE(screen.text_box(RadarScreen::kIncreaseSpeedBox).is_visible());
}

TEST_F(RadarCalibrationScreenTest, ATypedValueIsStoredAsCustomWithItsStatusInOneChange) {
  struct Case {
    const char* name;
    bool metric;
    const char* shown;  // the keypad's first text
    const char* typed;
    const char* change;  // empty: refused
    const char* popup;
  };
  // Metric entries are stored per foot, so 10 becomes 10 x 0.3048 = 3.048. The metre bound 3280.84
  // converts to slightly more than 1000, yet must be accepted and stored as 1000, while 3280.85 is
  // refused. The texts 1e2 and 0x10 would be in range if read as numbers, so it is their notation
  // that is refused.
  const Case cases[] = {
      {"feet", false, "30.48", "25", "sensors { radar { cal_status: CAL_STATUS_CUSTOM pulses_per_foot: 25 } }", ""},
      {"metric 10", true, "100.00", "10", "sensors { radar { cal_status: CAL_STATUS_CUSTOM pulses_per_foot: 3.048 } }",
       ""},
      {"out of range", false, "30.48", "2000", "", "refused"},
      {"no number", false, "30.48", "25x", "", "The radar pulses per foot must be a number."},
      {"feet bound", false, "30.48", "1000.00",
       "sensors { radar { cal_status: CAL_STATUS_CUSTOM pulses_per_foot: 1000 } }", ""},
      {"past the feet bound", false, "30.48", "1000.01", "",
       "The radar pulses per foot must be between 0.00 and 1000.00 pulses/ft."},
      {"metre bound", true, "100.00", "3280.84",
       "sensors { radar { cal_status: CAL_STATUS_CUSTOM pulses_per_foot: 1000 } }", ""},
      {"past the metre bound", true, "100.00", "3280.85", "",
       "The radar pulses per meter must be between 0.00 and 3280.84 pulses/m."},
      {"exponent", false, "30.48", "1e2", "", "The radar pulses per foot must be a number."},
      {"hex", true, "100.00", "0x10", "", "The radar pulses per meter must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    use_config(radar_with_pulses(30.48f), c.metric);
    RadarScreen& screen = shown_screen();
    tap_down();  // "Manual\nValue\nEntry"
    ASSERT_EQ(screen.state(), RadarScreen::kTypedEntry);
    EXPECT_EQ(screen.selection_window().mode(), selection_mode::kNumberPad);
    EXPECT_EQ(screen.selection_window().edit_text(), c.shown);
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    // Kept in a variable because reading the messages also removes them, and several checks below
    // need them.
    const std::vector<std::string> popups = popup_messages();
    if (*c.change == '\0') {
      EXPECT_TRUE(committed_texts().empty());
      // Stops here unless there is exactly one popup, because the next lines read the first
      // element.
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_NE(popups[0].find("radar pulses per"), std::string::npos) << popups[0];
      // The word refused in the table is a marker, not a message. For that case only the common
      // wording checked above has to match.
      if (std::string(c.popup) != "refused") {
        EXPECT_EQ(popups[0], c.popup);
      }
      // A refused value leaves the editor open for another try, and Back then returns to idle
      // without storing anything.
      EXPECT_EQ(screen.state(), RadarScreen::kTypedEntry);
      tap(590, 430);
      EXPECT_EQ(screen.state(), RadarScreen::kIdle);
    } else {
      EXPECT_EQ(committed_texts(), std::vector<std::string>{c.change});
      EXPECT_TRUE(popups.empty());
      EXPECT_EQ(screen.state(), RadarScreen::kIdle);
    }
    // Typing a value is independent of the planter control thread, so no start or stop may be
    // posted, whether the value was stored or abandoned with Back.
    EXPECT_TRUE(take_commands().empty());
  }
}

TEST_F(RadarCalibrationScreenTest, TheSpeedTileShowsBesideTheIdleAndRunningPagesOnly) {
  use_config(radar_with_pulses(30));
  RadarScreen& screen = shown_screen();
  ImageSurface idle;
  screen.draw(idle.cr());
  tap_up();
  // The result of 31 is above a tenth, so this one report takes the run from calibrating to the
  // complete page.
  report(3, 300.0f, 31.0f);
  ASSERT_EQ(screen.state(), RadarScreen::kComplete);
  ImageSurface complete;
  screen.draw(complete.cr());
  int differing = 0;
  // Compares a region 73 pixels wide and 85 high, 6205 pixels in all. It ends above the start
  // button, whose top is at 241, so the disappearance of that button does not add to the count.
  for (int y = 70; y < 155; ++y) {
    for (int x = 445; x < 518; ++x) differing += idle.at(x, y) == complete.at(x, y) ? 0 : 1;
  }
  // Asks for a clear difference rather than an exact count, so small changes in how the tile is
  // drawn do not fail the test.
  EXPECT_GT(differing, 100);
}

}  // namespace
}  // namespace Gui::test
