// The swath timing calibration screen (window 38) on the real main window:
// the mode and delay values, the entries with their recommendations and the
// change sets and event they hand on, and a calibration run driven by the
// swath clutch calibration status with the commands it posts.
#include "gui/gps_swath/swath/config_swath_calibration_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_live_records.h"
#include "support/debug_log_lines.h"
#include "support/posted_popups.h"
#include "support/running_system_event_log.h"
#include "syslog/event_watcher.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using Swath = veltrin::config::PlanterConfig_SwathControl;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using CalScreen = ConfigSwathCalibrationScreen;

// Runs the calibration screen from both ends: taps and typed text go in as the operator's, status
// blocks go in as the machine's, and the tests read back the item shown, the committed
// configurations, the popups and the posted commands. A run goes from the main page over the start
// page to the run page, and from there the status decides when the results or the main page
// follow. The command queue and the metric flag outlive a test, so the fixture clears both.
constexpr int kSwathCalTestWindow = 38;
constexpr int kSwathCalCallerWindow = 36;

// A 16-row planter with two sections of air row clutches. The tests vary the timing mode, and the
// drive system where the screen treats it differently.
PlanterConfig cal_planter(Swath::TimingCalMode mode, Planter::DriveSystem drive = Planter::DRIVE_SYSTEM_GROUND) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  config.mutable_planter()->set_drive_system(drive);
  Swath* swath = config.mutable_swath_control();
  swath->set_control_style(Swath::CONTROL_ROW_CLUTCHES);
  swath->set_clutch_type(Swath::CLUTCH_TYPE_AIR);
  swath->set_section_count(2);
  swath->set_timing_cal_mode(mode);
  return config;
}

// Data processing commands as (type, calibration id).
std::vector<std::pair<int32_t, int32_t>> take_calibration_commands() {
  std::vector<std::pair<int32_t, int32_t>> commands;
  // Empties the queue, so a second call returns just what was posted in between. The type and kind
  // are copied out before the packet is released, as it must not be read afterwards.
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    const auto* command = static_cast<const DataProcCalibrationPacket*>(packet);
    commands.emplace_back(command->type, command->kind);
    release_data_proc_packet(packet);
  }
  return commands;
}

