// The editing half of the weight management automatic setup screen
// (window 133) on the real main window: the hitch mode list's choice, the
// entries of items 2 to 17 (metric forces and pressures converted back,
// the wing percent read as an integer, refusals with the field's sentence
// keeping the editor open), its drawing with the white rule and its Back.
// The editors are opened here as the screen's show will open them.
#include "gui/downforce/nimbrel/weight_mgmt_auto_setup_screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "gui/config_screen/weight_mgmt_setup_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/window_manager.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using AutoScreenUnderTest = WeightMgmtAutoSetupScreen;
using AutoWeight = veltrin::config::PlanterConfig_WeightManagement;
using AutoFloatField = float (AutoWeight::*)() const;

// The setup screen under test. A refused entry, or a Back that only closes an editor, must leave
// this window current.
constexpr int kAutoSetupWindow = 133;
// The window that leads here in every test, so it is also where Back, or an accepted entry opened
// from there, is expected to land.
constexpr int kAutoControlWindow = 132;
// Pixels of flat colour are compared exactly with this value and the white below, without a
// tolerance.
constexpr Pixel kAutoPanelGreen{9, 100, 33};
constexpr Pixel kAutoRuleWhite{255, 255, 255};

// The starting state shared by the tests. Its values come back as expectations: hitch mode A is
// the selected row 1 of the list, 40 is the text of the wing percent, and 5000 lb reads 2268 in
// metric (5000 * 0.4536).
PlanterConfig auto_config() {
  PlanterConfig config;
  AutoWeight* w = config.mutable_weight_management();
  w->set_hitch_mode(AutoWeight::HITCH_MODE_FULL_AUTO_A);
  w->set_wing_percent_target(40);
  w->set_max_force_off_planter(5000.0f);
  return config;
}

// Adds helpers that open an editor directly on the screen's own selection window. This lets a test
// try any item and any set of list keys, even keys the real list would not offer, without touching
// a setting button first.
class WeightMgmtAutoSetupTest : public WeightMgmtSetupTest {
 protected:
  // Goes through the control window first, so that leaving the setup screen has a window to return
  // to. With the default zeros the screen opens for browsing; param1 = 1 with an item number in
  // param2 opens it for that one item, as the control screen's value button does.
  static AutoScreenUnderTest& shown_auto_screen(int param1 = 0, int param2 = 0) {
    return shown_after<AutoScreenUnderTest>(kAutoControlWindow, kAutoSetupWindow, param1, param2);
  }
  // The number pad of an item, as the screen opens it.
  static SelectionWindow& open_number_pad(AutoScreenUnderTest& screen, int item) {
    // The editor belongs to the screen, so the returned reference can still be asked about its
    // state after an entry has closed it.
    SelectionWindow& editor = screen.selection_window();
    // The item number given here is what ties the entry to a field: the screen stores or refuses
    // the text according to it, and active_item() gives it back while the editor stays open.
    editor.open(item, selection_mode::kNumberPad, "Entry", -1, -1);
    return editor;
  }
  // The hitch mode list with rows of these keys.
  static SelectionWindow& open_hitch_list(AutoScreenUnderTest& screen, const std::vector<int>& keys) {
    // Each row's key is chosen by the caller and is separate from its position, so a list can hold
    // keys outside the range of valid modes, such as 7 or -1.
    SelectionWindow& editor = screen.selection_window();
    editor.open(AutoScreenUnderTest::kHitchModeItem, selection_mode::kGrid, "Hitch Mode Select", -1, -1);
    for (int key : keys) {
      const std::string text = "Mode " + std::to_string(key);
      editor.add_item(key, text.c_str(), nullptr, 0, kBlack, kWhite, nullptr, 0);
    }
    return editor;
  }
  // Touches the middle of a list row, counted from 0. The screen is drawn to a scratch surface
  // before the row's place is read, and the place is then moved by the editor's hit offset to get
  // the point to tap.
  static void tap_row(AutoScreenUnderTest& screen, int row) {
    SelectionWindow& editor = screen.selection_window();
    ImageSurface image;
    screen.draw(image.cr());
    const Rect hit = editor.place_of(row);
    const Point offset = editor.hit_offset();
    tap(hit.x + offset.x + hit.w / 2, hit.y + offset.y + hit.h / 2 + 1);
  }
};

