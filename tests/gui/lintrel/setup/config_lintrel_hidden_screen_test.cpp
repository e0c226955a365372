// The Lintrel advanced setup (window 48) on the real main window: two pages
// of tuning values shown in the display units and edited in stored units,
// the page arrows and the response mode that stores two values in one
// change set.
#include "gui/lintrel/setup/config_lintrel_hidden_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Hidden = ConfigLintrelHiddenScreen;

// The screen under test and the window it is opened from. The second number goes to shown() as the
// last argument, and Enter with no editor open is expected to lead back to it.
constexpr int kLintrelHiddenWindow = 48;
constexpr int kLintrelHiddenFrom = 26;

PlanterConfig lintrel_tuning() {
  PlanterConfig config;
  auto* lintrel = config.mutable_lintrel();
  lintrel->set_start_vrd_speed(1.1f);
  lintrel->set_seed_spike_filtering(2.5f);
  lintrel->set_accel_integral_threshold(7);
  lintrel->set_pwm_per_rps(4.0f);
  lintrel->set_proportional_constant(0.2f);
  return config;
}

class LintrelHiddenTest : public LintrelSetupTest {
 protected:
  // Posts the tuning first and then shows the window, so a value stored by an earlier case does
  // not carry over into the next. A non-zero param2 opens the screen with that item's editor
  // active.
  Hidden& hidden(int param2 = 0) {
    use_config(lintrel_tuning());
    return shown<Hidden>(kLintrelHiddenWindow, 0, param2, kLintrelHiddenFrom);
  }
  static std::string value_of(Hidden& screen, int button) { return text_of(screen.button(button).value_box()); }
  // Keeps just the message texts, so a test can compare count and wording in one vector
  // comparison.
  static std::vector<std::string> popup_messages() {
    std::vector<std::string> messages;
    for (const Popup& popup : take_posted_popups()) messages.push_back(popup.message);
    return messages;
  }
};

TEST_F(LintrelHiddenTest, ValuesShowInTheDisplayUnitsAndEditorsOpenWithStoredOnes) {
  struct Case {
    bool metric;
    const char* start_speed;
    const char* spike;
  };
  const Case cases[] = {{false, "1.10 ft/s", "2.50 rev/sec"}, {true, "0.34 m/s", "2.50 rev/sec"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metric);
    post_units(c.metric);
    Hidden& screen = hidden();
    // The page survives a fresh show, so a case cannot assume it starts on page 1, where buttons 2
    // and 17 are checked.
    if (screen.page() != 1) tap_up();
    EXPECT_EQ(value_of(screen, 2), c.start_speed);
    EXPECT_EQ(value_of(screen, 17), c.spike);
    // Item numbers run one above their button here: button 2 opens item 3, and button 23 opens
    // item 24.
    tap_rect(screen.button(2).rect());
    ASSERT_EQ(screen.selection_window().active_item(), 3);
    // The editor holds 1.10 in the metric case too, although the button shows 0.34 m/s. The 1.5
    // typed below is therefore stored as 1.5 without conversion.
    EXPECT_EQ(screen.selection_window().edit_text(), "1.10");
    screen.selection_window().set_edit_text(-1, "1.5");
    tap_enter();
    const auto changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].lintrel().start_vrd_speed(), 1.5f);
    // Item 0 means that no editor is active: a value that is taken closes the keypad.
    EXPECT_EQ(screen.selection_window().active_item(), 0);
  }
}

