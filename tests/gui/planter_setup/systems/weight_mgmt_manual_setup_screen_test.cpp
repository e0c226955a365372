// The weight management manual setup screen (window 134) on the real main
// window: its eight buttons and their values in both unit systems, the
// number pad each opens, what an entry hands to the configuration manager
// (metric entries converted back, refusals with the field's sentence, the
// manual force commands closing either way), its drawing and its Back.
#include "gui/planter_setup/systems/weight_mgmt_manual_setup_screen.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/limits/limit_tables.h"
#include "gui/config_screen/setting_button.h"
#include "gui/config_screen/weight_mgmt_setup_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/window_manager.h"
#include "packets/gui_config_packets.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using ManualScreenUnderTest = WeightMgmtManualSetupScreen;
using ManualWeight = veltrin::config::PlanterConfig_WeightManagement;
using ManualField = float (ManualWeight::*)() const;

// Runs the screen from a known configuration through three stages: the values on the buttons, the
// number pad opened on one of them, and what an entry commits. The fields are stored in pounds and
// inches whatever the display shows, so most tests run in both unit systems and compare against
// one table. A button's index in that table is its item number minus one, and item 0 stands for no
// open editor. Reading the committed changes or the popup messages also empties them, so each
// check covers only what came after the last one.
constexpr int kManualSetupWindow = 134;
constexpr int kManualControlWindow = 132;
// Colour of the content panel behind the buttons; the drawing test counts every other colour as
// something drawn on top.
constexpr Pixel kManualPanelGreen{9, 100, 33};

// Sets each of the eight fields the buttons show, in stored units. The two force commands differ
// in sign, so a lost minus or swapped sides would show.
PlanterConfig manual_config() {
  PlanterConfig config;
  ManualWeight* w = config.mutable_weight_management();
  w->set_hitch_mech_adv(1.25f);
  w->set_wing_mech_adv(2.5f);
  w->set_left_wing_cyl_manual_command(100.0f);
  w->set_right_wing_cyl_manual_command(-250.0f);
  w->set_hitch_cyl_head_diameter(4.0f);
  w->set_hitch_cyl_rod_diameter(2.5f);
  w->set_wing_cyl_head_diameter(3.25f);
  w->set_wing_cyl_rod_diameter(1.5f);
  return config;
}

// What one button must show and what its editor must start with. Value and units are separate
// because the button draws the units as a suffix; the space between them belongs to the value for
// forces ("100 " and "lb") and to the suffix for diameters ("4.000" and " in"). The entry texts
// carry neither units nor space.
struct ManualButtonCase {
  Rect rect;  // in the window
  const char* label;
  const char* imperial_value;
  const char* imperial_units;
  const char* metric_value;
  const char* metric_units;
  const char* editor_title;
  const char* imperial_entry;
  const char* metric_entry;
};

// In button order, four to a row, with a gap of two pixels between neighbours. The two mechanical
// advantages are ratios and read the same in both systems. Forces are shown as whole numbers, -250
// lb as -113 kg from -113.4, and diameters with three decimals, 3.25 in as 8.255 cm.
const ManualButtonCase kManualButtons[] = {
    {{1, 51, 133, 94}, "Hitch\nMech Adv", "1.250", "", "1.250", "", "Hitch Mechanical Advantage", "1.250", "1.250"},
    {{136, 51, 133, 94}, "Wing\nMech Adv", "2.500", "", "2.500", "", "Wing Mechanical Advantage", "2.500", "2.500"},
    {{271, 51, 133, 94},
     "Manual L Wing\nAppl Force Cmd",
     "100 ",
     "lb",
     "45 ",
     "kg",
     "Manual Left Wing Applied Force Manual Command",
     "100",
     "45"},
    {{406, 51, 133, 94},
     "Manual R Wing\nAppl Force Cmd",
     "-250 ",
     "lb",
     "-113 ",
     "kg",
     "Manual Right Wing Applied Force Manual Command",
     "-250",
     "-113"},
    {{1, 147, 133, 94},
     "Hitch Cyl\nHead Diam",
     "4.000",
     " in",
     "10.160",
     " cm",
     "Hitch Cylinder Head Diameter",
     "4.000",
     "10.160"},
    {{136, 147, 133, 94},
     "Hitch Cyl\nRod Diam",
     "2.500",
     " in",
     "6.350",
     " cm",
     "Hitch Cylinder Rod Diameter",
     "2.500",
     "6.350"},
    {{271, 147, 133, 94},
     "Wing Cyl\nHead Diam",
     "3.250",
     " in",
     "8.255",
     " cm",
     "Wing Cylinder Head Diameter",
     "3.250",
     "8.255"},
    {{406, 147, 133, 94},
     "Wing Cyl\nRod Diam",
     "1.500",
     " in",
     "3.810",
     " cm",
     "Wing Cylinder Rod Diameter",
     "1.500",
     "3.810"},
};