// Keys 0, 1 and 2 are stored as the hitch mode and close the list. Keys 3, 7 and -1 store nothing
// and leave the list open, and unlike a refused number they raise no message.
TEST_F(WeightMgmtAutoSetupTest, AChosenHitchModeKeyUpToTwoIsStoredAndClosesTheList) {
  const std::vector<int> keys = {0, 1, 2, 3, 7, -1};
  for (int row = 0; row < static_cast<int>(keys.size()); ++row) {
    SCOPED_TRACE(keys[static_cast<std::size_t>(row)]);
    // Every row starts from a new configuration and a newly shown screen, so a mode stored for one
    // key cannot affect the next.
    use_config(auto_config());
    AutoScreenUnderTest& screen = shown_auto_screen();
    SelectionWindow& editor = open_hitch_list(screen, keys);
    tap_row(screen, row);
    const std::vector<PlanterConfig> changes = committed();
    const int key = keys[static_cast<std::size_t>(row)];
    if (key >= 0 && key <= 2) {
      // This must be an ASSERT, because the next line reads changes[0] and would run past an empty
      // vector.
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(static_cast<int>(changes[0].weight_management().hitch_mode()), key);
      EXPECT_FALSE(editor.is_open());
    } else {
      EXPECT_TRUE(changes.empty());
      // An active item equal to the list's own shows that the list is still open and has not been
      // replaced by another editor.
      EXPECT_EQ(editor.active_item(), AutoScreenUnderTest::kHitchModeItem);
    }
    EXPECT_TRUE(popup_messages().empty());
    EXPECT_EQ(get_current_window(), kAutoSetupWindow);
  }
}

// Runs each number pad item through the same path: type a text, then check either the one stored
// value or the one refusal sentence. Stored values are in pounds and psi whatever unit was typed.
TEST_F(WeightMgmtAutoSetupTest, EntriesAreStoredInPoundsAndPsiOrRefusedKeepingTheEditorOpen) {
  namespace cfg = veltrin::config;
  // One typed entry and its outcome. The wing percent has no field pointer because its getter does
  // not return a float and so does not fit AutoFloatField; the check below reads it by name
  // instead.
  struct Case {
    int item;
    bool metric;
    const char* typed;
    AutoFloatField field;  // null: the wing percent
    double stored;         // when accepted
    std::string refusal;   // empty: accepted
  };
  // Metric forces are divided by 0.4536 and pressures by 6.8947625: 100 kg becomes 220.4586 lb and
  // 50 kPa becomes 7.2519 psi. Thus 2800 kg is about 6173 lb, above the 6000 lb limit, and the
  // sentence gives that limit as 2722 kg. Percent and gains are the same in both units, so a
  // metric 1.5 stays 1.5. The percent is rounded before its range is checked: 12.7 gives 13 and
  // -0.5 gives 0, while -5 is refused. An empty text and a decimal comma are not numbers.
  const Case cases[] = {
      {2, true, "100", &AutoWeight::hitch_cyl_manual_command, 220.4586, ""},
      {2, false, "-50001", &AutoWeight::hitch_cyl_manual_command, 0,
       cfg::PlanterConfig_CTWeightManagement_hitch_cyl_manual_command_limits().failure_text()},
      {3, false, "-6000", &AutoWeight::center_free_weight, -6000, ""},
      {3, true, "2800", &AutoWeight::center_free_weight, 0,
       "The center force automatic target must be between -2722 and 2722 kg."},
      {4, false, "55", nullptr, 55, ""},
      {4, true, "12.7", nullptr, 13, ""},
      {4, false, "101", nullptr, 0, cfg::PlanterConfig_CTWeightManagement_wing_percent_target_limits().failure_text()},
      {4, false, "-5", nullptr, 0, cfg::PlanterConfig_CTWeightManagement_wing_percent_target_limits().failure_text()},
      {4, false, "-0.5", nullptr, 0, ""},
      {4, false, "", nullptr, 0,
       cfg::PlanterConfig_CTWeightManagement_wing_percent_target_limits().not_a_number_text()},
      {5, true, "50", &AutoWeight::hitch_max_down_pressure, 7.2519, ""},
      {6, false, "5000", &AutoWeight::hitch_max_lift_pressure, 5000, ""},
      {7, true, "34475", &AutoWeight::wing_max_down_pressure, 0,
       "The wing maximum down pressure must be between 0 and 34474 kPa."},
      {8, true, "689.47625", &AutoWeight::wing_max_lift_pressure, 100, ""},
      {9, true, "1.5", &AutoWeight::left_wing_force_cal_gain, 1.5, ""},
      {10, false, "30.5", &AutoWeight::left_center_force_cal_gain, 0,
       "The left center force calibration gain must be between 0.000 and 30.000."},
      {11, false, "0", &AutoWeight::right_center_force_cal_gain, 0, ""},
      {12, false, "2.25", &AutoWeight::right_wing_force_cal_gain, 2.25, ""},
      {13, true, "-453.6", &AutoWeight::left_wing_force_cal_offset, -1000, ""},
      {14, false, "30000", &AutoWeight::left_center_force_cal_offset, 30000, ""},
      {15, false, "1,5", &AutoWeight::right_center_force_cal_offset, 0,
       cfg::PlanterConfig_CTWeightManagement_right_center_force_cal_offset_limits().not_a_number_text()},
      {16, true, "0", &AutoWeight::right_wing_force_cal_offset, 0, ""},
      {17, true, "4536", &AutoWeight::max_force_off_planter, 10000, ""},
      {17, false, "25001", &AutoWeight::max_force_off_planter, 0,
       cfg::PlanterConfig_CTWeightManagement_max_force_off_planter_limits().failure_text()},
  };
  for (const Case& c : cases) {
    // Names the item, text and unit in a failure, since the same item appears in several rows.
    SCOPED_TRACE(std::to_string(c.item) + " '" + c.typed + "'" + (c.metric ? " metric" : ""));
    // The second argument selects metric units. It is set before the screen is shown and applies
    // to how the typed text is read, not to the values in the configuration.
    use_config(auto_config(), c.metric);
    AutoScreenUnderTest& screen = shown_auto_screen();
    SelectionWindow& editor = open_number_pad(screen, c.item);
    enter_text(editor, c.typed);

    const std::vector<PlanterConfig> changes = committed();
    if (c.refusal.empty()) {
      ASSERT_EQ(changes.size(), 1u);
      const AutoWeight& stored = changes[0].weight_management();
      // Both kinds of field are brought to double, so one comparison serves the float getters and
      // the wing percent.
      const double value = c.field != nullptr ? static_cast<double>((stored.*c.field)()) : stored.wing_percent_target();
      // The tolerance covers float storage and expected values written to four decimals, such as
      // 220.4586 for 100 / 0.4536.
      EXPECT_NEAR(value, c.stored, 0.001);
      EXPECT_TRUE(popup_messages().empty());
      EXPECT_FALSE(editor.is_open());
    } else {
      EXPECT_TRUE(changes.empty());
      // Comparing the whole list checks the wording and also that the refusal was shown exactly
      // once.
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
      // The editor must remain on the same item so that the user can correct the text.
      EXPECT_EQ(editor.active_item(), c.item);
    }
    EXPECT_EQ(get_current_window(), kAutoSetupWindow);
  }
}

