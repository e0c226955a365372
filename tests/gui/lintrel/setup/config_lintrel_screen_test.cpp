// The Lintrel setup hub (window 26) on the real main window: the title and
// buttons by drive system, the summaries, the gestures that lead on and the
// swath refusal in sidedress mode.
#include "gui/lintrel/setup/config_lintrel_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Hub = ConfigLintrelScreen;
using Planter = veltrin::config::PlanterConfig_Planter;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Window number of the hub, used both to open it and to check that a gesture has not left it.
constexpr int kHubWindow = 26;

// A 16 row Kinze planter at 30 inches, without any drives, swath control or GPS offsets. Tests add
// what they need to the returned copy before posting it.
PlanterConfig hub_planter(Planter::DriveSystem drive) {
  PlanterConfig config;
  auto* planter = config.mutable_planter();
  planter->set_drive_system(drive);
  planter->set_make(Planter::PLANTER_MAKE_KINZE);
  planter->set_num_rows(16);
  planter->set_row_spacing(30.0f);
  return config;
}

class LintrelHubTest : public LintrelSetupTest {
 protected:
  // Posts the config before showing the window. A config changed afterwards reaches the screen
  // only through another call.
  Hub& hub(const PlanterConfig& config) {
    use_config(config);
    return shown<Hub>(kHubWindow, -1, -1);
  }
};

