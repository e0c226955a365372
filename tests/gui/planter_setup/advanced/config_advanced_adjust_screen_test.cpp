// The advanced crop adjustments screen (window 16): the active crop's
// serial drive values on its two buttons, which open the serial drive edit
// screen only while a serial drive of the configuration mode is enabled,
// and the refusal popup otherwise.
#include "gui/planter_setup/advanced/config_advanced_adjust_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/config_screen/setting_button.h"
#include "gui/planter_setup/advanced/incremental_change_names.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"
#include "gui/window/screen_of_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using AdjustScreen = ConfigAdvancedAdjustScreen;
using AdjustVariableRate = veltrin::config::PlanterConfig_VariableRate;
using AdjustSerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// The window under test, the window it is opened from and returns to, and the edit window its two
// buttons lead to.
constexpr int kAdjustWindow = 16;
constexpr int kAdjustPreviousWindow = 5;
constexpr int kSerialDriveEditWindow = 45;
constexpr char kNotAvailable[] = "This Crop Specific Planter Value is not available for your current planter setup.";

// An active crop with the serial drive values, and a fourth planting drive
// (and a first sidedress drive) in the given states.
PlanterConfig adjust_config(double base, float step, bool planting_enabled, bool sidedress_enabled,
                            bool sidedress_mode) {
  PlanterConfig config;
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Soybeans");
  crop->set_active(true);
  crop->mutable_serial_drive()->set_base_population(base);
  crop->mutable_serial_drive()->set_incremental_change(step);
  AdjustVariableRate* rate = config.mutable_variable_rate();
  // Five drives are added so that index 3 exists before it is changed. The other four keep their
  // default state, which does not count as enabled, so the planting side depends on the fourth
  // drive alone.
  for (int i = 0; i < 5; ++i) rate->add_planting_serial_drive();
  rate->mutable_planting_serial_drive(3)->set_state(planting_enabled ? AdjustSerialDrive::VR_SERIAL_STATE_ENABLED
                                                                     : AdjustSerialDrive::VR_SERIAL_STATE_DISABLED);
  // The sidedress drive is there in both modes, so a test can enable the drive of the mode that is
  // not in use and check that it is ignored.
  rate->add_sidedress_serial_drive()->set_state(sidedress_enabled ? AdjustSerialDrive::VR_SERIAL_STATE_ENABLED
                                                                  : AdjustSerialDrive::VR_SERIAL_STATE_DISABLED);
  rate->set_config_mode(sidedress_mode ? AdjustVariableRate::VR_CONFIG_SIDEDRESS
                                       : AdjustVariableRate::VR_CONFIG_PLANTING);
  return config;
}

class AdvancedAdjustScreenTest : public CropScreenTest {
 protected:
  // Opens the screen from the previous window, so that Enter and Back have a window to return to.
  AdjustScreen& shown_screen(int param1 = 0, int param2 = 0) {
    AdjustScreen& screen = shown_from<AdjustScreen>(kAdjustPreviousWindow, kAdjustWindow, param1, param2);
    drain();
    return screen;
  }
  static std::string value_text(AdjustScreen& screen, int button) { return text_in(screen.button(button).value_box()); }
};