TEST_F(WeightMgmtAutoSetupTest, ABoundTypedAsShownIsTakenAndExponentsOrHexAreRefusedInTheShownUnit) {
  // Here a null refusal marks an accepted entry, where the table of the previous test uses an
  // empty string.
  struct Case {
    int item;
    bool metric;
    const char* typed;
    AutoFloatField field;  // null: the wing percent
    double stored;         // when taken
    const char* refusal;   // else
  };
  // The pressure bound works like the force bound: 5000 psi is 34473.8 kPa, so 34474 is taken as
  // 5000. The texts 1e2 and 0x10 would mean 100 and 16, both within the limits of items 3 and 4,
  // so it is their form and not their size that is refused.
  const Case cases[] = {
      {3, false, "6000", &AutoWeight::center_free_weight, 6000, nullptr},
      {3, true, "-2722", &AutoWeight::center_free_weight, -6000, nullptr},
      {3, true, "2723", &AutoWeight::center_free_weight, 0,
       "The center force automatic target must be between -2722 and 2722 kg."},
      {3, false, "6001", &AutoWeight::center_free_weight, 0,
       "The center force automatic target must be between -6000 and 6000 lb."},
      {3, false, "1e2", &AutoWeight::center_free_weight, 0, "The center force automatic target must be a number."},
      {3, false, "0x10", &AutoWeight::center_free_weight, 0, "The center force automatic target must be a number."},
      {7, true, "34474", &AutoWeight::wing_max_down_pressure, 5000, nullptr},
      {9, false, "30.000", &AutoWeight::left_wing_force_cal_gain, 30, nullptr},
      {9, false, "30.001", &AutoWeight::left_wing_force_cal_gain, 0,
       "The left wing force calibration gain must be between 0.000 and 30.000."},
      {4, false, "100", nullptr, 100, nullptr},
      {4, false, "1e2", nullptr, 0, "The wing percent target must be a number."},
      {4, false, "0x10", nullptr, 0, "The wing percent target must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " '" + c.typed + "'" + (c.metric ? " metric" : ""));
    use_config(auto_config(), c.metric);
    AutoScreenUnderTest& screen = shown_auto_screen();
    SelectionWindow& editor = open_number_pad(screen, c.item);
    enter_text(editor, c.typed);

    const std::vector<PlanterConfig> changes = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(changes.size(), 1u);
      const AutoWeight& stored = changes[0].weight_management();
      const double value = c.field != nullptr ? static_cast<double>((stored.*c.field)()) : stored.wing_percent_target();
      // An exact comparison is needed here: plain conversion of 34474 kPa gives about 5000.03 psi,
      // and the test requires the limit itself.
      EXPECT_DOUBLE_EQ(value, c.stored);
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(editor.active_item(), c.item);
    }
  }
}

