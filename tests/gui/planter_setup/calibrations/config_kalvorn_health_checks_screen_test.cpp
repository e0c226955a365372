// The Kalvorn health-check settings screen (window 170) on the real main
// window: the toggles' labels and colours and what they store, the test
// values with their units, the number entries (metric pressures), refused
// entries, the empty positions and the arrows.
#include "gui/planter_setup/calibrations/config_kalvorn_health_checks_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/hidden_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using HealthScreen = ConfigKalvornHealthChecksScreen;

// Checks the settings screen from the operator's side: a configuration is posted, the screen is
// shown from window 169, a button is tapped, and the result is read from the changes the screen
// commits. Number entries pass through the selection window, where a test replaces the text and
// presses Enter, while toggles commit at once. Pressures are kept in psi and converted only for
// display and entry, so the unit setting has to be in place before values are read or typed.
constexpr int kHealthSettingsWindow = 170;
constexpr int kAdvancedSetupWindow = 169;

// The values are chosen to make formatting visible. The fraction in 1500.7 must vanish from the
// pressure tile, 3.5 needs one decimal and 12.25 needs two. The two disable switches are left
// unset for the tests to fill in.
PlanterConfig health_planter() {
  PlanterConfig config;
  auto* test = config.mutable_kalvorn()->mutable_applied_force_test();
  test->set_hold_pressure(1500.7f);
  test->set_lift_delay_time(2.0f);
  test->set_ramp_time(10.0f);
  test->set_row_delay_time(3.5f);
  test->set_advanced_test_ramp_time(20.0f);
  auto* purge = config.mutable_kalvorn()->mutable_air_purge_test();
  purge->set_hold_pressure(800.0f);
  purge->set_hold_time(30.0f);
  purge->set_ramp_time(12.25f);
  return config;
}

class KalvornHealthChecksScreenTest : public HiddenSetupTest {
 protected:
  // The unit flag is global and would outlive the test, so a metric case would change the limits
  // seen by whichever test runs next.
  void TearDown() override {
    veltrin::config::metric_units_shown.store(0);
    HiddenSetupTest::TearDown();
  }
  // The limits read the display units as the model does.
  static void post_units(bool metric) {
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    HiddenSetupTest::post_units(metric);
  }
  HealthScreen& shown_screen() { return shown<HealthScreen>(kHealthSettingsWindow, kAdvancedSetupWindow); }
  static std::string value_of(HealthScreen& screen, int button) { return text_in(screen.button(button).value_box()); }
  // The suffix may be null, and building a std::string from a null pointer is undefined, so that
  // case becomes an empty string.
  static std::string units_of(HealthScreen& screen, int button) {
    const char* suffix = screen.button(button).value_box().suffix();
    return suffix != nullptr ? suffix : "";
  }
};

