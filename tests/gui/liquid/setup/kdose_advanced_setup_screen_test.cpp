// The kDose advanced setup screen (window 184) on the real main window: both
// settings hidden until the fifth Down press, which is never forgotten, the
// no-seed mode flipped in a change set and the product count flipped in
// the display settings.
#include "gui/liquid/setup/kdose_advanced_setup_screen.h"

#include <gtest/gtest.h>

#include <mutex>

#include "gui/liquid/kdose_screen_fixture.h"

namespace Gui::test {
namespace {

constexpr int kKDoseAdvancedWindow = 184;
using KDoseAdvanced = KDoseAdvancedSetupScreen;

class KDoseAdvancedSetupScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    if (IsSkipped()) return;
    post_planter(kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD}));
  }
  static KDoseAdvanced& advanced() { return shown<KDoseAdvanced>(kKDoseAdvancedWindow, -1, -1); }
  static void tap_button(KDoseAdvanced& screen, int i) {
    const Rect& r = screen.button(i).rect();
    tap(r.x + 30, r.y + 30);
  }
  static int multiple_products() {
    const std::lock_guard lock(display_config_mutex);
    return display_config.kdose_multiple_products;
  }
};

// One test: the unlock lasts for the screen object's life, as the whole run.
TEST_F(KDoseAdvancedSetupScreenTest, TheFifthDownShowsBothSettingsForTheRestOfTheRun) {
  KDoseAdvanced& screen = advanced();
  EXPECT_EQ(text_in(screen.title_box()), "kDose Advanced Setup");
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_EQ(screen.button(KDoseAdvanced::kNoSeedButton).style(), kHiddenButtonStyle);
  EXPECT_EQ(screen.button(KDoseAdvanced::kProductsButton).style(), kHiddenButtonStyle);
  tap_button(screen, KDoseAdvanced::kNoSeedButton);
  EXPECT_TRUE(committed().empty());
  tap_down();
  EXPECT_EQ(screen.button(KDoseAdvanced::kNoSeedButton).style(), 10);
  EXPECT_EQ(text_in(screen.button(KDoseAdvanced::kNoSeedButton).value_box()), "Disabled");
  EXPECT_EQ(text_in(screen.button(KDoseAdvanced::kProductsButton).value_box()), "Standard\n(1 Product)");

  tap_button(screen, KDoseAdvanced::kNoSeedButton);
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].fertility().kdose_no_seed_mode());
  post_planter(changes[0]);
  EXPECT_EQ(text_in(screen.button(KDoseAdvanced::kNoSeedButton).value_box()), "Enabled");
  tap_button(screen, KDoseAdvanced::kNoSeedButton);
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].fertility().kdose_no_seed_mode());

  tap_button(screen, KDoseAdvanced::kProductsButton);
  EXPECT_EQ(multiple_products(), 1);
  post_display(false, true);
  EXPECT_EQ(text_in(screen.button(KDoseAdvanced::kProductsButton).value_box()), "Advanced\n(2 or More)");

  screen.back();
  EXPECT_EQ(get_current_window(), 5);
  KDoseAdvanced& again = advanced();
  EXPECT_EQ(again.button(KDoseAdvanced::kProductsButton).style(), 10);
}

}  // namespace
}  // namespace Gui::test