// An edit started from the control screen belongs to that screen: a refusal stays here for another
// try, and the accepted entry goes straight back without a Back touch.
TEST_F(WeightMgmtAutoSetupTest, TheMaxWeightEditOpenedFromTheControlScreenReturnsThere) {
  use_config(auto_config());
  AutoScreenUnderTest& screen = shown_auto_screen(1, AutoScreenUnderTest::kLastItem);
  // 26000 lb is above the 25000 lb maximum, so it raises one message and the window does not
  // change.
  enter_text(open_number_pad(screen, AutoScreenUnderTest::kLastItem), "26000");
  EXPECT_EQ(get_current_window(), kAutoSetupWindow);
  EXPECT_EQ(popup_messages().size(), 1u);

  // Types into the editor that the refusal left open, without opening it again. The new text has
  // to take the place of the refused one.
  enter_text(screen.selection_window(), "12000");
  EXPECT_EQ(get_current_window(), kAutoControlWindow);
  const std::vector<PlanterConfig> changes = committed();
  // One change after two entries shows that the refused 26000 was not stored.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].weight_management().max_force_off_planter(), 12000.0f);
}

// Back works in two steps when the screen was opened for browsing: the first touch only closes the
// editor, the second returns to the control screen.
TEST_F(WeightMgmtAutoSetupTest, BackClosesTheEditorFirstThenLeaves) {
  use_config(auto_config());
  AutoScreenUnderTest& screen = shown_auto_screen();
  open_number_pad(screen, 5);
  tap_back();
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kAutoSetupWindow);
  // With no editor open, Enter, Up and Down must leave the window as it is.
  tap_enter();
  tap_up();
  tap_down();
  EXPECT_EQ(get_current_window(), kAutoSetupWindow);
  tap_back();
  EXPECT_EQ(get_current_window(), kAutoControlWindow);
  // Closing an open number pad with Back drops the entry: nothing is stored and no message
  // appears.
  EXPECT_TRUE(committed().empty());
  EXPECT_TRUE(popup_messages().empty());
}

// Draws the same screen twice, without and with an editor, and compares pixels between the two
// pictures.
TEST_F(WeightMgmtAutoSetupTest, BrowsingDrawsAWhiteRuleAcrossThePanelThatAnEditorCovers) {
  use_config(auto_config());
  AutoScreenUnderTest& screen = shown_auto_screen();
  ImageSurface browsing(CAIRO_FORMAT_RGB24);
  screen.draw(browsing.cr());
  // The rule is 2 pixels high at content y 359 (window 409 and 410),
  // seen in the gaps between the button columns.
  for (int x : {135, 270, 405}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(browsing.at(x, 409), kAutoRuleWhite);
    EXPECT_EQ(browsing.at(x, 410), kAutoRuleWhite);
    // Rows 407 and 412 lie just outside the rule on either side, so a thicker or shifted line
    // would fail here.
    EXPECT_EQ(browsing.at(x, 407), kAutoPanelGreen);
    EXPECT_EQ(browsing.at(x, 412), kAutoPanelGreen);
  }
  EXPECT_EQ(browsing.at(20, 255), kAutoPanelGreen);

  open_number_pad(screen, 5);
  ImageSurface editing(CAIRO_FORMAT_RGB24);
  screen.draw(editing.cr());
  // Counts the white pixels left on the rule's upper row over the 536 columns from 2 to 537. Fewer
  // than 400 means that at least 137 of them are no longer white under the editor.
  int white_on_rule = 0;
  for (int x = 2; x < 538; ++x) white_on_rule += editing.at(x, 409) == kAutoRuleWhite ? 1 : 0;
  EXPECT_LT(white_on_rule, 400);
  // The frame is still drawn around the editor.
  EXPECT_EQ(editing.at(590, 20), browsing.at(590, 20));
}