TEST_F(KalvornHealthChecksScreenTest, TogglesFollowTheSettingsAndInvertThem) {
  // The stored fields say "disable", so each label offers the opposite of the present state: a
  // field that is true gives "Enable". Yellow marks diagnostics that are on and a popup that is
  // off, which in both cases is the departure from the defaults checked at the end.
  struct Case {
    bool diagnostics_off;
    bool popup_off;
    const char* diagnostics_label;
    bool diagnostics_yellow;
    const char* popup_label;
    bool popup_yellow;
  };
  const Case cases[] = {
      {true, false, "Enable\nDown Force\nDiagnostics", false, "Disable\nLow Supply\nPressure\nPopup", false},
      {false, true, "Disable\nDown Force\nDiagnostics", true, "Enable\nLow Supply\nPressure\nPopup", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diagnostics_label);
    PlanterConfig config = health_planter();
    config.mutable_kalvorn()->set_disable_applied_force_diagnostics(c.diagnostics_off);
    config.mutable_kalvorn()->set_disable_low_supply_pressure_popup(c.popup_off);
    use_config(config);
    HealthScreen& screen = shown_screen();
    TextBox& diagnostics = screen.button(HealthScreen::kDiagnosticsButton).label_box();
    TextBox& popup = screen.button(HealthScreen::kSupplyPopupButton).label_box();
    EXPECT_EQ(text_in(diagnostics), c.diagnostics_label);
    EXPECT_EQ(text_in(popup), c.popup_label);
    const bool diagnostics_yellow = diagnostics.fg() == RgbColor{1, 1, 0};
    const bool popup_yellow = popup.fg() == RgbColor{1, 1, 0};
    EXPECT_EQ(diagnostics_yellow, c.diagnostics_yellow);
    EXPECT_EQ(popup_yellow, c.popup_yellow);

    // Each tap commits a change of its own, in the order of the taps, which is why the diagnostics
    // are read from changes[0] and the popup from changes[1].
    tap_rect(screen.button(HealthScreen::kDiagnosticsButton).rect());
    tap_rect(screen.button(HealthScreen::kSupplyPopupButton).rect());
    const std::vector<PlanterConfig> changes = committed();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].kalvorn().disable_applied_force_diagnostics(), !c.diagnostics_off);
    EXPECT_EQ(changes[1].kalvorn().disable_low_supply_pressure_popup(), !c.popup_off);
    // The toggles act directly, so no selection window may be left open.
    EXPECT_FALSE(screen.selection_window().is_open());
  }
  // The defaults: diagnostics off, the popup on.
  use_config(PlanterConfig());
  HealthScreen& screen = shown_screen();
  EXPECT_EQ(text_in(screen.button(HealthScreen::kDiagnosticsButton).label_box()), "Enable\nDown Force\nDiagnostics");
  EXPECT_EQ(text_in(screen.button(HealthScreen::kSupplyPopupButton).label_box()),
            "Disable\nLow Supply\nPressure\nPopup");
}

TEST_F(KalvornHealthChecksScreenTest, ShowsTheTestValuesWithTheirUnits) {
  use_config(health_planter());
  HealthScreen& screen = shown_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Kalvorn Advanced Setup");
  EXPECT_EQ(screen.active_tab(), 1);
  // The pressures are truncated to whole psi.
  EXPECT_EQ(value_of(screen, 4), "1500");
  EXPECT_EQ(units_of(screen, 4), " psi");
  EXPECT_EQ(value_of(screen, 5), "2.0");
  EXPECT_EQ(units_of(screen, 5), " sec");
  EXPECT_EQ(value_of(screen, 7), "3.5");
  EXPECT_EQ(value_of(screen, 10), "20.0");
  EXPECT_EQ(value_of(screen, 12), "800");
  EXPECT_EQ(value_of(screen, 14), "12.25");
  // The units change while the screen is already showing, and a plain update must be enough to
  // convert the tiles.
  post_units(true);
  screen.update(gui_data(), 0);
  // 800 psi is about 5515.8 kPa. The tile gives it as 5516, while the number entry in the next
  // test opens with 5515, so the two expectations are not interchangeable.
  EXPECT_EQ(value_of(screen, 12), "5516");
  EXPECT_EQ(units_of(screen, 12), " kPa");
  for (int empty : {2, 3, 8, 9, 11, 15}) EXPECT_EQ(text_in(screen.button(empty).label_box()), "") << empty;

  // Every position is a tile in the panel green, the empty ones too.
  ImageSurface image;
  screen.draw(image.cr());
  // Samples a point four pixels in from the left edge at half height, on three of the positions
  // without a label.
  for (int i : {3, 9, 15}) {
    const Rect& r = screen.button(i).rect();
    EXPECT_TRUE(near(image.at(r.x + 4, r.y + r.h / 2), pixel_of(kPanelGreen))) << i;
  }
}