class SwathCalibrationScreenTest : public CropScreenTest {
 protected:
  void SetUp() override {
    CropScreenTest::SetUp();
    // Drops commands left over from before, once the base fixture is up, so that the exact lists
    // compared in the tests start empty.
    take_calibration_commands();
  }
  void TearDown() override {
    take_calibration_commands();
    // The flag is global; left on metric it would change the limits and texts of later tests.
    veltrin::config::metric_units_shown.store(0);
    CropScreenTest::TearDown();
  }
  // The limits read the display units as the model does.
  static void post_units(bool metric) {
    // Hides the fixture's function of the same name, so a test that posts units cannot forget the
    // flag.
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    CropScreenTest::post_units(metric);
  }
  static CalScreen& shown_screen() { return shown_from<CalScreen>(kSwathCalCallerWindow, kSwathCalTestWindow, -1, -1); }
  static void tap_button(CalScreen& screen, int index) {
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
  // The text bypasses the pad's keys, but Enter still sends it through the screen's parsing and
  // limits.
  static void type(CalScreen& screen, const char* text) {
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
  static void tap_back() { tap(590, 430); }
  // Plays the machine's part in a run. The hold argument goes into seeding_drives, the remaining
  // fields are zero, and the tick lets the GUI data take up the block before the test looks at the
  // screen.
  static void post_status(int32_t state, float percent, int32_t hold) {
    SwathClutchCalStatus status{};
    status.state = state;
    status.progress_percent = percent;
    status.seeding_drives = hold;
    post_block(GUI_DATA_IN_SWATH_CLUTCH_CALIBRATION, status);
    gui_data()->tick();
  }
  // Takes the popups away as it reads them, so a second call reports new ones only.
  static std::vector<std::string> popup_texts() {
    std::vector<std::string> texts;
    for (const Popup& popup : take_posted_popups()) texts.push_back(popup.message);
    return texts;
  }
  // Draws the whole screen and reads one pixel of the value's background. The value rectangle is
  // relative to its button, so both origins are added, and 3 more pixels step in from the corner.
  static Pixel value_colour(CalScreen& screen, int index) {
    ImageSurface image;
    screen.draw(image.cr());
    const Rect& rect = screen.button(index).value_rect();
    const Rect& button = screen.button(index).rect();
    return image.at(button.x + rect.x + 3, button.y + rect.y + 3);
  }
  // From the main page to a run on its run page.
  static void start_run(CalScreen& screen) {
    tap_up();
    // A failed ASSERT returns from this helper alone and the calling test carries on, so look at
    // the first failure reported.
    ASSERT_EQ(screen.item(), CalScreen::kStartPage);
    tap_button(screen, CalScreen::kBeginButton);
    ASSERT_EQ(screen.item(), CalScreen::kRunPage);
  }
};

TEST_F(SwathCalibrationScreenTest, TheModeButtonShowsTheModeAndCyclesBetweenOffAndPrompt) {
  struct Case {
    Swath::TimingCalMode mode;
    const char* value;
    RgbColor colour;
    Swath::TimingCalMode written;
  };
  // Off leads to Prompt, and both Prompt and Full Auto lead to Off, so the button cannot switch
  // Full Auto on. Yellow marks Off, green the other two.
  const Case cases[] = {
      {Swath::TIMING_CAL_MODE_DISABLED, "Auto Calibrate - Off", {1, 1, 0}, Swath::TIMING_CAL_MODE_PROMPT},
      {Swath::TIMING_CAL_MODE_PROMPT, "Auto Calibrate - Prompt", {0, 1, 0}, Swath::TIMING_CAL_MODE_DISABLED},
      {Swath::TIMING_CAL_MODE_AUTO, "Auto Calibrate - Full Auto", {0, 1, 0}, Swath::TIMING_CAL_MODE_DISABLED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    use_config(cal_planter(c.mode));
    CalScreen& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "Swath Calibration");
    EXPECT_EQ(text_in(screen.button(CalScreen::kModeButton).value_box()), c.value);
    EXPECT_TRUE(near(value_colour(screen, CalScreen::kModeButton), pixel_of(c.colour)));
    EXPECT_TRUE(screen.text_box(0).is_visible());
    tap_button(screen, CalScreen::kModeButton);
    const std::vector<PlanterConfig> sets = committed();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].swath_control().timing_cal_mode(), c.written);
  }
}

TEST_F(SwathCalibrationScreenTest, ElectricDrivesShowTheKRotorOffsetsAndRefuseAutoCalibration) {
  PlanterConfig config = cal_planter(Swath::TIMING_CAL_MODE_DISABLED, Planter::DRIVE_SYSTEM_KROTOR);
  config.mutable_krotor()->set_start_seeding_offset(2);
  config.mutable_krotor()->set_stop_seeding_offset(-1);
  use_config(config);
  post_units(true);
  CalScreen& screen = shown_screen();
  EXPECT_EQ(screen.button(CalScreen::kModeButton).style(), kHiddenButtonStyle);
  EXPECT_TRUE(screen.text_box(5).is_visible());
  // The start offset of 2 in is 5.08 cm, shown without decimals as 5.
  EXPECT_EQ(text_in(screen.button(4).value_box()), "5");
  // The hidden mode button cannot be touched; its hook refuses all the same.
  EditResult result;
  screen.apply_choice(nullptr, CalScreen::kMainPage, -1, nullptr, CalScreen::kModeButton, &result);
  // With kRotor drives the choice is refused with a popup and nothing is committed.
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Auto Calibration is not currently supported with kRotor."});
  EXPECT_TRUE(committed().empty());
  tap_button(screen, 4);
  ASSERT_EQ(screen.item(), CalScreen::kStartOffsetEntry);
  EXPECT_EQ(screen.selection_window().edit_text(), "5");
  type(screen, "10");
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  // The typed 10 cm is stored in inches, about 3.937.
  EXPECT_NEAR(sets[0].krotor().start_seeding_offset(), 10 / 2.54, 1e-4);
  EXPECT_EQ(screen.item(), CalScreen::kMainPage);
}

