// The kRotor advanced setup screen (window 114): the title and buttons by
// drive system, the Glimora question, the population revs colour, the
// locked settings and a refused quick start delay.
#include "gui/row_drives/config_krotor_setup_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Planter = veltrin::config::PlanterConfig_Planter;
using KRotorSetup = ConfigKRotorSetupScreen;

constexpr int kKRotorWindow = 114;

// Sets the drive system and nothing else, so whatever a test sees beyond that comes from unset
// fields. In spite of its name it serves the other drive systems too.
PlanterConfig krotor_planter(Planter::DriveSystem system) {
  PlanterConfig config;
  config.mutable_planter()->set_drive_system(system);
  return config;
}

class KRotorSetupTest : public CropScreenTest {
 protected:
  // Can be called repeatedly within one test to show another configuration. It empties the popups
  // and changes at the end, so each call starts a new count for both.
  KRotorSetup& shown(const PlanterConfig& config) {
    use_config(config);
    KRotorSetup& screen = shown_from<KRotorSetup>(0, kKRotorWindow, 0, 0);
    drain();
    take_posted_popups();
    committed();
    return screen;
  }
};

TEST_F(KRotorSetupTest, TheDriveSystemChoosesTheTitleAndTheTankButtons) {
  // The tanks flag stands for three expectations at once: the orange button is shown, the flow
  // mode button is hidden and the transition button is valid.
  struct Case {
    const char* name;
    PlanterConfig config;
    const char* title;
    bool tanks;
    bool flow_reducer;
    bool blower;
  };
  // The flow mode button becomes valid for this combination of drive system, mini hopper feed and
  // Deere make; the plain kRotor case shows the button but leaves it invalid.
  PlanterConfig mini_hopper = krotor_planter(Planter::DRIVE_SYSTEM_KSORT);
  mini_hopper.mutable_planter()->set_feed_system(Planter::FEED_TYPE_MINI_HOPPER);
  mini_hopper.mutable_planter()->set_make(Planter::PLANTER_MAKE_DEERE);
  const Case cases[] = {
      {"wPrism", krotor_planter(Planter::DRIVE_SYSTEM_WPRISM), "wPrism Advanced Setup", true, false, false},
      {"kPrism Select mini hopper", mini_hopper, "kPrism Select Advanced Setup", false, true, false},
      {"kRotor", krotor_planter(Planter::DRIVE_SYSTEM_KROTOR), "kRotor Advanced Setup", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KRotorSetup& screen = shown(c.config);
    EXPECT_STREQ(screen.title_box().text(), c.title);
    EXPECT_EQ(screen.button(KRotorSetup::kOrangeButton).style(), c.tanks ? 10 : kHiddenButtonStyle);
    EXPECT_EQ(screen.button(KRotorSetup::kFlowModeButton).style(), c.tanks ? kHiddenButtonStyle : 10);
    // Shown and valid are separate properties: for kRotor the flow mode button has style 10 and is
    // still not valid, so both are checked.
    EXPECT_EQ(screen.button(KRotorSetup::kTransitionButton).is_valid(), c.tanks);
    EXPECT_EQ(screen.button(KRotorSetup::kFlowModeButton).is_valid(), c.flow_reducer);
    EXPECT_EQ(screen.button(KRotorSetup::kBlowerButton).is_valid(), c.blower);
  }
}

// In each drive system every shown button's label and value shows whole.
TEST_F(KRotorSetupTest, EveryButtonTextShowsWhole) {
  for (const Planter::DriveSystem system :
       {Planter::DRIVE_SYSTEM_WPRISM, Planter::DRIVE_SYSTEM_KSORT, Planter::DRIVE_SYSTEM_KROTOR}) {
    SCOPED_TRACE(system);
    KRotorSetup& screen = shown(krotor_planter(system));
    ImageSurface image;
    screen.draw(image.cr());
    for (int b = 0; b < KRotorSetup::kButtons; ++b) {
      SettingButton& button = screen.button(b);
      // Hidden buttons are skipped, since whether their text fits doesn't matter.
      if (button.style() == kHiddenButtonStyle) continue;
      EXPECT_FALSE(button.label_box().cut()) << b << " " << text_in(button.label_box());
      EXPECT_FALSE(button.value_box().cut()) << b << " " << text_in(button.value_box());
    }
  }
}

// Turning the updates on is held back until the question is answered, while turning them off is
// written at once. The tap alone must therefore leave no change behind.
TEST_F(KRotorSetupTest, EnablingGlimoraUpdatesAsksFirst) {
  KRotorSetup& screen = shown(krotor_planter(Planter::DRIVE_SYSTEM_KROTOR));
  tap_rect(screen.button(KRotorSetup::kGlimoraButton).rect());
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].buttons[0], "Yes");
  EXPECT_TRUE(committed().empty());
  // The answers go straight to the screen under the question's tag. Answer 2 comes first to show
  // that declining writes nothing; answer 1, the "Yes" button, then gives exactly one change.
  screen.on_popup_answer(KRotorSetup::kGlimoraQuestionTag, 2);
  EXPECT_TRUE(committed().empty());
  screen.on_popup_answer(KRotorSetup::kGlimoraQuestionTag, 1);
  std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].srm().gm_updates_enabled());

  // Disabling needs no question.
  PlanterConfig enabled = krotor_planter(Planter::DRIVE_SYSTEM_KROTOR);
  enabled.mutable_srm()->set_gm_updates_enabled(true);
  KRotorSetup& again = shown(enabled);
  tap_rect(again.button(KRotorSetup::kGlimoraButton).rect());
  EXPECT_TRUE(take_posted_popups().empty());
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].srm().gm_updates_enabled());
}

