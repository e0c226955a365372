// The Vellox advanced setup screen (window 115): the toggles, the locked
// buttons and their Down unlock, the speeds in km/h on the buttons while
// their editors take mph, and a refused seeds-per-pound entry.
#include "gui/row_drives/config_vellox_setup_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Vellox = ConfigRaveltSetupScreen;

constexpr int kVelloxWindow = 115;

class VelloxSetupTest : public CropScreenTest {
 protected:
  // Opens the screen from window 114 and discards whatever opening it queued or committed, so the
  // tests count only their own changes and popups.
  Vellox& shown(const PlanterConfig& config) {
    use_config(config);
    Vellox& screen = shown_from<Vellox>(114, kVelloxWindow, 0, 0);
    drain();
    take_posted_popups();
    committed();
    return screen;
  }
  // Taps Down until the screen reports itself unlocked, with kServiceChainDownReleases as the
  // upper bound. If an earlier test in the same run has already unlocked it, no tap is sent at
  // all. Callers that depend on the result assert unlocked() afterwards.
  static void unlock(Vellox& screen) {
    for (int i = 0; !screen.unlocked() && i < kServiceChainDownReleases; ++i) tap_down();
  }
};

TEST_F(VelloxSetupTest, TogglesWriteTheNegationOfTheShownValue) {
  Vellox& screen = shown(PlanterConfig());
  EXPECT_STREQ(screen.title_box().text(), "Vellox Advanced Setup");
  EXPECT_EQ(text_in(screen.button(Vellox::kPerRowButton).label_box()), "Per-Row Ground\nSpeed Setup");
  // An empty configuration shows auto unjam as enabled, so the first tap must write false although
  // the field was never set.
  EXPECT_EQ(text_in(screen.button(Vellox::kAutoUnjamButton).value_box()), "Enabled");
  tap_rect(screen.button(Vellox::kAutoUnjamButton).rect());
  tap_rect(screen.button(Vellox::kOverspeedButton).rect());
  const std::vector<PlanterConfig> changes = committed();
  // Each tap makes its own commit, in the order of the taps.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_FALSE(changes[0].vellox().auto_unjam_enabled());
  // Presence separates a written false from a field that was left unset.
  EXPECT_TRUE(changes[0].vellox().has_auto_unjam_enabled());
  EXPECT_TRUE(changes[1].vellox().overspeed_belt_enable());
}

// The unlock lasts the program run: the locked state is checked only while
// it holds.
TEST_F(VelloxSetupTest, LockedButtonsReactOnlyAfterTheUnlock) {
  Vellox& screen = shown(PlanterConfig());
  if (!screen.unlocked()) {
    EXPECT_FALSE(screen.button(12).is_valid());
    tap_rect(screen.button(12).rect());
    // The active item stays at 0, the one the screen was opened with, so the tap on a locked
    // button started no editor.
    EXPECT_EQ(screen.selection_window().active_item(), 0);
    tap_rect(screen.button(Vellox::kPerRowButton).rect());
    EXPECT_EQ(get_current_window(), kVelloxWindow);
  }
  unlock(screen);
  ASSERT_TRUE(screen.unlocked());
  EXPECT_TRUE(screen.button(12).is_valid());
  // Button 2 stays invalid even now, so the unlock does not enable everything.
  EXPECT_FALSE(screen.button(2).is_valid());
  tap_rect(screen.button(Vellox::kPerRowButton).rect());
  EXPECT_EQ(get_current_window(), 179);
}

TEST_F(VelloxSetupTest, MetricSpeedsShowInKmhWhileTheEditorTakesMph) {
  post_units(true);
  Vellox& screen = shown(PlanterConfig());
  unlock(screen);
  // 0.5 mph times 1.609344 is 0.8047, shown to three decimals as 0.805 km/h. The editor opened
  // below shows the same setting as 0.500.
  EXPECT_EQ(text_in(screen.button(12).value_box()), "0.805 km/h");
  EXPECT_EQ(text_in(screen.button(12).label_box()), "Mininum\nGround Speed");
  tap_rect(screen.button(12).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Vellox::kGroundSpeedMin);
  EXPECT_EQ(editor.edit_text(), "0.500");
  editor.set_edit_text(-1, "1.25");
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The entry is stored as typed. Had 1.25 been taken as km/h, about 0.777 would have been
  // written.
  EXPECT_FLOAT_EQ(changes[0].vellox().ground_speed_min(), 1.25f);
  post_units(false);
}

TEST_F(VelloxSetupTest, SeedsPerPoundBelowTheLimitAreRefusedAndTheKeypadStays) {
  Vellox& screen = shown(PlanterConfig());
  unlock(screen);
  tap_rect(screen.button(9).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Vellox::kSoySeedsPerPound);
  EXPECT_EQ(editor.edit_text(), "2350");
  // The keypad opens on the current value, 2350, which is replaced here by one below the accepted
  // range.
  editor.set_edit_text(-1, "999");
  tap_enter();
  // Popups from opening the screen were already taken by shown(), so this one belongs to the
  // refused entry. The editor stays active and nothing reaches the configuration.
  EXPECT_EQ(popup_messages().size(), 1u);
  EXPECT_EQ(editor.active_item(), Vellox::kSoySeedsPerPound);
  EXPECT_TRUE(committed().empty());
}

}  // namespace
}  // namespace Gui::test