class WeightMgmtManualSetupTest : public WeightMgmtSetupTest {
 protected:
  // Goes through window 132 first, so that is where Back leads. With both parameters 0 no editor
  // opens; 1 with an item number opens that item's editor at once, for a single edit.
  static ManualScreenUnderTest& shown_manual_screen(int param1 = 0, int param2 = 0) {
    return shown_after<ManualScreenUnderTest>(kManualControlWindow, kManualSetupWindow, param1, param2);
  }
  static std::string units_of(SettingButton& button) {
    // A button without units may have no suffix at all; a null becomes an empty string so that it
    // compares equal to the "" in the table.
    const char* suffix = button.value_box().suffix();
    return suffix == nullptr ? std::string() : std::string(suffix);
  }
};

TEST_F(WeightMgmtManualSetupTest, EachButtonShowsItsFieldInTheDisplayUnits) {
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric);
    use_config(manual_config(), metric);
    ManualScreenUnderTest& screen = shown_manual_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "Weight Management Manual Setup");
    EXPECT_EQ(screen.metric(), metric ? 1 : 0);
    EXPECT_FALSE(screen.selection_window().is_open());
    // No editor: a blank Enter cell and both arrows.
    EXPECT_EQ(text_in(screen.enter_box()), "");
    EXPECT_TRUE(screen.up_shows_arrow());
    EXPECT_TRUE(screen.down_shows_arrow());
    for (int i = 0; i < ManualScreenUnderTest::kButtons; ++i) {
      SCOPED_TRACE(i);
      const ManualButtonCase& c = kManualButtons[i];
      SettingButton& button = screen.button(i);
      EXPECT_EQ(button.rect(), c.rect);
      EXPECT_EQ(button.style(), 10);
      EXPECT_EQ(button.layout_id(), 1);
      EXPECT_EQ(text_in(button.label_box()), c.label);
      EXPECT_EQ(text_in(button.value_box()), metric ? c.metric_value : c.imperial_value);
      EXPECT_EQ(units_of(button), metric ? c.metric_units : c.imperial_units);
      // A target window of -1 with an item number means the press stays on this screen and opens
      // that item's editor.
      EXPECT_EQ(button.target().window, -1);
      EXPECT_EQ(button.target().item, i + 1);
    }
  }
}

TEST_F(WeightMgmtManualSetupTest, ChangedUnitsAndConfigurationRefreshTheValues) {
  use_config(manual_config());
  // The screen is shown only once in this test. Both changes below must reach the values through
  // the tick alone, without the window being opened again.
  ManualScreenUnderTest& screen = shown_manual_screen();
  ASSERT_EQ(text_in(screen.button(4).value_box()), "4.000");

  DisplayConfig display;
  // 1 selects metric units.
  display.display_units = 1;
  post_struct<GuiDisplayConfigPacket>(GUI_DATA_IN_DISPLAY_CONFIG, display);
  gui_data()->tick();
  EXPECT_EQ(text_in(screen.button(4).value_box()), "10.160");
  EXPECT_EQ(units_of(screen.button(4)), " cm");

  PlanterConfig changed = manual_config();
  changed.mutable_weight_management()->set_hitch_cyl_head_diameter(5.0f);
  // Metric must be passed again, since use_config falls back to imperial units by default. 5 in
  // then reads as 12.700 cm.
  use_config(changed, true);
  EXPECT_EQ(text_in(screen.button(4).value_box()), "12.700");
}

