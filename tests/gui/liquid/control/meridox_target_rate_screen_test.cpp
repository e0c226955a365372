// The Meridox target rate screen (window 200) on the real main window: the
// setting text by the active crop's entry and the units, "Auto" storing 0,
// a typed target stored in gallons per acre, the product kept over a visit
// without one, and the level-2 diagnostics up opens.
#include "gui/liquid/control/meridox_target_rate_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

constexpr int kTargetRateWindow = 200;
using TargetRate = MeridoxTargetRateScreen;

class MeridoxTargetRateScreenTest : public KDoseSetupFixture {
 protected:
  // Two Meridox products; the active crop holds entries for the first
  // `entries` products, each with the target.
  void post_target(int entries, float target) {
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_MERIDOX, KDoseTestProduct::CONTROL_STYLE_MERIDOX});
    auto* crop = config.add_crop();
    crop->set_active(true);
    crop->mutable_ryzel()->set_name("Corn");
    for (int i = 0; i < entries; ++i) crop->add_product()->set_meridox_target_or_auto(target);
    post_planter(config);
  }
  TargetRate& target_rate(int product) { return shown<TargetRate>(kTargetRateWindow, product); }
};

TEST_F(MeridoxTargetRateScreenTest, TheSettingFollowsTheActiveCrop) {
  struct Case {
    int entries;
    float target;
    bool metric;
    const char* text;
  };
  const Case cases[] = {{1, 4.5f, true, "42.09 liters/hectare"},
                        {1, 12.5f, false, "12.50 gallons/acre"},
                        {1, -2.0f, false, "-2.00 (Auto)"},
                        {0, 4.5f, false, "0.00 (Auto)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    post_target(c.entries, c.target);
    post_display(c.metric, false);
    TargetRate& screen = target_rate(0);
    EXPECT_EQ(text_in(screen.button(TargetRate::kTargetButton).value_box()), c.text);
  }
  EXPECT_EQ(text_in(target_rate(1).title_box()), "Product 2 Alerts (Meridox)");
}

TEST_F(MeridoxTargetRateScreenTest, AutoStoresZeroForTheActiveCrop) {
  post_target(2, 4.5f);
  TargetRate& screen = target_rate(1);
  const Rect& r = screen.button(TargetRate::kAutoButton).rect();
  tap(r.x + 40, r.y + 40);
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_GE(changes[0].crop(0).product_size(), 2);
  EXPECT_EQ(changes[0].crop(0).product(1).meridox_target_or_auto(), 0.0f);
}

TEST_F(MeridoxTargetRateScreenTest, ATypedTargetIsStoredInGallonsPerAcre) {
  post_target(0, 0.0f);
  post_display(true, false);
  TargetRate& screen = target_rate(1);
  const Rect& r = screen.button(TargetRate::kTargetButton).rect();
  tap(r.x + 40, r.y + 40);
  ASSERT_EQ(screen.item(), TargetRate::kTargetEntry);
  EXPECT_EQ(screen.button(TargetRate::kAutoButton).style(), kHiddenButtonStyle);
  EXPECT_TRUE(screen.text_box(0).hidden());
  screen.selection_window().set_edit_text(-1, "116.9");
  tap_enter();
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].crop(0).product_size(), 2);
  EXPECT_NEAR(changes[0].crop(0).product(1).meridox_target_or_auto(), 12.4973, 1e-3);
  EXPECT_EQ(screen.item(), 0);
  EXPECT_EQ(screen.button(TargetRate::kAutoButton).style(), 11);
}

TEST_F(MeridoxTargetRateScreenTest, AVisitWithoutAProductKeepsTheLastOne) {
  post_target(0, 0.0f);
  target_rate(1);
  EXPECT_EQ(target_rate(5).product_index(), 1);
  tap_up();
  EXPECT_EQ(get_current_window(), 104);
  target_rate(0);
  tap_up();
  EXPECT_EQ(get_current_window(), 103);
}

}  // namespace
}  // namespace Gui::test