TEST_F(LintrelHubTest, TitleButtonsAndCellsFollowTheDriveSystem) {
  struct Case {
    Planter::DriveSystem drive;
    const char* title;
    bool electric;
  };
  // The hydraulic drive is the odd one out: it offers the motor and swath buttons and has its text
  // on the Up cell. The three electric systems share one layout, with the population and swath
  // setup buttons and the text on the Down cell.
  const Case cases[] = {{Planter::DRIVE_SYSTEM_HYDRAULIC, "Lintrel Setup", false},
                        {Planter::DRIVE_SYSTEM_KROTOR, "kRotor Setup", true},
                        {Planter::DRIVE_SYSTEM_KSORT, "kPrism Select Setup", true},
                        {Planter::DRIVE_SYSTEM_WPRISM, "wPrism Setup", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Hub& screen = hub(hub_planter(c.drive));
    EXPECT_EQ(std::string(screen.title_box().text()), c.title);
    // Comparing the hidden state with the flag checks both directions at once: the button must be
    // hidden for electric drives and visible for the hydraulic one. The last two buttons use the
    // negated flag.
    EXPECT_EQ(screen.button(Hub::kMotorButton).style() == kHiddenButtonStyle, c.electric);
    EXPECT_EQ(screen.button(Hub::kSwathButton).style() == kHiddenButtonStyle, c.electric);
    EXPECT_EQ(screen.button(Hub::kPopulationButton).style() == kHiddenButtonStyle, !c.electric);
    EXPECT_EQ(screen.button(Hub::kSwathSetupButton).style() == kHiddenButtonStyle, !c.electric);
    EXPECT_EQ(screen.up_shows_arrow(), c.electric);
    EXPECT_EQ(screen.down_shows_arrow(), !c.electric);
    if (c.electric) {
      EXPECT_EQ(text_in(screen.down_box()), "Advanced\nSetup");
    } else {
      EXPECT_EQ(text_in(screen.up_box()), "LNM\nDirection");
    }
  }
}

TEST_F(LintrelHubTest, PlanterLineTruncatesTheSpacingInTheDisplayUnits) {
  for (bool metric : {false, true}) {
    SCOPED_TRACE(metric);
    PlanterConfig config = hub_planter(Planter::DRIVE_SYSTEM_HYDRAULIC);
    // 30.9 inches must read as 30, where rounding would give 31. In metric, 30 inches is 76.2 cm
    // and reads as 76, which checks the conversion but would look the same with rounding.
    config.mutable_planter()->set_row_spacing(metric ? 30.0f : 30.9f);
    use_config(config);
    post_units(metric);
    Hub& screen = shown<Hub>(kHubWindow, -1, -1);
    EXPECT_EQ(text_in(screen.button(Hub::kPlanterButton).value_box()), "Kinze");
    EXPECT_EQ(text_in(screen.button(Hub::kPlanterButton).units_box()), metric ? "16 r 76" : "16 r 30");
  }
}

TEST_F(LintrelHubTest, GpsOffsetsAreDoneWithFewerThanTwoZeros) {
  struct Case {
    float hitch, exit1, planter;
    const char* shown;
  };
  // The three offsets are counted, not judged singly. {0, 2, 0} and {0, 0, 1.5} each have two
  // zeros and read None, while {1, 2, 0} has one and already reads Done.
  const Case cases[] = {{0, 2, 0, "None"}, {1, 2, 0, "Done"}, {0, 0, 1.5f, "None"}, {1, 2, 3, "Done"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    PlanterConfig config = hub_planter(Planter::DRIVE_SYSTEM_HYDRAULIC);
    config.mutable_tractor()->mutable_hitch_offset()->set_x(c.hitch);
    config.mutable_planter()->mutable_exit1_offset()->set_x(c.exit1);
    config.mutable_planter()->mutable_planter_offset()->set_x(c.planter);
    Hub& screen = hub(config);
    TextBox& value = screen.button(Hub::kGpsButton).value_box();
    EXPECT_EQ(text_in(value), c.shown);
    // "None" draws on yellow, "Done" on green.
    ImageSurface surface;
    // Draws the screen off-screen and samples a point three pixels in from the box's top left
    // corner, to read the background fill and not the text.
    screen.draw(surface.cr());
    const Rect& r = value.rect();
    EXPECT_EQ(surface.at(r.x + 3, r.y + 3),
              std::string(c.shown) == "Done" ? kGreenPixel : kYellowPixel);
  }
}

TEST_F(LintrelHubTest, DriveCountTakesSixSectionsAndFourEnabledSerialDrives) {
  PlanterConfig config = hub_planter(Planter::DRIVE_SYSTEM_HYDRAULIC);
  Hub& none = hub(config);
  EXPECT_EQ(text_in(none.button(Hub::kMotorButton).value_box()), "None");
  EXPECT_EQ(text_in(none.button(Hub::kSwathButton).value_box()), "None");
  auto* vr = config.mutable_variable_rate();
  // Seven fluid sections count as six, and the five serial drives added below count as four, so
  // the button reads 10 where an uncapped count would give 12.
  for (int i = 0; i < 7; ++i) vr->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  vr->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_DISABLED);
  for (int i = 0; i < 5; ++i) {
    vr->add_planting_serial_drive()->set_state(
        veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED);
  }
  // The sidedress list counts only in sidedress configuration mode.
  vr->add_sidedress_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  config.mutable_swath_control()->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  config.mutable_swath_control()->set_section_count(8);
  Hub& screen = hub(config);
  EXPECT_EQ(text_in(screen.button(Hub::kMotorButton).value_box()), "10");
  EXPECT_EQ(text_in(screen.button(Hub::kSwathButton).value_box()), "8");
  // Changing the local config does not touch the open screen; the hub() call that follows posts it
  // again. The count then drops from 10 to 1, because the planting drives no longer take part.
  vr->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  Hub& sidedress = hub(config);
  EXPECT_EQ(text_in(sidedress.button(Hub::kMotorButton).value_box()), "1");
}

TEST_F(LintrelHubTest, TheFifthDownOpensTheAdvancedSetupAndAnUpRestartsTheCount) {
  PlanterConfig config = hub_planter(Planter::DRIVE_SYSTEM_HYDRAULIC);
  config.mutable_lintrel()->set_orientation(veltrin::config::PlanterConfig_Lintrel::LNM_ORIENTATION_HORZ_UP_LEFT);
  hub(config);
  // Four Downs must have no visible effect, since the way into the advanced setup opens on the
  // fifth.
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_EQ(get_current_window(), kHubWindow);
  tap_up();
  EXPECT_EQ(get_current_window(), 62);
  // Returns to the hub after Up has opened window 62. If the count had survived, the first of the
  // next four Downs would have been the fifth and opened window 48.
  show_previous_window(1);
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_EQ(get_current_window(), kHubWindow);
  tap_down();
  EXPECT_EQ(get_current_window(), 48);
}

// An electric drive labels its Down cell Advanced Setup, so one tap is enough and no count
// applies. It opens window 114, not the hydraulic drive's 48, and Up leads nowhere.
TEST_F(LintrelHubTest, ElectricDrivesOpenTheirAdvancedSetupOnTheFirstDown) {
  hub(hub_planter(Planter::DRIVE_SYSTEM_KSORT));
  tap_up();
  EXPECT_EQ(get_current_window(), kHubWindow);
  tap_down();
  EXPECT_EQ(get_current_window(), 114);
}

TEST_F(LintrelHubTest, SwathButtonsRefuseInSidedressModeAndOpenTheSwathSetupOtherwise) {
  // Mode 2 is sidedress. It runs first, so the second pass also shows that a refusal does not
  // linger once the mode has changed.
  for (int mode : {2, 0}) {
    SCOPED_TRACE(mode);
    use_config(hub_planter(Planter::DRIVE_SYSTEM_HYDRAULIC));
    post_system_mode(mode);
    Hub& screen = shown<Hub>(kHubWindow, -1, -1);
    tap_rect(screen.button(Hub::kSwathButton).rect());
    // Taken before the branch in both modes, so the popup from the refused pass cannot be counted
    // in the next one.
    const auto popups = take_posted_popups();
    if (mode == 2) {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, "Swath control is not permitted in Sidedress mode.");
      EXPECT_EQ(get_current_window(), kHubWindow);
    } else {
      EXPECT_TRUE(popups.empty());
      EXPECT_EQ(get_current_window(), 36);
    }
  }
}

// Enter leads on from the hub to window 63, whereas on the advanced setup it leads back.
TEST_F(LintrelHubTest, EnterOpensTheSystemsScreen) {
  hub(hub_planter(Planter::DRIVE_SYSTEM_HYDRAULIC));
  tap_enter();
  EXPECT_EQ(get_current_window(), 63);
}

}  // namespace
}  // namespace Gui::test
