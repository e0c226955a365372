// The kDose Meridox advanced setup screen (window 190) on the real main
// window: the no-seed mode hidden until the fifth Down of each visit, shared
// by both products, and a release outside its list storing nothing.
#include "gui/liquid/setup/kdose_meridox_product_advanced_setup_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

constexpr int kMeridoxAdvancedWindow = 190;
using MeridoxAdvanced = KDoseMeridoxProductAdvancedSetupScreen;

// Builds on the shared setup fixture by posting a planter with two Meridox products, so one test
// can visit the screen for product 0 and then product 1 and see what the two visits share.
class KDoseMeridoxAdvancedSetupScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so it is checked here before
    // anything is posted.
    if (IsSkipped()) return;
    post_planter(kdose_planter({KDoseTestProduct::CONTROL_STYLE_MERIDOX, KDoseTestProduct::CONTROL_STYLE_MERIDOX}));
  }
  static MeridoxAdvanced& advanced(int product) { return shown<MeridoxAdvanced>(kMeridoxAdvancedWindow, product, -1); }
};

TEST_F(KDoseMeridoxAdvancedSetupScreenTest, FiveDownPressesOnEachVisitShowTheSharedNoSeedMode) {
  MeridoxAdvanced& screen = advanced(0);
  EXPECT_EQ(text_in(screen.title_box()), "Product 1 Advanced Setup (Meridox)");
  // Four presses stop one short, so the button must still be hidden; the fifth shows it.
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_EQ(screen.button(MeridoxAdvanced::kNoSeedButton).style(), kHiddenButtonStyle);
  tap_down();
  EXPECT_EQ(screen.button(MeridoxAdvanced::kNoSeedButton).style(), 10);
  EXPECT_EQ(text_in(screen.button(MeridoxAdvanced::kNoSeedButton).value_box()), "Disabled");
  const Rect& r = screen.button(MeridoxAdvanced::kNoSeedButton).rect();
  tap(r.x + 30, r.y + 30);
  ASSERT_EQ(screen.selection_window().active_item(), MeridoxAdvanced::kNoSeedList);
  EXPECT_EQ(screen.selection_window().selected_row(), 0);
  EditResult result;
  // Row -1 stands for no row, as when a release lands outside the list, and must store nothing;
  // row 1 then stores the mode as enabled.
  screen.apply_choice(nullptr, MeridoxAdvanced::kNoSeedList, -1, nullptr, -1, &result);
  EXPECT_TRUE(committed().empty());
  screen.apply_choice(nullptr, MeridoxAdvanced::kNoSeedList, 1, "Enabled", -1, &result);
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].fertility().kdose_no_seed_mode());
  // The stored change is posted back as the current planter, so the next visit reads it.
  post_planter(changes[0]);
  screen.back();
  // The button is hidden again although the mode is now on, because the press count starts anew
  // with each visit. The mode sits in the fertility settings, not in a product, so product 1 also
  // reads "Enabled".
  MeridoxAdvanced& second = advanced(1);
  EXPECT_EQ(second.button(MeridoxAdvanced::kNoSeedButton).style(), kHiddenButtonStyle);
  for (int i = 0; i < 5; ++i) tap_down();
  EXPECT_EQ(text_in(second.button(MeridoxAdvanced::kNoSeedButton).value_box()), "Enabled");
}

}  // namespace
}  // namespace Gui::test