TEST_F(SwathCalibrationScreenTest, AManualDelayLogsTheThreeDelaysAndSwitchesFullAutoOff) {
  // The log has to be running before the delay is typed, or the event looked for below would be
  // missed.
  RunningSystemEventLog log;
  use_config(cal_planter(Swath::TIMING_CAL_MODE_AUTO));
  CalScreen& screen = shown_screen();
  tap_button(screen, 2);
  ASSERT_EQ(screen.item(), CalScreen::kStopDelayEntry);
  EXPECT_EQ(std::string(screen.title_box().text()), "Swath Stop Seed Delay");
  EXPECT_EQ(text_in(screen.text_box(1)), "Stop Delay (seconds)");
  // The configuration has no recommended stop delay, so dashes stand in for the number.
  EXPECT_EQ(text_in(screen.text_box(3)), "--");
  EXPECT_EQ(screen.selection_window().edit_text(), "0.500");
  type(screen, "0.45");
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_FLOAT_EQ(sets[0].swath_control().stop_delay(), 0.45f);
  // The typed delay and the switch from Full Auto to Off arrive in one commit, so there is no
  // moment with a manual delay under Full Auto.
  EXPECT_EQ(sets[0].swath_control().timing_cal_mode(), Swath::TIMING_CAL_MODE_DISABLED);
  EXPECT_EQ(screen.item(), CalScreen::kMainPage);
  std::vector<std::string> details;
  for (const SyslogEventRecord& event : RunningSystemEventLog::events()) {
    if (event.event_code == 794) details.push_back(event.details);
  }
  // The typed stop delay is the second figure, already with its new value. The other two delays
  // are logged along with it, although they did not change.
  EXPECT_EQ(details, std::vector<std::string>{" to 0.500, 0.450, 0.000"});
}

TEST_F(SwathCalibrationScreenTest, EntriesShowRecommendationsAndConvertTheMeterSpeed) {
  // Clears earlier log lines, so the format error count at the end covers this test.
  take_log_lines();
  PlanterConfig config = cal_planter(Swath::TIMING_CAL_MODE_PROMPT);
  config.mutable_swath_control()->set_stop_delay_variation_recommendation(1.25f);
  config.mutable_swath_control()->set_delay_cal_meter_rps_recommendation(0.25f);
  use_config(config);
  CalScreen& screen = shown_screen();
  tap_button(screen, 3);
  ASSERT_EQ(screen.item(), CalScreen::kVariationEntry);
  EXPECT_EQ(text_in(screen.text_box(3)), "1.250");
  EXPECT_TRUE(screen.text_box(17).is_visible());
  // Text that is not a number gives one popup, stores nothing and leaves the entry open.
  type(screen, "abc");
  EXPECT_EQ(popup_texts().size(), 1u);
  EXPECT_EQ(screen.item(), CalScreen::kVariationEntry);
  EXPECT_TRUE(committed().empty());
  tap_back();
  ASSERT_EQ(screen.item(), CalScreen::kMainPage);
  // Opens the meter speed entry directly by its item, without a button tap.
  screen.select_item(CalScreen::kMeterSpeedEntry, -1, 0);
  // The speed is stored per second and shown per minute: 0.25 * 60 = 15.0. On the way back the
  // typed 30 becomes 30 / 60 = 0.5.
  EXPECT_EQ(text_in(screen.text_box(3)), "15.0");
  type(screen, "30");
  const std::vector<PlanterConfig> sets = committed();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_FLOAT_EQ(sets[0].swath_control().delay_cal_meter_rps(), 0.5f);
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "TEXTBOX FORMAT ERROR"), 0);
}