TEST_F(KRotorSetupTest, LockedSettingsOpenAfterTheUnlockAndZeroRevsAreYellow) {
  PlanterConfig config = krotor_planter(Planter::DRIVE_SYSTEM_KROTOR);
  config.mutable_population()->set_singulation_adjustment_meter_revs(0);
  KRotorSetup& screen = shown(config);
  // An unlock from an earlier test may still be in force, so the locked state is checked just when
  // it is found. Otherwise kServiceChainDownReleases taps on the down button unlock the settings,
  // and the rest of the test needs them open.
  if (!screen.unlocked()) {
    EXPECT_FALSE(screen.button(KRotorSetup::kRevsButton).is_valid());
    for (int i = 0; i < kServiceChainDownReleases; ++i) tap_down();
  }
  ASSERT_TRUE(screen.unlocked());
  EXPECT_TRUE(screen.button(KRotorSetup::kRevsButton).is_valid());
  // Zero is a valid setting here, shown as "0", but the yellow background makes it stand out.
  EXPECT_EQ(text_in(screen.button(KRotorSetup::kRevsButton).value_box()), "0");
  EXPECT_EQ(screen.button(KRotorSetup::kRevsButton).value_box().bg(), (RgbColor{1, 1, 0}));
  tap_rect(screen.button(KRotorSetup::kRevsButton).rect());
  SelectionWindow& editor = screen.selection_window();
  // Item 11 is the list of the revs button. It has 8 rows, so row 7 is the last, with "25".
  ASSERT_EQ(editor.active_item(), 11);
  EXPECT_EQ(editor.row_count(), 8);
  EXPECT_EQ(editor.text_at(7, 0), "25");
}

TEST_F(KRotorSetupTest, AQuickStartDelayAboveItsLimitIsRefusedAndTheKeypadStays) {
  KRotorSetup& screen = shown(krotor_planter(Planter::DRIVE_SYSTEM_KROTOR));
  // No delay is set in the configuration, so "2 sec" is what the screen shows for an unset value.
  EXPECT_EQ(text_in(screen.button(6).value_box()), "2 sec");
  tap_rect(screen.button(6).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), 6);
  // 31 lies above the limit. The entry is refused with one popup, nothing is written, and item 6
  // stays open so that the operator can correct the number.
  editor.set_edit_text(-1, "31");
  tap_enter();
  EXPECT_EQ(popup_messages().size(), 1u);
  EXPECT_EQ(editor.active_item(), 6);
  EXPECT_TRUE(committed().empty());
}

}  // namespace
}  // namespace Gui::test