TEST_F(LintrelHiddenTest, TypedValuesAreJudgedInTheStoredUnitAtTheirPadsDecimals) {
  struct Case {
    bool metric;
    int item;
    const char* typed;
    double stored;        // when taken
    const char* refusal;  // else
  };
  // In metric, 10.00 is accepted and 10.01 refused in ft/s; read as m/s, 10.00 would be about 32.8
  // ft/s and over the limit. "1e1" and "0x10" would be 10 and 16 in a general number parser, so
  // their refusals show that the pads take plain decimals.
  const Case cases[] = {
      {false, 3, "10.00", 10.0, nullptr},
      {true, 3, "10.00", 10.0, nullptr},
      {true, 3, "10.01", 0, "The start VRD speed must be between 0.00 and 10.00 ft/s."},
      {false, 3, "1e1", 0, "The start VRD speed must be a number."},
      {false, 9, "10.001", 0, "The proportional constant must be between 0.000 and 10.000."},
      {false, 6, "0x10", 0, "The PWM per RPS must be a number."},
      {false, 24, "-5000", -5000, nullptr},
      {false, 24, "5001", 0, "The acceleration integral threshold must be between -5000 and 5000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.item << (c.metric ? " metric " : " english ") << c.typed);
    post_units(c.metric);
    Hidden& screen = hidden();
    // Opens the editor directly instead of tapping its button, so the cases need not switch to the
    // page that holds the item.
    screen.select_item(c.item, -1, 0);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), c.item);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    const auto changes = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(changes.size(), 1u);
      // The accepted rows use items 3 and 24 alone. An accepted row for another item needs its own
      // field here, or it would be compared with the integral threshold. The exact comparison
      // works because 10 and -5000 have no rounding error as floats.
      const double stored =
          c.item == 3 ? changes[0].lintrel().start_vrd_speed() : changes[0].lintrel().accel_integral_threshold();
      EXPECT_DOUBLE_EQ(stored, c.stored);
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
      // A refusal leaves the same editor open, so the operator can correct the text.
      EXPECT_EQ(editor.active_item(), c.item);
    }
  }
}

TEST_F(LintrelHiddenTest, TheArrowsSwitchPagesAndThePageIsKept) {
  Hidden& screen = hidden();
  if (screen.page() != 1) tap_up();
  // A second Up on page 1, like the second Down on page 2 below, must stay where it is: the pages
  // do not wrap round.
  tap_up();
  EXPECT_EQ(screen.page(), 1);
  EXPECT_EQ(screen.button(20).style(), kHiddenButtonStyle);
  tap_down();
  tap_down();
  EXPECT_EQ(screen.page(), 2);
  EXPECT_EQ(screen.button(0).style(), kHiddenButtonStyle);
  EXPECT_EQ(screen.button(23).style(), 10);
  EXPECT_EQ(text_of(screen.button(23).value_box()), "7");
  // With no editor open, Enter leaves the screen instead of storing anything.
  tap_enter();
  EXPECT_EQ(get_current_window(), kLintrelHiddenFrom);
  Hidden& again = hidden();
  EXPECT_EQ(again.page(), 2);
  // The integer threshold's keypad stores a whole number.
  tap_rect(again.button(23).rect());
  ASSERT_EQ(again.selection_window().active_item(), 24);
  EXPECT_EQ(again.selection_window().edit_text(), "7");
  again.selection_window().set_edit_text(-1, "12");
  tap_enter();
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].lintrel().accel_integral_threshold(), 12);
}

TEST_F(LintrelHiddenTest, TheResponseModeStoresBothValuesInOneChangeSet) {
  struct Case {
    int row;
    float pwm;
    float proportional;
  };
  // Row 0 differs from the posted tuning in both values. Row 1 picks exactly the values already
  // held, and a change set is still expected for it.
  const Case cases[] = {{0, 8.5f, 0.3f}, {1, 4.0f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Hidden& screen = hidden(Hidden::kResponseModeItem);
    ASSERT_EQ(screen.selection_window().active_item(), Hidden::kResponseModeItem);
    EditResult result;
    // Hands the chosen row straight to the screen, without a tap on the list. The outcome comes
    // back in result, and the size check below fails if the two values go out as separate change
    // sets.
    screen.apply_choice(nullptr, Hidden::kResponseModeItem, c.row, nullptr, -1, &result);
    EXPECT_TRUE(result.ok) << result.message;
    const auto changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].lintrel().pwm_per_rps(), c.pwm);
    EXPECT_FLOAT_EQ(changes[0].lintrel().proportional_constant(), c.proportional);
  }
}

}  // namespace
}  // namespace Gui::test