// "Run Cal" asks for a run in yellow until every delay has a recommendation,
// and stays readable in white once they have.
TEST_F(SwathCalibrationScreenTest, RunCalIsYellowUntilTheDelaysHaveRecommendations) {
  const struct {
    const char* name;
    float start, stop, variation;
    int colour;
  } cases[] = {
      {"none", -1.0f, -1.0f, -1.0f, 8},
      {"no stop delay", 0.4f, -1.0f, 0.1f, 8},
      {"no variation", 0.4f, 0.3f, -1.0f, 8},
      {"all three", 0.4f, 0.3f, 0.0f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config = cal_planter(Swath::TIMING_CAL_MODE_DISABLED);
    config.mutable_swath_control()->set_start_delay_recommendation(c.start);
    config.mutable_swath_control()->set_stop_delay_recommendation(c.stop);
    config.mutable_swath_control()->set_stop_delay_variation_recommendation(c.variation);
    use_config(config);
    CalScreen& screen = shown_screen();
    EXPECT_EQ(text_in(screen.up_box()), "Run\nCal");
    EXPECT_EQ(screen.up_box().fg(), palette_color(c.colour));
  }
}

TEST_F(SwathCalibrationScreenTest, ARunPostsItsStartFollowsTheStatusAndOffersTheLintrelTestOnALargeVariation) {
  use_config(cal_planter(Swath::TIMING_CAL_MODE_PROMPT));
  CalScreen& screen = shown_screen();
  start_run(screen);
  // One start command with calibration id 4 is expected, and no cancel before it.
  EXPECT_EQ(take_calibration_commands(), (std::vector<std::pair<int32_t, int32_t>>{{PROC_CMD_START_CALIBRATION, 4}}));
  // While drives are to be held the text asks for the switches, first to lift them and then to
  // keep holding. Measuring has not been seen at this point.
  post_status(3, 0, 1);
  EXPECT_EQ(text_in(screen.text_box(12)), "Lift and Hold\nAuto-Load Switches\nto Start Process");
  EXPECT_FALSE(screen.measuring_seen());
  post_status(5, 42.4f, 1);
  // The progress of 42.4 is shown as a whole number.
  EXPECT_EQ(text_in(screen.text_box(12)), "Continue to Hold\nAuto-Load Switches\n42% Complete");
  post_status(4, 0, 0);
  EXPECT_EQ(text_in(screen.text_box(12)), "Continue to Plant\n\nPreparing\nGlimora's");
  EXPECT_TRUE(screen.measuring_seen());
  post_status(11, 100, 0);
  // State 11 ends the run: the screen moves to the results by itself and warns of the large
  // variation.
  EXPECT_EQ(screen.item(), CalScreen::kResultsPage);
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "Run Cal calculated an exceptionally large Stop Seeding Variation.  Please check your setup, complete a "
            "Setup / Wiring Health Check, and then re-run the Swath Control Run Cal.");
  // No error came in during this run, so the log button and the note stay hidden.
  EXPECT_EQ(screen.button(CalScreen::kSystemLogButton).style(), kHiddenButtonStyle);
  EXPECT_TRUE(screen.text_box(18).hidden());
  // A later status leaves the results page alone.
  post_status(11, 100, 0);
  EXPECT_TRUE(take_posted_popups().empty());
  // Answer 2 stays on the calibration screen; answer 1 goes on to window 121.
  screen.on_popup_answer(38, 2);
  EXPECT_EQ(get_current_window(), kSwathCalTestWindow);
  screen.on_popup_answer(38, 1);
  EXPECT_EQ(get_current_window(), 121);
}

TEST_F(SwathCalibrationScreenTest, ErrorsDuringTheRunArePointedOutOnTheResults) {
  use_config(cal_planter(Swath::TIMING_CAL_MODE_PROMPT));
  CalScreen& screen = shown_screen();
  syslog_notify_watchers(200, true);  // before the run: not counted
  start_run(screen);
  // This one falls within the run and is what brings up the note and the log button on the
  // results.
  syslog_notify_watchers(300, true);
  // State 10 also ends on the results page.
  post_status(10, 100, 0);
  ASSERT_EQ(screen.item(), CalScreen::kResultsPage);
  EXPECT_TRUE(screen.text_box(18).is_visible());
  EXPECT_EQ(text_in(screen.text_box(18)), "Note: Errors occurred during Calibration");
  EXPECT_EQ(screen.button(CalScreen::kSystemLogButton).style(), 11);
  EXPECT_EQ(screen.button(CalScreen::kContinueButton).style(), 11);
  // The log button leads from the results to window 157.
  tap_button(screen, CalScreen::kSystemLogButton);
  EXPECT_EQ(get_current_window(), 157);
}

