// The kDose rate set points screen (window 196) on the real main window:
// its title and eight values from the product param3 names, a set point
// typed on the keypad and stored padded with zeros, metric entry, and a
// refused rate that keeps the keypad open.
#include "gui/liquid/setup/kdose_rate_setup_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

constexpr int kRateSetupWindow = 196;
using RateSetup = KDoseRateSetupScreen;

// Two kDose HD products are posted, and just the second has a name and rates, 5.0 and 7.5. Product
// 1 therefore shows stored values beside padded ones, and product 0 shows the fallback title. The
// tests reach the keypad either by tapping a cell through type_set_point or by selecting the entry
// directly.
class KDoseRateSetupScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    if (IsSkipped()) return;
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    KDoseTestProduct* second = config.mutable_fertility()->mutable_product(1);
    second->set_blend_name("Starter");
    second->add_liquid_rate(5.0f);
    second->add_liquid_rate(7.5f);
    post_planter(config);
  }
  // The product index travels in param3, the last argument. With -1 the screen falls back to
  // product 0.
  RateSetup& rate_setup(int product) { return shown<RateSetup>(kRateSetupWindow, 0, 0, product); }
  // Taps set point i's cell, types the text and presses Enter.
  static void type_set_point(RateSetup& screen, int i, const char* text) {
    const Rect& r = screen.button(i).rect();
    tap(r.x + 30, r.y + 30);
    // A fatal assertion ends only this helper, not the calling test, so the caller's own checks
    // still run after a failure here.
    ASSERT_EQ(screen.selection_window().active_item(), RateSetup::kSetPointEntry);
    screen.selection_window().set_edit_text(-1, text);
    tap_enter();
  }
};

TEST_F(KDoseRateSetupScreenTest, TheButtonsShowTheProductsSetPointsPaddedWithZeros) {
  RateSetup& screen = rate_setup(1);
  EXPECT_EQ(text_in(screen.title_box()), "kDose HD Starter Liquid Rates");
  EXPECT_EQ(text_in(screen.button(0).value_box()), "5.0");
  EXPECT_EQ(text_in(screen.button(1).value_box()), "7.5");
  EXPECT_EQ(text_in(screen.button(7).value_box()), "0.0");
  EXPECT_EQ(screen.tab_bar_shown(), 1);
  EXPECT_EQ(screen.button(0).rect(), (Rect{1, 97, 133, 94}));
  // The eight cells stand in two rows of four, 135 pixels apart across and 96 down. Cell 7 is the
  // fourth in the second row: 1 + 3 x 135 = 406 and 97 + 96 = 193.
  EXPECT_EQ(screen.button(7).rect(), (Rect{406, 193, 133, 94}));
  RateSetup& first = rate_setup(-1);
  EXPECT_EQ(first.product_index(), 0);
  EXPECT_EQ(text_in(first.title_box()), "kDose HD Product 1 Liquid Rates");
}

TEST_F(KDoseRateSetupScreenTest, ASetPointBeyondTheListIsStoredAfterZeros) {
  RateSetup& screen = rate_setup(1);
  // Index 5 lies past the two stored rates, so indexes 2 to 4 are filled with zeros and the list
  // grows to six entries, not to all eight.
  type_set_point(screen, 5, "9");
  EXPECT_TRUE(popup_texts().empty());
  // Active item 0 means that no editor is open: the accepted rate closed the keypad.
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& rates = changes[0].fertility().product(1).liquid_rate();
  ASSERT_EQ(rates.size(), 6);
  const float expected[] = {5.0f, 7.5f, 0.0f, 0.0f, 0.0f, 9.0f};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rates.Get(i), expected[i]) << i;
}

TEST_F(KDoseRateSetupScreenTest, MetricRatesAreStoredInGallonsPerAcre) {
  post_display(true, false);
  RateSetup& screen = rate_setup(1);
  // One gal/acre is about 9.354 liters per hectare, so 5.0 shows as 46.8 and 7.5 as 70.2.
  EXPECT_EQ(text_in(screen.button(0).value_box()), "46.8");
  screen.select_item(RateSetup::kSetPointEntry, 1, 0);
  EXPECT_EQ(screen.selection_window().edit_text(), "70.2");
  EXPECT_EQ(text_in(screen.selection_window().title_box()), "Liquid Rate Set Point 2");
  screen.selection_window().set_edit_text(-1, "46.8");
  tap_enter();
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The typed text is already rounded, so converting it back gives 46.8 / 9.354 = 5.0032 and not
  // the 5.0 that displays as the same text.
  EXPECT_NEAR(changes[0].fertility().product(1).liquid_rate(1), 5.0032, 1e-3);
}

TEST_F(KDoseRateSetupScreenTest, ARateAboveTheLimitIsRefusedAndTheKeypadStaysOpen) {
  RateSetup& screen = rate_setup(0);
  type_set_point(screen, 0, "501");
  const std::vector<std::string> popups = popup_texts();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_NE(popups[0].find("rate set-point"), std::string::npos) << popups[0];
  EXPECT_EQ(screen.selection_window().active_item(), RateSetup::kSetPointEntry);
  EXPECT_EQ(screen.selection_window().edit_text(), "501");
  EXPECT_TRUE(committed().empty());
  // Back closes the refused keypad but stays on the set points screen.
  screen.back();
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  EXPECT_EQ(get_current_window(), kRateSetupWindow);
}

}  // namespace
}  // namespace Gui::test
