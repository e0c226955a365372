// The Kalvorn applied force tests (windows 118 and 116): their start values
// from the configuration, the progress and supply pressure texts, the
// failure popups, Cancel back to the hub, the limit on redraws and the
// animated rows drawn while the test runs.
#include "gui/downforce/kalvorn/kalvorn_applied_force_test_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/downforce/kalvorn/kalvorn_test_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/window/screen_of_window.h"

namespace Gui::test {
namespace {

using Commands = std::vector<std::vector<int32_t>>;

// What differs between the two windows. Both are driven through the same screen type, but each has
// its own record type and its own start and stop codes, so a mix-up between them shows up as a
// wrong or missing command.
struct ForceCase {
  const char* name;
  int window;
  int32_t record_type;
  int32_t start;
  int32_t stop;
  const char* prefix;
};

const ForceCase kForceCases[] = {
    {"standard", 118, GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST, PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST,
     PROC_CMD_STOP_KALVORN_APPLIED_FORCE_TEST, "Applied Force Test"},
    {"advanced", 116, GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST,
     PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST, PROC_CMD_STOP_KALVORN_ADVANCED_APPLIED_FORCE_TEST,
     "Advanced Applied Force Test"},
};

class KalvornAppliedForceTestScreenTest : public KalvornTestScreenTest {
 protected:
  void SetUp() override {
    KalvornTestScreenTest::SetUp();
    use_config(kalvorn_planter());
    post_presence(kFeatureConfigured);
  }
  // Passes through the hub first so that Cancel and Enter have window 119 to return to, then drops
  // what opening the screens posted.
  KalvornForceTestScreen& shown_screen(const ForceCase& c) {
    show_window(119, -1, -1, 1, -1);
    show_window(c.window, -1, -1, 1, -1);
    auto& screen = screen_of_window<KalvornForceTestScreen>(c.window);
    take_kalvorn_commands();
    take_popups();
    return screen;
  }
  // Takes the record by value because it overwrites test_state; a state set by the caller is
  // ignored.
  static void post_state(const ForceCase& c, int test_state, GuiKalvornForceTestRecord record = {}) {
    record.test_state = test_state;
    post_record(c.record_type, record);
  }
  // Walks the screen through the order a real run has: idle record, start tapped, waiting, then
  // active. The caller's record goes out with the active state alone; the earlier ones carry
  // defaults. Commands and popups are dropped at the end, so what a test reads afterwards comes
  // from its own steps.
  KalvornForceTestScreen& running(const ForceCase& c, GuiKalvornForceTestRecord record = {}) {
    post_state(c, kKalvornRecordIdle);
    KalvornForceTestScreen& screen = shown_screen(c);
    tap_start();
    post_state(c, kKalvornRecordWaiting);
    post_state(c, kKalvornRecordActive, record);
    take_kalvorn_commands();
    take_popups();
    return screen;
  }
};

TEST_F(KalvornAppliedForceTestScreenTest, TheStartCarriesTheConfiguredTimesRounded) {
  struct Case {
    // A reference is enough, since it points into kForceCases, which outlives the test.
    const ForceCase& screen;
    std::function<void(Config&)> edit;
    std::vector<int32_t> values;
  };
  // The advanced ramp differs from the standard one, 4.2 s against 7.3 s, so reading the wrong
  // field gives 37 where 21 is expected.
  const auto times = [](Config& config) {
    auto* test = config.mutable_kalvorn()->mutable_applied_force_test();
    test->set_hold_pressure(2999.5f);
    test->set_lift_delay_time(2.29f);
    test->set_ramp_time(7.3f);
    test->set_row_delay_time(0.05f);
    test->set_advanced_test_ramp_time(4.2f);
  };
  // Values are hold pressure, lift delay, ramp and row delay for the standard test; the advanced
  // one sends hold pressure and its own ramp, then two zeros. The unedited configuration gives
  // defaults of 3 s, 10 s and 3 s, and 5 s for the advanced ramp.
  const Case cases[] = {
      {kForceCases[0], [](Config&) {}, {PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST, 3100, 15, 50, 15}},
      {kForceCases[1], [](Config&) {}, {PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST, 3100, 25, 0, 0}},
      {kForceCases[0], times, {PROC_CMD_START_KALVORN_APPLIED_FORCE_TEST, 3000, 11, 37, 0}},
      {kForceCases[1], times, {PROC_CMD_START_KALVORN_ADVANCED_APPLIED_FORCE_TEST, 3000, 21, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.name);
    Config config = kalvorn_planter();
    c.edit(config);
    // The edited configuration must be in force before the screen is shown and started.
    use_config(config);
    KalvornForceTestScreen& screen = shown_screen(c.screen);
    tap_start();
    EXPECT_EQ(take_kalvorn_commands(), Commands{c.values});
    EXPECT_EQ(screen.gui_state(), kKalvornWaitingForAutoload);
  }
}

TEST_F(KalvornAppliedForceTestScreenTest, WithoutKalvornConfiguredTheStartIsRefused) {
  // Replaces the configured presence from SetUp: a system that is merely detected does not count
  // as configured.
  post_presence(kFeatureDetected);
  for (const ForceCase& c : kForceCases) {
    SCOPED_TRACE(c.name);
    shown_screen(c);
    tap_start();
    EXPECT_TRUE(take_kalvorn_commands().empty());
    EXPECT_EQ(popup_messages(),
              std::vector<std::string>{std::string("The Kalvorn ") + c.prefix + " is for Kalvorn systems only."});
  }
}

TEST_F(KalvornAppliedForceTestScreenTest, TheProgressAndTheSupplyPressureShowWhileRunning) {
  for (const ForceCase& c : kForceCases) {
    SCOPED_TRACE(c.name);
    post_units(true);
    DownForceControlState control{};
    control.supply_pressure = 100;
    control.supply_pressure_reported = 1;
    control.down_pressure = 150;  // the rows' commanded mean, never the supply
    post_record(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
    GuiKalvornForceTestRecord record{};
    record.percent_complete = 40;
    record.expected_count = 16;
    record.responding_count = 12;
    // Shown as 7 seconds: the rest of a second is cut off, not rounded up to 8.
    record.remaining_us = 7'900'000;
    record.start_us = seconds_ago(1);
    KalvornForceTestScreen& screen = running(c, record);
    EXPECT_EQ(screen.gui_state(), kKalvornTestInProgress);
    EXPECT_EQ(text_in(screen.text_box(10)), "12 of 16 SRMs have reported\n40% test completion\n7 seconds remaining");
    EXPECT_EQ(text_in(screen.text_box(11)), "Supply Pressure: 689 kPa");
    // The pressure of 100 stays in the record, so the dashes can come from the cleared flag alone.
    control.supply_pressure_reported = 0;
    post_record(GUI_DATA_IN_DOWN_FORCE_CONTROL, control);
    EXPECT_EQ(text_in(running(c, record).text_box(11)), "Supply Pressure: --") << "no module reported it yet";
    // The record's start lies one second back, so the screen's own clock must count from there and
    // not from the moment it got the record.
    EXPECT_GE(screen.test_seconds(), 1.0f);
    post_units(false);
  }
}

TEST_F(KalvornAppliedForceTestScreenTest, StopsWhileRunningGiveTheirPopupsAndCancelReturnsToTheHub) {
  struct Case {
    int record_state;
    int32_t responding;
    const char* suffix;
  };
  // The same error state gives two texts: with no module responding the popup says so, otherwise
  // it names a test error. The count of 3 elsewhere keeps that special case out of the way.
  const Case cases[] = {
      {kKalvornRecordStoppedAutoloadReleased, 3,
       " Failed to Complete due to the Auto-Load Switches not Remaining Lifted"},
      {kKalvornRecordStoppedError, 3, " Failed to Complete due to a test error."},
      {kKalvornRecordStoppedError, 0, " Failed to Complete - no SRMs responded."},
      {kKalvornRecordStoppedUnknown, 3, " Failed to Complete due to an unspecified error."},
  };
  for (const ForceCase& f : kForceCases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + " " + c.suffix);
      // Each stop ends the run, so every case needs a new one.
      running(f);
      GuiKalvornForceTestRecord record{};
      record.responding_count = c.responding;
      post_state(f, c.record_state, record);
      EXPECT_EQ(popup_messages(), std::vector<std::string>{std::string(f.prefix) + c.suffix});
    }
    KalvornForceTestScreen& screen = running(f);
    tap_up();
    // A stop is the bare code without values.
    EXPECT_EQ(take_kalvorn_commands(), Commands{{f.stop}});
    EXPECT_EQ(screen.gui_state(), kKalvornPrepareToTest);
    EXPECT_EQ(get_current_window(), 119);
  }
}

TEST_F(KalvornAppliedForceTestScreenTest, ACompletedTestAsksToVerifyTheMovements) {
  for (const ForceCase& c : kForceCases) {
    SCOPED_TRACE(c.name);
    KalvornForceTestScreen& screen = running(c);
    post_state(c, kKalvornRecordComplete);
    EXPECT_EQ(screen.gui_state(), kKalvornTestComplete);
    EXPECT_TRUE(screen.text_box(3).is_visible());
    EXPECT_EQ(text_in(screen.title_box()), std::string("Kalvorn ") + c.prefix + " - Completed");
    // Enter closes the completed view, where Cancel is used during a run.
    tap_enter();
    EXPECT_EQ(get_current_window(), 119);
  }
}

// The count is taken after the run has been set up, so its redraws are left out. None at all is
// also accepted, as a redraw may still be pending when the burst ends.
TEST_F(KalvornAppliedForceTestScreenTest, ABurstOfUpdatesRedrawsAtMostOnce) {
  KalvornForceTestScreen& screen = running(kForceCases[0]);
  const int before = screen.update_redraws();
  for (int i = 0; i < 20; ++i) post_presence(kFeatureConfigured);
  EXPECT_LE(screen.update_redraws() - before, 1);
}

// Three active modules are posted, but the middle one has no row number, so rows 0 and 2 take
// slots 0 and 1 with no gap between them.
TEST_F(KalvornAppliedForceTestScreenTest, TheRunningTestDrawsARectanglePerPresentKalvornRow) {
  system_info_data info{};
  for (int i = 0; i < 3; ++i) {
    info.srm[static_cast<std::size_t>(i)].periph_state = PERIPH_ACTIVE;
    info.srm_row[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
  }
  info.srm_row[1] = 0xFF;  // no row: takes no slot
  post_presence(kFeatureConfigured, info);
  GuiKalvornForceTestRecord record{};
  // The default ramp is 10 s, so 5 s gives 0.5; the top edge checked below depends on this.
  record.start_us = seconds_ago(5);  // every row half raised
  KalvornForceTestScreen& screen = running(kForceCases[0], record);
  const auto image = drawn(screen);
  // n = 3, g = 530 / 7; slots 0 and 1 at G 0.5: y0 = 175 - 15 = 160.
  const double g = 530.0 / 7;
  for (int k = 0; k < 2; ++k) {
    // The slots start at x 156 and 232: 2 * 75.71 rounds to 151 with the cast after adding 0.5,
    // plus 5, and 3 * 75.71 gives 227 plus 5.
    const int x0 = static_cast<int>((k + 2) * g + 0.5) + 5;
    EXPECT_EQ(image->at(x0, 200), pixel_of(RgbColor{1, 1, 1})) << "slot " << k << "'s left edge";
    EXPECT_EQ(image->at(x0 + 10, 160), pixel_of(RgbColor{1, 1, 1})) << "slot " << k << "'s top edge";
  }
  // Where a third slot would start, x 308; its top edge must not be there.
  const int third = static_cast<int>(4 * g + 0.5) + 5;
  EXPECT_NE(image->at(third + 10, 160), pixel_of(RgbColor{1, 1, 1})) << "only two rows have a row number";
}

}  // namespace
}  // namespace Gui::test