TEST_F(SwathCalibrationScreenTest, TheRunIsCancelledByCancelBackAndHomeAndAFailedRunReturnsToTheMainPage) {
  use_config(cal_planter(Swath::TIMING_CAL_MODE_PROMPT));
  CalScreen& screen = shown_screen();
  const std::pair<int32_t, int32_t> start{PROC_CMD_START_CALIBRATION, 4};
  const std::pair<int32_t, int32_t> cancel{PROC_CMD_CANCEL_CALIBRATION, 4};
  start_run(screen);
  tap_up();  // Cancel: the page follows the status
  EXPECT_EQ(take_calibration_commands(), (std::vector<std::pair<int32_t, int32_t>>{start, cancel}));
  // Cancel only asks for the end of the run. The page waits until state 12 confirms it and then
  // returns to the main page.
  EXPECT_EQ(screen.item(), CalScreen::kRunPage);
  post_status(12, 0, 0);
  EXPECT_EQ(screen.item(), CalScreen::kMainPage);
  start_run(screen);
  tap_back();
  // Back also posts the cancel, but it leaves for the start page at once without waiting for a
  // status.
  EXPECT_EQ(screen.item(), CalScreen::kStartPage);
  EXPECT_EQ(take_calibration_commands(), (std::vector<std::pair<int32_t, int32_t>>{start, cancel}));
  // Already on the start page, so Begin is enough here; start_run would press Up first and open
  // the speed entry instead.
  tap_button(screen, CalScreen::kBeginButton);
  // Home during a run has to cancel it too, before the screen is gone.
  screen.home();
  EXPECT_EQ(take_calibration_commands(), (std::vector<std::pair<int32_t, int32_t>>{start, cancel}));
  EXPECT_EQ(get_current_window(), 0);
}

TEST_F(SwathCalibrationScreenTest, BackFromTheMainPageCancelsAndLeaves) {
  use_config(cal_planter(Swath::TIMING_CAL_MODE_PROMPT));
  shown_screen();
  tap_back();
  // The cancel goes out although no run was started from this screen.
  EXPECT_EQ(take_calibration_commands(), (std::vector<std::pair<int32_t, int32_t>>{{PROC_CMD_CANCEL_CALIBRATION, 4}}));
  EXPECT_EQ(get_current_window(), kSwathCalCallerWindow);
}

TEST_F(SwathCalibrationScreenTest, TheStartPageNamesWhatTheRunNeedsAndTakesTheCalibrationSpeed) {
  PlanterConfig hydraulic = cal_planter(Swath::TIMING_CAL_MODE_PROMPT, Planter::DRIVE_SYSTEM_HYDRAULIC);
  // The hydraulic case also gets a drive section in the seeding state, which together lead to the
  // "Continue" wording.
  hydraulic.mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  struct Case {
    PlanterConfig config;
    const char* begin;
    const char* heading;
    bool warning;
  };
  const Case cases[] = {
      {cal_planter(Swath::TIMING_CAL_MODE_PROMPT), "Press to Begin Calibration", "Press While Seeding", true},
      {hydraulic, "Press to Continue", "Prepare to Plant", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.begin);
    use_config(c.config);
    CalScreen& screen = shown_screen();
    tap_up();
    ASSERT_EQ(screen.item(), CalScreen::kStartPage);
    EXPECT_EQ(text_in(screen.button(CalScreen::kBeginButton).label_box()), c.begin);
    EXPECT_EQ(text_in(screen.text_box(7)), c.heading);
    EXPECT_EQ(screen.text_box(10).is_visible(), c.warning);
    EXPECT_EQ(text_in(screen.text_box(9)), "6.0");
    // Up means something else on this page: on the main page it opens the start page, here the
    // speed entry.
    tap_up();
    ASSERT_EQ(screen.item(), CalScreen::kCalSpeedEntry);
    type(screen, "4.5");
    const std::vector<PlanterConfig> sets = committed();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_FLOAT_EQ(sets[0].swath_control().clutch_cal_speed(), 4.5f);
    // An entry returns to the page it was opened from, here the start page and not the main page.
    EXPECT_EQ(screen.item(), CalScreen::kStartPage);
    tap_enter();  // no hydraulic drive motor system on the simulator's GUI data
    EXPECT_EQ(popup_texts(),
              std::vector<std::string>{"The Setup / Wiring Health Check is only available for Hydraulic Drive Motor "
                                       "systems."});
  }
}