TEST_F(KalvornHealthChecksScreenTest, NumberEntriesStoreThroughTheirOperations) {
  struct Case {
    int button;
    const char* title;
    bool metric;
    // The text the editor opens with, in the displayed unit. It is cut to whole numbers for
    // pressures: 1500.7 psi is about 10346.97 kPa and opens as "10346".
    const char* initial;
    const char* typed;
    // Picks the field this button should have written out of the committed configuration. The
    // expected value is in the stored unit, psi for pressures, whatever unit was typed.
    std::function<float(const PlanterConfig&)> stored;
    double expected;
  };
  // Times are not converted, so the ramp time row in metric still opens at 10.0 and stores 15. For
  // the purge pressure, 6894.7625 kPa / 6.8947625 gives 1000 psi. The purge times use the ends of
  // their range, 4 and 240, while the advanced ramp time takes 250.
  const Case cases[] = {
      {4, "Applied Force Test Hold Pressure", false, "1500", "2000",
       [](const PlanterConfig& c) { return c.kalvorn().applied_force_test().hold_pressure(); }, 2000},
      // Metric: 1000 kPa is stored as 145.04 psi.
      {4, "Applied Force Test Hold Pressure", true, "10346", "1000",
       [](const PlanterConfig& c) { return c.kalvorn().applied_force_test().hold_pressure(); }, 1000 / 6.8947625},
      {5, "Applied Force Test Lift Delay Time", false, "2.0", "4",
       [](const PlanterConfig& c) { return c.kalvorn().applied_force_test().lift_delay_time(); }, 4},
      {6, "Applied Force Test Ramp Time", true, "10.0", "15",
       [](const PlanterConfig& c) { return c.kalvorn().applied_force_test().ramp_time(); }, 15},
      {7, "Applied Force Test Row Delay Time", false, "3.5", "1",
       [](const PlanterConfig& c) { return c.kalvorn().applied_force_test().row_delay_time(); }, 1},
      {10, "Advanced Applied Force Test Ramp Time", false, "20.0", "250",
       [](const PlanterConfig& c) { return c.kalvorn().applied_force_test().advanced_test_ramp_time(); }, 250},
      {12, "Air Purge Test Hold Pressure", true, "5515", "6894.7625",
       [](const PlanterConfig& c) { return c.kalvorn().air_purge_test().hold_pressure(); }, 1000},
      {13, "Air Purge Test Hold Time", false, "30.00", "4",
       [](const PlanterConfig& c) { return c.kalvorn().air_purge_test().hold_time(); }, 4},
      {14, "Air Purge Test Ramp Time", false, "12.25", "240",
       [](const PlanterConfig& c) { return c.kalvorn().air_purge_test().ramp_time(); }, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.title << " " << c.metric);
    // Posting the configuration again for each case keeps the initial texts independent of what
    // the case before it stored.
    use_config(health_planter());
    post_units(c.metric);
    HealthScreen& screen = shown_screen();
    tap_rect(screen.button(c.button).rect());
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.mode(), selection_mode::kNumberPad);
    EXPECT_EQ(std::string(editor.title_box().text()), c.title);
    EXPECT_EQ(editor.edit_text(), c.initial);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    // One entry must give exactly one change, and the editor closes once it is accepted.
    ASSERT_EQ(changes.size(), 1u);
    // Compares with a tolerance because the field is a float and the metric cases go through a
    // division.
    EXPECT_NEAR(c.stored(changes[0]), c.expected, 1e-3);
    EXPECT_FALSE(editor.is_open());
  }
}

TEST_F(KalvornHealthChecksScreenTest, ABoundTypedAsShownIsTakenAndExponentsOrHexAreRefusedInTheShownUnit) {
  struct Case {
    int button;
    bool metric;
    const char* typed;
    std::function<float(const PlanterConfig&)> stored;
    float expected;       // when taken
    // Null means the entry is taken and expected is compared. Otherwise this is the whole popup
    // text, and the 0.0f in expected is never read.
    const char* refusal;  // else
  };
  const auto hold_pressure = [](const PlanterConfig& c) { return c.kalvorn().applied_force_test().hold_pressure(); };
  const auto hold_time = [](const PlanterConfig& c) { return c.kalvorn().air_purge_test().hold_time(); };
  // The upper limit of 3500 psi is about 24131.67 kPa and is shown as 24132. Typed back, 24132
  // converts to about 3500.05 psi, slightly over the limit, yet it must be accepted and stored as
  // 3500. The next whole number, 24133, is refused. "1e2" and "0x10" would be 100 and 16, both
  // within range, so they are refused for their form alone.
  const Case cases[] = {
      {4, true, "24132", hold_pressure, 3500.0f, nullptr},
      {4, true, "24133", hold_pressure, 0.0f,
       "The Kalvorn applied force test hold pressure must be between 0 and 24132 kPa."},
      {4, false, "3501", hold_pressure, 0.0f,
       "The Kalvorn applied force test hold pressure must be between 0 and 3500 psi."},
      {13, false, "240.00", hold_time, 240.0f, nullptr},
      {13, false, "240.01", hold_time, 0.0f,
       "The Kalvorn air purge test hold time must be between 4.00 and 240.00 sec."},
      {13, false, "1e2", hold_time, 0.0f, "The Kalvorn air purge test hold time must be a number."},
      {4, false, "0x10", hold_pressure, 0.0f, "The Kalvorn applied force test hold pressure must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    use_config(health_planter());
    post_units(c.metric);
    HealthScreen& screen = shown_screen();
    tap_rect(screen.button(c.button).rect());
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.mode(), selection_mode::kNumberPad);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    const std::vector<PlanterConfig> changes = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_FLOAT_EQ(c.stored(changes[0]), c.expected);
    } else {
      // A refusal stores nothing, explains itself in one popup and leaves the editor open so that
      // the operator can correct the text.
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
      EXPECT_TRUE(editor.is_open());
    }
  }
}