TEST_F(WeightMgmtManualSetupTest, EachButtonOpensANumberPadOnItsValue) {
  for (const bool metric : {false, true}) {
    use_config(manual_config(), metric);
    for (int i = 0; i < ManualScreenUnderTest::kButtons; ++i) {
      SCOPED_TRACE(std::to_string(i) + (metric ? " metric" : ""));
      const ManualButtonCase& c = kManualButtons[i];
      // Showing the screen anew closes the editor of the previous button, so each press starts
      // from the plain page.
      ManualScreenUnderTest& screen = shown_manual_screen();
      tap_setting_button(screen.button(i));
      SelectionWindow& editor = screen.selection_window();
      ASSERT_EQ(editor.active_item(), i + 1);
      EXPECT_EQ(editor.mode(), selection_mode::kNumberPad);
      EXPECT_EQ(std::string(editor.title_box().text()), c.editor_title);
      // The pad starts from the value as displayed, not as stored: 100 lb opens as 45 in metric,
      // already rounded to whole kilograms.
      EXPECT_EQ(editor.edit_text(), metric ? c.metric_entry : c.imperial_entry);
      EXPECT_EQ(text_in(screen.enter_box()), "Enter");
      EXPECT_TRUE(committed().empty());
    }
  }
}

TEST_F(WeightMgmtManualSetupTest, AnEntryIsStoredInPoundsAndInchesOrRefusedWithTheFieldsSentence) {
  using veltrin::config::PlanterConfig_CTWeightManagement_hitch_cyl_rod_diameter_limits;
  using veltrin::config::PlanterConfig_CTWeightManagement_left_wing_cyl_manual_command_limits;
  using veltrin::config::PlanterConfig_CTWeightManagement_right_wing_cyl_manual_command_limits;
  using veltrin::config::PlanterConfig_CTWeightManagement_wing_cyl_head_diameter_limits;
  using veltrin::config::PlanterConfig_CTWeightManagement_wing_cyl_rod_diameter_limits;
  using veltrin::config::PlanterConfig_CTWeightManagement_wing_mech_adv_limits;
  // One entry and its outcome. The field is a pointer to the getter of the value to read back, so
  // a single loop can check different fields. The stored value is looked at only for accepted
  // entries, the message only for refused ones, and an item_after of 0 means the editor has
  // closed.
  struct Case {
    int item;
    bool metric;
    const char* typed;
    ManualField field;
    float stored;  // when accepted
    bool accepted;
    std::string message;
    int item_after;
  };
  // Metric entries are divided back before the limits apply: 100 kg / 0.4536 is 220.4586 lb and
  // 2.54 cm is 1 in, but a ratio of 12.5 stays 12.5. Text that is no plain decimal number gets the
  // not-a-number sentence: empty, trailing letters, hexadecimal, and 1e400, which is too large for
  // a double. 1e300 fits a double but not the float the field is stored in. 25.401 cm is just over
  // 10 in, so it is refused.
  const Case cases[] = {
      {1, false, "12.5", &ManualWeight::hitch_mech_adv, 12.5f, true, "", 0},
      {1, true, "12.5", &ManualWeight::hitch_mech_adv, 12.5f, true, "", 0},
      {2, false, "70", &ManualWeight::wing_mech_adv, 0, false,
       "The wing cylinder mechanical advantage must be between 0.000 and 65.000.", 2},
      {3, true, "100", &ManualWeight::left_wing_cyl_manual_command, 220.4586f, true, "", 0},
      {3, false, "-49000", &ManualWeight::left_wing_cyl_manual_command, -49000.0f, true, "", 0},
      // The manual force commands close whether or not the entry was taken.
      {4, false, "60000", &ManualWeight::right_wing_cyl_manual_command, 0, false,
       PlanterConfig_CTWeightManagement_right_wing_cyl_manual_command_limits().failure_text(), 0},
      {3, false, "12abc", &ManualWeight::left_wing_cyl_manual_command, 0, false,
       PlanterConfig_CTWeightManagement_left_wing_cyl_manual_command_limits().not_a_number_text(), 0},
      {5, true, "2.54", &ManualWeight::hitch_cyl_head_diameter, 1.0f, true, "", 0},
      {6, false, "11", &ManualWeight::hitch_cyl_rod_diameter, 0, false,
       "The hitch cylinder rod diameter must be between 0.000 and 10.000 in.", 6},
      {7, false, "", &ManualWeight::wing_cyl_head_diameter, 0, false,
       PlanterConfig_CTWeightManagement_wing_cyl_head_diameter_limits().not_a_number_text(), 7},
      {8, false, "1e400", &ManualWeight::wing_cyl_rod_diameter, 0, false,
       PlanterConfig_CTWeightManagement_wing_cyl_rod_diameter_limits().not_a_number_text(), 8},
      {8, true, "1e300", &ManualWeight::wing_cyl_rod_diameter, 0, false,
       PlanterConfig_CTWeightManagement_wing_cyl_rod_diameter_limits().not_a_number_text(), 8},
      {8, false, "0x5", &ManualWeight::wing_cyl_rod_diameter, 0, false,
       PlanterConfig_CTWeightManagement_wing_cyl_rod_diameter_limits().not_a_number_text(), 8},
      // A bound typed as the pad shows it is the bound; one past it names the bounds as shown.
      {8, true, "25.400", &ManualWeight::wing_cyl_rod_diameter, 10.0f, true, "", 0},
      {8, true, "25.401", &ManualWeight::wing_cyl_rod_diameter, 0, false,
       "The wing cylinder rod diameter must be between 0.000 and 25.400 cm.", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " '" + c.typed + "'" + (c.metric ? " metric" : ""));
    // Posting the configuration again for every case undoes what an accepted entry before it may
    // have changed.
    use_config(manual_config(), c.metric);
    ManualScreenUnderTest& screen = shown_manual_screen();
    tap_setting_button(screen.button(c.item - 1));
    ASSERT_EQ(screen.selection_window().active_item(), c.item);
    enter_text(screen.selection_window(), c.typed);

    // Read once and kept, because a second call would find the list empty.
    const std::vector<PlanterConfig> changes = committed();
    if (c.accepted) {
      ASSERT_EQ(changes.size(), 1u);
      // The tolerance covers the unit conversion and the float storage. The single change carries
      // the whole configuration, from which the getter picks the field.
      EXPECT_NEAR((changes[0].weight_management().*c.field)(), c.stored, 0.01);
      EXPECT_TRUE(popup_messages().empty());
    } else {
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(popup_messages(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(screen.selection_window().active_item(), c.item_after);
    EXPECT_EQ(screen.selection_window().is_open(), c.item_after != 0);
    // Opened without the single-edit parameter, the screen stays current even when the entry was
    // accepted.
    EXPECT_EQ(get_current_window(), kManualSetupWindow);
  }
}

TEST_F(WeightMgmtManualSetupTest, BackClosesTheEditorFirstThenLeaves) {
  use_config(manual_config());
  ManualScreenUnderTest& screen = shown_manual_screen();
  tap_setting_button(screen.button(5));
  ASSERT_TRUE(screen.selection_window().is_open());
  // While an editor is open, Back drops the edit and blanks the Enter cell again; only the next
  // Back leaves the window.
  tap_back();
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kManualSetupWindow);
  EXPECT_EQ(text_in(screen.enter_box()), "");
  tap_back();
  EXPECT_EQ(get_current_window(), kManualControlWindow);
  EXPECT_TRUE(committed().empty());
}

TEST_F(WeightMgmtManualSetupTest, OpenedForOneEditItReturnsAfterItOrAfterBack) {
  use_config(manual_config());
  // Item 6 is the hitch cylinder rod diameter. Its editor is open from the start, without a press
  // on its button.
  ManualScreenUnderTest& screen = shown_manual_screen(1, 6);
  ASSERT_EQ(screen.selection_window().active_item(), 6);
  // In this mode an accepted entry both commits the change and leaves the screen, so no Back is
  // needed.
  enter_text(screen.selection_window(), "2.75");
  EXPECT_EQ(get_current_window(), kManualControlWindow);
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].weight_management().hitch_cyl_rod_diameter(), 2.75f);

  shown_manual_screen(1, 2);
  // A single Back is enough here. It must leave the window directly instead of first closing the
  // editor onto the buttons, and it commits nothing.
  tap_back();
  EXPECT_EQ(get_current_window(), kManualControlWindow);
  EXPECT_TRUE(committed().empty());
}