TEST_F(SwathCalibrationScreenTest, EachEntryJudgesTheTypedTextAsItsPadShowsIt) {
  struct Case {
    int entry;
    bool metric;
    const char* typed;
    float stored;         // when taken
    const char* refusal;  // else
  };
  // Finds the configuration field that an entry writes. The default stands for the calibration
  // speed, so a new entry in the table needs its own case here.
  const auto stored_of = [](int entry, const PlanterConfig& c) {
    switch (entry) {
      case CalScreen::kStartDelayEntry:
        return c.swath_control().start_delay();
      case CalScreen::kVariationEntry:
        return c.swath_control().stop_delay_variation();
      case CalScreen::kStartOffsetEntry:
        return c.krotor().start_seeding_offset();
      case CalScreen::kMeterSpeedEntry:
        return c.swath_control().delay_cal_meter_rps();
      default:
        return c.swath_control().clutch_cal_speed();
    }
  };
  // Values on a limit are taken and the next step shown by the pad is refused. "5e-1" and "0x10"
  // would be in range as numbers, but such notations are refused. The limit of 120 in is 304.8 cm
  // and shown as 305; typing 305 is taken and stored as 120.0, not 120.08. A meter speed of 600.0
  // per minute is stored as 10.0 per second.
  const Case cases[] = {
      {CalScreen::kStartDelayEntry, false, "0.3", 0.3f, nullptr},
      {CalScreen::kStartDelayEntry, false, "5.000", 5.0f, nullptr},
      {CalScreen::kStartDelayEntry, false, "5.001", 0,
       "The swath control start delay must be between 0.000 and 5.000 seconds."},
      {CalScreen::kStartDelayEntry, false, "5e-1", 0, "The swath control start delay must be a number."},
      {CalScreen::kVariationEntry, false, "100.001", 0,
       "The swath control stop delay variation must be between 0.000 and 100.000 seeds."},
      {CalScreen::kVariationEntry, false, "0x10", 0, "The swath control stop delay variation must be a number."},
      {CalScreen::kStartOffsetEntry, true, "305", 120.0f, nullptr},
      {CalScreen::kStartOffsetEntry, true, "306", 0,
       "The kRotor start seeding offset must be between -305 and 305 cm."},
      {CalScreen::kStartOffsetEntry, false, "121", 0,
       "The kRotor start seeding offset must be between -120 and 120 in."},
      {CalScreen::kMeterSpeedEntry, false, "600.0", 10.0f, nullptr},
      {CalScreen::kMeterSpeedEntry, false, "600.1", 0,
       "The swath control delay meter speed must be between 0.0 and 600.0 RPM."},
      // The calibration speed is typed in miles per hour in either system.
      {CalScreen::kCalSpeedEntry, true, "15.0", 15.0f, nullptr},
      {CalScreen::kCalSpeedEntry, true, "15.1", 0,
       "The swath clutch calibration speed must be between 0.0 and 15.0 mph."},
      {CalScreen::kCalSpeedEntry, false, "15.1", 0,
       "The swath clutch calibration speed must be between 0.0 and 15.0 mph."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entry << (c.metric ? " metric " : " english ") << c.typed);
    // The seeding offset belongs to the kRotor configuration, so its cases run with that drive and
    // the others with ground drive.
    use_config(cal_planter(Swath::TIMING_CAL_MODE_PROMPT, c.entry == CalScreen::kStartOffsetEntry
                                                              ? Planter::DRIVE_SYSTEM_KROTOR
                                                              : Planter::DRIVE_SYSTEM_GROUND));
    post_units(c.metric);
    CalScreen& screen = shown_screen();
    // Goes straight to the entry by its item, so one loop can cover entries that are opened from
    // different pages.
    screen.select_item(c.entry, -1, 0);
    ASSERT_EQ(screen.item(), c.entry);
    type(screen, c.typed);
    const std::vector<PlanterConfig> sets = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(sets.size(), 1u);
      // The tolerance allows for the unit conversion, yet is tight enough to tell 120.0 from
      // 120.08.
      EXPECT_NEAR(stored_of(c.entry, sets[0]), c.stored, 1e-4f);
      EXPECT_TRUE(popup_texts().empty());
    } else {
      EXPECT_TRUE(sets.empty());
      EXPECT_EQ(popup_texts(), std::vector<std::string>{c.refusal});
      // The refused text leaves the entry open and nothing is stored, so the operator can correct
      // it.
      EXPECT_EQ(screen.item(), c.entry);
    }
  }
}

}  // namespace
}  // namespace Gui::test