TEST_F(KalvornHealthChecksScreenTest, ADamagedStoredPressureShowsAWholeNumberAndOpensItsEntryAtZero) {
  // One value is below the permitted range and the other far too large for an integer. The tile
  // still shows -5 as it is but gives 0 for 1e30, and the entry starts from 0 for both.
  for (const float damaged : {-5.0f, 1e30f}) {
    SCOPED_TRACE(damaged);
    PlanterConfig config = health_planter();
    config.mutable_kalvorn()->mutable_air_purge_test()->set_hold_pressure(damaged);
    use_config(config);
    HealthScreen& screen = shown_screen();
    EXPECT_EQ(text_in(screen.button(12).value_box()), damaged < 0 ? "-5" : "0");
    tap_rect(screen.button(12).rect());
    EXPECT_EQ(screen.selection_window().edit_text(), "0");
  }
}

TEST_F(KalvornHealthChecksScreenTest, RefusedEntriesAndEmptyPositionsWriteNothing) {
  use_config(health_planter());
  HealthScreen& screen = shown_screen();
  // The hold time accepts 4 to 240, so these are just below, just above, negative and not a
  // number.
  for (const char* typed : {"3", "241", "-5", "x"}) {
    SCOPED_TRACE(typed);
    tap_rect(screen.button(13).rect());
    screen.selection_window().set_edit_text(-1, typed);
    tap_enter();
    EXPECT_TRUE(screen.selection_window().is_open());
    // Reading the popups also clears them, so every round can expect exactly one and the check at
    // the end can expect none.
    EXPECT_EQ(popup_messages().size(), 1u);
    // The refused entry is still open at this point. It has to be closed before the button can be
    // tapped again and before the empty positions are tried.
    tap_back();
  }
  for (int empty : {2, 3, 8, 9, 11, 15}) {
    tap_rect(screen.button(empty).rect());
    EXPECT_FALSE(screen.selection_window().is_open()) << empty;
  }
  // Covers both loops at once, as the changes are not read anywhere earlier in this test.
  EXPECT_TRUE(committed().empty());
  EXPECT_TRUE(popup_messages().empty());
  EXPECT_EQ(get_current_window(), kHealthSettingsWindow);
}

TEST_F(KalvornHealthChecksScreenTest, UpLeadsBackToTheAdvancedSetup) {
  use_config(health_planter());
  shown_screen();
  // Down leads nowhere from this screen, so the window must stay the same.
  tap_down();
  EXPECT_EQ(get_current_window(), kHealthSettingsWindow);
  tap_up();
  EXPECT_EQ(get_current_window(), kAdvancedSetupWindow);
  // Down on the advanced setup opens this screen again, so the second visit arrives by the real
  // arrow and Enter is then tried as the other way back.
  tap_down();
  EXPECT_EQ(get_current_window(), kHealthSettingsWindow);
  tap_enter();
  EXPECT_EQ(get_current_window(), kAdvancedSetupWindow);
}

}  // namespace
}  // namespace Gui::test