// Follows the real route, from a touch on a setting button to the editor it opens, and checks that
// button and editor show the same value in the chosen unit.
TEST_F(WeightMgmtAutoSetupTest, ButtonsShowTheirFieldsAndOpenTheirEditors) {
  PlanterConfig config = auto_config();
  // Chosen to give round metric numbers: 220.46 lb is shown as 100 kg, and 145.04 psi below as
  // 1000 kPa.
  config.mutable_weight_management()->set_hitch_cyl_manual_command(220.46f);
  config.mutable_weight_management()->set_hitch_max_down_pressure(145.04f);
  config.mutable_weight_management()->set_left_wing_force_cal_gain(1.25f);
  use_config(config, true);
  AutoScreenUnderTest& screen = shown_auto_screen();
  EXPECT_EQ(std::string(screen.title_box().text()), "Weight Management Auto Setup");
  EXPECT_EQ(text_in(screen.button(0).value_box()), "Full Auto A");
  // The value text ends in a space and the unit is kept apart as the box's suffix. The number pad
  // opens with the bare "100".
  EXPECT_EQ(text_in(screen.button(1).value_box()), "100 ");
  EXPECT_EQ(std::string(screen.button(1).value_box().suffix()), "kg");
  EXPECT_EQ(text_in(screen.button(3).value_box()), "40 ");
  EXPECT_EQ(text_in(screen.button(4).value_box()), "1000 ");
  // Gains have no unit, so they show three decimals and no trailing space, even in metric.
  EXPECT_EQ(text_in(screen.button(8).value_box()), "1.250");

  struct Case {
    int button;
    int mode;
    const char* title;
    const char* text;  // number pads
  };
  const Case cases[] = {
      {0, selection_mode::kGrid, "Hitch Mode Select", nullptr},
      {1, selection_mode::kNumberPad, "Desired Weight Off Planter", "100"},
      {3, selection_mode::kNumberPad, "Wing Percent Desired", "40"},
      {4, selection_mode::kNumberPad, "Hitch Maximum Down Pressure", "1000"},
      {8, selection_mode::kNumberPad, "Left Wing Pin Calibration Gain", "1.250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    tap_setting_button(screen.button(c.button));
    SelectionWindow& editor = screen.selection_window();
    // Items are numbered from 1 and buttons from 0, so button 8 opens item 9.
    ASSERT_EQ(editor.active_item(), c.button + 1);
    EXPECT_EQ(editor.mode(), c.mode);
    EXPECT_EQ(std::string(editor.title_box().text()), c.title);
    if (c.text != nullptr) {
      EXPECT_EQ(editor.edit_text(), c.text);
    } else {
      // Only the list has no edit text, so its rows are checked instead. Row 1 is selected because
      // the configuration holds mode A.
      ASSERT_EQ(editor.row_count(), 3);
      EXPECT_EQ(editor.text_at(0, 0), "Semi-Auto");
      EXPECT_EQ(editor.text_at(2, 0), "Full Auto B");
      EXPECT_EQ(editor.selected_row(), 1);
    }
    tap_back();
    EXPECT_FALSE(editor.is_open());
  }
  // Opened from the control screen for item 17, it shows the maximum.
  AutoScreenUnderTest& hosted = shown_auto_screen(1, AutoScreenUnderTest::kLastItem);
  EXPECT_EQ(std::string(hosted.selection_window().title_box().text()), "Max Weight Off Planter");
  // The stored 5000 lb is offered in kilograms: 5000 * 0.4536 = 2268.
  EXPECT_EQ(hosted.selection_window().edit_text(), "2268");
  // A single Back leaves for the control screen here, whereas in browsing the first one would only
  // close the editor.
  tap_back();
  EXPECT_EQ(get_current_window(), kAutoControlWindow);
  EXPECT_TRUE(committed().empty());
}

}  // namespace
}  // namespace Gui::test