TEST_F(AdvancedAdjustScreenTest, TheGridAndTheTitleFollowTheirTables) {
  struct Row {
    const char* label;  // null: none
    int layout;
    int target_item;
  };
  const Row labelled[] = {{"Base\nPop", 1, 6}, {"Incremental\nChange", 1, 7}};
  AdjustScreen& screen = shown_screen();
  for (int i = 0; i < AdjustScreen::kButtons; ++i) {
    SettingButton& button = screen.button(i);
    // Only the first two buttons have a label and a target. Every later one must be an empty cell
    // that leads nowhere.
    const Row row = i < 2 ? labelled[i] : Row{nullptr, 0, -1};
    // The added 1 and 51 shift the grid to its place on the screen: button 1 is at x 1 + 135 = 136
    // and y 51 + 46 = 97.
    EXPECT_EQ(button.rect(), (Rect{1 + (i % 4) * 135, 51 + 46 + (i / 4) * 96, 133, 94})) << i;
    EXPECT_EQ(button.style(), 10) << i;
    EXPECT_EQ(button.layout_id(), row.layout) << i;
    EXPECT_EQ(button.target().window, row.label != nullptr ? kSerialDriveEditWindow : -1) << i;
    EXPECT_EQ(button.target().item, row.target_item) << i;
    if (row.label != nullptr) {
      EXPECT_STREQ(button.label_box().text(), row.label) << i;
    } else {
      EXPECT_FALSE(button.label_box().has_text()) << i;
    }
  }
  EXPECT_EQ(screen.crop_title().rect(), (Rect{1, 53, 540, 36}));
  EXPECT_EQ(screen.crop_title().font_size(), 28);
  EXPECT_EQ(screen.crop_title().min_font_size(), 20);
}

TEST_F(AdvancedAdjustScreenTest, TheButtonsShowBasePopulationAndTheIncrementalChangeName) {
  struct Case {
    double base;
    float step;
    bool metric;
    const char* population;
    const char* change;
  };
  // The metric case turns a population per acre into one per hectare: 32,000 times about 2.471
  // rounds to 79,074. A step is shown by the name of the known value it is close to, so 6.6666665
  // and 6.66668 both read 6.67%, while 5 has no name and shows dashes.
  const Case cases[] = {
      {32000, 4.0f, false, "32,000", "4%"},        {32000, 4.0f, true, "79,074", "4%"},
      {30000, 2.0f, false, "30,000", "2%"},        {30000, 6.6666665f, false, "30,000", "6.67%"},
      {30000, 6.66668f, false, "30,000", "6.67%"}, {30000, 5.0f, false, "30,000", "--"},
  };
  // Built at start-up, never shown: no values yet.
  AdjustScreen& fresh = screen_of_window<AdjustScreen>(kAdjustWindow);
  EXPECT_EQ(value_text(fresh, AdjustScreen::kBasePopulationButton), "--");
  EXPECT_EQ(value_text(fresh, AdjustScreen::kIncrementalChangeButton), "--");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    use_config(adjust_config(c.base, c.step, true, false, false));
    post_units(c.metric);
    AdjustScreen& screen = shown_screen();
    EXPECT_EQ(std::string(screen.title_box().text()), "Advanced Crop Adjustments");
    EXPECT_EQ(text_in(screen.button(AdjustScreen::kBasePopulationButton).label_box()), "Base\nPop");
    EXPECT_EQ(text_in(screen.button(AdjustScreen::kIncrementalChangeButton).label_box()), "Incremental\nChange");
    EXPECT_EQ(value_text(screen, AdjustScreen::kBasePopulationButton), c.population);
    EXPECT_EQ(value_text(screen, AdjustScreen::kIncrementalChangeButton), c.change);
    EXPECT_EQ(text_in(screen.crop_title()), "Soybeans (Active)");
    EXPECT_EQ(screen.crop_title().fg(), (RgbColor{1, 1, 0}));
    EXPECT_EQ(screen.button(AdjustScreen::kIncrementalChangeButton).rect(), (Rect{136, 97, 133, 94}));
  }
  // The match allows a small difference: 0.00009 away from 4 still has the name, 0.0002 away has
  // none. A null name is what turns into dashes on the button.
  EXPECT_EQ(incremental_change_name(4.00009f), std::string("4%"));
  EXPECT_EQ(incremental_change_name(4.0002f), nullptr);
}