TEST_F(WeightMgmtManualSetupTest, WithoutAnEditorEnterAndTheArrowsDoNothing) {
  use_config(manual_config());
  ManualScreenUnderTest& screen = shown_manual_screen();
  tap_enter();
  tap_up();
  // Pressed several times in a row, so that a repeated Down is also shown to have no effect on
  // this page.
  for (int i = 0; i < 6; ++i) tap_down();
  EXPECT_EQ(get_current_window(), kManualSetupWindow);
  EXPECT_FALSE(screen.selection_window().is_open());
  EXPECT_TRUE(committed().empty());
  EXPECT_TRUE(popup_messages().empty());
}

TEST_F(WeightMgmtManualSetupTest, TheButtonsLieOnTheGreenPanelUntilAnEditorCoversThem) {
  use_config(manual_config());
  ManualScreenUnderTest& screen = shown_manual_screen();
  // Both surfaces use the same format without alpha, so their pixels can be compared directly.
  ImageSurface browsing(CAIRO_FORMAT_RGB24);
  screen.draw(browsing.cr());
  // Below the two rows of buttons lies the content panel.
  EXPECT_EQ(browsing.at(300, 300), kManualPanelGreen);
  EXPECT_EQ(browsing.at(30, 450), kManualPanelGreen);
  for (const ManualButtonCase& c : kManualButtons) {
    SCOPED_TRACE(c.label);
    int text_pixels = 0;
    // The outer six pixels are left out so that the frame of the button cannot count as text. In
    // the remaining 121 by 82 pixels more than 40 must differ from the panel, enough to tell a
    // label and value from an empty button.
    for (int y = c.rect.y + 6; y < c.rect.y + c.rect.h - 6; ++y) {
      for (int x = c.rect.x + 6; x < c.rect.x + c.rect.w - 6; ++x) {
        text_pixels += browsing.at(x, y) != kManualPanelGreen ? 1 : 0;
      }
    }
    EXPECT_GT(text_pixels, 40);
  }

  tap_setting_button(screen.button(0));
  ImageSurface editing(CAIRO_FORMAT_RGB24);
  screen.draw(editing.cr());
  // The number pad replaces the buttons; the frame stays.
  int differing = 0;
  // Every second pixel in both directions is compared, 90 rows of 260, over the area of the two
  // button rows. More than 500 must differ, which a small change such as a highlighted button
  // border would not be expected to reach.
  for (int y = 60; y < 240; y += 2) {
    for (int x = 10; x < 530; x += 2) differing += editing.at(x, y) != browsing.at(x, y) ? 1 : 0;
  }
  EXPECT_GT(differing, 500);
  // This point lies right of the content area, where opening an editor must change nothing.
  EXPECT_EQ(editing.at(590, 20), browsing.at(590, 20));
}

}  // namespace
}  // namespace Gui::test
