// The Kalvorn air purge test (window 117): the start values, the low supply
// pressure question and its answers, the abort of a test started anyway,
// the pressures shown and the completed view.
#include "gui/downforce/kalvorn/kalvorn_air_purge_test_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/downforce/kalvorn/kalvorn_test_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/window/screen_of_window.h"

namespace Gui::test {
namespace {

constexpr int kPurgeWindow = 117;
using Commands = std::vector<std::vector<int32_t>>;
// The command code and its four values. The first value, 1000, is the hold pressure in psi that
// the screen shows and compares the supply with.
const std::vector<int32_t> kPurgeStart{PROC_CMD_START_KALVORN_AIR_PURGE_TEST, 1000, 40, 20, 4};
const std::vector<int32_t> kPurgeStop{PROC_CMD_STOP_KALVORN_AIR_PURGE_TEST};
constexpr char kLowPressure[] = "Please ensure that the supply pressure is high enough to complete the Air Purge.";
constexpr char kAborted[] = "Air Purge Test aborted because supply pressure is still too low";

class KalvornAirPurgeTestScreenTest : public KalvornTestScreenTest {
 protected:
  void SetUp() override {
    KalvornTestScreenTest::SetUp();
    use_config(kalvorn_planter());
    post_presence(kFeatureConfigured);
  }
  // None: no module reported the supply.
  static void post_supply(std::optional<float> psi) {
    // A missing supply is posted as 0 with the reported flag cleared, so the flag alone tells it
    // from a real reading of 0.
    DownForceControlState control{};
    control.supply_pressure = psi.value_or(0.0f);
    control.supply_pressure_reported = psi ? 1 : 0;
    control.down_pressure = 150.0f;  // the rows' commanded mean, never the supply
    post_record(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
  }
  // The elapsed time comes from start_us, so a test moves the start into the past with seconds_ago
  // instead of waiting.
  static void post_state(int test_state, int64_t start_us = 0) {
    GuiKalvornAirPurgeTestRecord record{};
    record.test_state = test_state;
    record.start_us = start_us;
    post_record(GUI_DATA_IN_KALVORN_AIR_PURGE_TEST, record);
  }
  // Opens the hub, window 119, first, because OK and Cancel are expected to lead back there.
  // Commands and popups left over from opening are dropped, so a test sees just what its own taps
  // cause. Calling it again reopens the screen, and the reference from the first call stays in
  // use.
  KalvornAirPurgeTestScreen& shown_screen() {
    show_window(119, -1, -1, 1, -1);
    show_window(kPurgeWindow, 0, 0, 1, -1);
    auto& screen = screen_of_window<KalvornAirPurgeTestScreen>(kPurgeWindow);
    take_kalvorn_commands();
    take_popups();
    return screen;
  }
  // Started past the low pressure question with "Ignore".
  KalvornAirPurgeTestScreen& started_ignoring() {
    // Exactly the hold pressure, which is not enough, so the tap on start brings up the question.
    post_supply(1000);
    post_state(kKalvornRecordIdle);
    KalvornAirPurgeTestScreen& screen = shown_screen();
    tap_start();
    take_popups();
    // Answers count from 1: 1 is OK and 2 is "Ignore", which is buttons[1] in the popup. The start
    // command this answer sends is dropped on the next line.
    screen.on_popup_answer(KalvornAirPurgeTestScreen::kLowPressureTag, 2);
    take_kalvorn_commands();
    return screen;
  }
};

// With the hold pressure at 1000, 1001 is the lowest whole value that starts without the question;
// the next test shows that 1000 itself still asks.
TEST_F(KalvornAirPurgeTestScreenTest, ASupplyAboveTheHoldPressureStartsTheDefaultPurge) {
  post_supply(1001);
  KalvornAirPurgeTestScreen& screen = shown_screen();
  tap_start();
  EXPECT_EQ(take_kalvorn_commands(), Commands{kPurgeStart});
  EXPECT_TRUE(popup_messages().empty());
  EXPECT_EQ(screen.gui_state(), kKalvornWaitingForAutoload);
  EXPECT_FALSE(screen.ignoring_low_pressure());
}

TEST_F(KalvornAirPurgeTestScreenTest, ASupplyAtTheHoldPressureOrNoneReportedAsksAndOkReturnsToTheHub) {
  post_supply(1000);
  KalvornAirPurgeTestScreen& screen = shown_screen();
  tap_start();
  EXPECT_TRUE(take_kalvorn_commands().empty());
  ASSERT_EQ(take_popups().size(), 1u);
  screen.on_popup_answer(KalvornAirPurgeTestScreen::kLowPressureTag, 1);
  // OK posts a stop even though no test runs; it is dropped here so that the second round counts
  // just its own commands.
  take_kalvorn_commands();
  post_supply(std::nullopt);
  shown_screen();
  EXPECT_EQ(text_in(screen.text_box(6)), "Hold Pressure: 1000 psi            Supply Pressure: --");
  tap_start();
  EXPECT_TRUE(take_kalvorn_commands().empty());
  const std::vector<Popup> popups = take_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, kLowPressure);
  EXPECT_EQ(popups[0].buttons[1], "Ignore");
  // Asking alone does not change the state: the screen keeps waiting to start until the question
  // is answered.
  EXPECT_EQ(screen.gui_state(), kKalvornPrepareToTest);
  screen.on_popup_answer(KalvornAirPurgeTestScreen::kLowPressureTag, 1);
  EXPECT_EQ(take_kalvorn_commands(), Commands{kPurgeStop}) << "sent although nothing runs";
  EXPECT_EQ(get_current_window(), 119);
}

// The supply stays at 1000 throughout. At 19 s nothing happens and at 20.5 s the test is aborted,
// which places the limit between the two.
TEST_F(KalvornAirPurgeTestScreenTest, IgnoreStartsAndTheTestIsAbortedTwentySecondsAfterItsStart) {
  KalvornAirPurgeTestScreen& screen = started_ignoring();
  EXPECT_EQ(screen.gui_state(), kKalvornWaitingForAutoload);
  EXPECT_TRUE(screen.ignoring_low_pressure());
  post_state(kKalvornRecordActive, seconds_ago(19));
  EXPECT_TRUE(take_popups().empty());
  EXPECT_EQ(screen.gui_state(), kKalvornTestInProgress);
  post_state(kKalvornRecordActive, seconds_ago(20.5));
  EXPECT_EQ(popup_messages(), std::vector<std::string>{kAborted});
  EXPECT_EQ(take_kalvorn_commands(), Commands{kPurgeStop});
  EXPECT_EQ(screen.gui_state(), kKalvornPrepareToTest);
  // The record still says active, as it can until the stop takes effect; the abort must not be
  // repeated for it.
  post_state(kKalvornRecordActive, seconds_ago(21));
  EXPECT_TRUE(take_popups().empty()) << "aborted once";
}

// The rise to 1200 clears the flag for good: the later drop to 900 does not set it again, so 30 s,
// well past the abort limit, passes without a popup.
TEST_F(KalvornAirPurgeTestScreenTest, APressureRiseEndsTheWatchForTheRun) {
  KalvornAirPurgeTestScreen& screen = started_ignoring();
  post_state(kKalvornRecordActive, seconds_ago(5));
  post_supply(1200);
  EXPECT_FALSE(screen.ignoring_low_pressure());
  post_supply(900);
  post_state(kKalvornRecordActive, seconds_ago(30));
  EXPECT_TRUE(take_popups().empty());
  EXPECT_EQ(screen.gui_state(), kKalvornTestInProgress);
}

TEST_F(KalvornAirPurgeTestScreenTest, ThePressuresShowInKilopascalOnAMetricDisplay) {
  post_units(true);
  post_supply(100);
  KalvornAirPurgeTestScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.text_box(6)), "Hold Pressure: 6895 kPa            Supply Pressure: 689 kPa");
  // Puts the units back so that the metric setting does not carry over into a later test.
  post_units(false);
}

TEST_F(KalvornAirPurgeTestScreenTest, ACompletedPurgeShowsItsTextAndCancelStopsARunningOne) {
  post_supply(1500);
  post_state(kKalvornRecordIdle);
  KalvornAirPurgeTestScreen& screen = shown_screen();
  tap_start();
  post_state(kKalvornRecordActive, seconds_ago(1));
  post_state(kKalvornRecordComplete);
  EXPECT_EQ(screen.gui_state(), kKalvornTestComplete);
  EXPECT_EQ(text_in(screen.title_box()), "Kalvorn Air Purge Test - Complete");
  EXPECT_TRUE(screen.text_box(11).is_visible());

  // Reopens the screen for a second run, with the completed record still the last one posted. The
  // 1500 psi supply is above the hold pressure, so the tap starts without a question.
  shown_screen();
  tap_start();
  // Drops the start command, which leaves the stop from Cancel as the one command to compare.
  take_kalvorn_commands();
  tap_up();
  EXPECT_EQ(take_kalvorn_commands(), Commands{kPurgeStop});
  EXPECT_EQ(get_current_window(), 119);
}

}  // namespace
}  // namespace Gui::test