TEST_F(AdvancedAdjustScreenTest, AnEnabledSerialDriveOfTheConfigurationModeLetsTheButtonsOpenTheEditScreen) {
  struct Case {
    const char* name;
    bool planting_enabled;
    bool sidedress_enabled;
    bool sidedress_mode;
    bool opens;
  };
  // The second and fourth cases enable only a drive of the other mode, which must not unlock the
  // buttons. Looking for an enabled drive in both lists would pass the first and third cases but
  // fail these.
  const Case cases[] = {
      {"planting drive 4 enabled", true, false, false, true},
      {"no planting drive enabled", false, true, false, false},
      {"sidedress drive enabled", false, true, true, true},
      {"only the planting drive, in sidedress", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int button : {AdjustScreen::kBasePopulationButton, AdjustScreen::kIncrementalChangeButton}) {
      // Configured and shown again for each button, because a tap that succeeds leaves the edit
      // window as the current one.
      use_config(adjust_config(32000, 4.0f, c.planting_enabled, c.sidedress_enabled, c.sidedress_mode));
      AdjustScreen& screen = shown_screen();
      EXPECT_EQ(screen.button(button).is_valid(), c.opens);
      tap_rect(screen.button(button).rect());
      if (c.opens) {
        EXPECT_EQ(get_current_window(), kSerialDriveEditWindow);
        EXPECT_EQ(box_int("param1"), -1);
        // The edit window receives the button's target item as param2, 6 for the base population
        // and 7 for the incremental change, and so knows which value to edit.
        EXPECT_EQ(box_int("param2"), button == 0 ? 6 : 7);
        // The adjustments window must be the last history entry for the edit window to come back
        // to it.
        EXPECT_EQ(window_history().back().window, kAdjustWindow);
        EXPECT_TRUE(popup_messages().empty());
      } else {
        EXPECT_EQ(get_current_window(), kAdjustWindow);
        // Exactly one message is expected on each pass, which holds because popup_messages() hands
        // over only those since its last call.
        EXPECT_EQ(popup_messages(), (std::vector<std::string>{kNotAvailable}));
      }
    }
  }
}

TEST_F(AdvancedAdjustScreenTest, DisabledButtonsAreDrawnGreyAndAnEmptySpotRefuses) {
  use_config(adjust_config(32000, 4.0f, false, false, false));
  AdjustScreen& screen = shown_screen();
  ImageSurface image;
  screen.draw(image.cr());
  const Rect& value = screen.button(AdjustScreen::kBasePopulationButton).value_box().rect();
  // Three pixels in from the left edge at half height hits the background of the value box rather
  // than its text, so the grey level tells enabled from disabled.
  EXPECT_TRUE(near(image.at(value.x + 3, value.y + value.h / 2), {128, 128, 128}))
      << image.at(value.x + 3, value.y + value.h / 2);
  // A disabled button still shows its value.
  EXPECT_EQ(value_text(screen, AdjustScreen::kBasePopulationButton), "32,000");
  EXPECT_EQ(screen.button(AdjustScreen::kBasePopulationButton).value_box().line(0), "32,000");
  EXPECT_EQ(screen.button(AdjustScreen::kIncrementalChangeButton).value_box().line(0), "4%");
  // This point lies in the crop title, which spans y 53 to 88, while the first row of buttons
  // starts at y 97. The refusal therefore does not depend on hitting a button.
  tap(300, 70);  // above the buttons
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{kNotAvailable}));

  // The window is not shown again after this change: the next drawing alone must pick up that a
  // drive is now enabled, and the same pixel turns from 128 to 224.
  use_config(adjust_config(32000, 4.0f, true, false, false));
  screen.draw(image.cr());
  EXPECT_TRUE(near(image.at(value.x + 3, value.y + value.h / 2), {224, 224, 224}))
      << image.at(value.x + 3, value.y + value.h / 2);
}

TEST_F(AdvancedAdjustScreenTest, EnterAndBackReturnToThePreviousWindow) {
  use_config(adjust_config(32000, 4.0f, true, false, false));
  shown_screen();
  // Enter leaves the screen just as Back does, since there is no open editor to confirm.
  tap_enter();
  EXPECT_EQ(get_current_window(), kAdjustPreviousWindow);
  // Opened once more with a first parameter of 1, which must not change where Back leads.
  shown_screen(1, 0);
  tap(590, 430);
  EXPECT_EQ(get_current_window(), kAdjustPreviousWindow);
}

}  // namespace
}  // namespace Gui::test
