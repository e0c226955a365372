// The kDose product flow rate adjustment screen (window 199) on the real
// main window: "-" and "+" within the limits (the end buttons stop), the
// value stored only by Enter, Back storing nothing, the Enter colour and the
// Meridox heading.
#include "gui/liquid/control/kdose_product_setup_flow_rate_adjustment_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"

namespace Gui::test {
namespace {

constexpr int kFlowAdjustWindow = 199;
using FlowAdjust = KDoseProductSetupFlowRateAdjustmentScreen;

class KDoseFlowRateAdjustmentScreenTest : public KDoseSetupFixture {
 protected:
  void post_adjustment(int pct, KDoseTestProduct::ControlStyle style = KDoseTestProduct::CONTROL_STYLE_KDOSE_HD) {
    KDoseConfig config = kdose_planter({style});
    config.mutable_fertility()->mutable_product(0)->set_flow_rate_adjustment_pct(pct);
    post_planter(config);
  }
  static FlowAdjust& adjustment() { return shown<FlowAdjust>(kFlowAdjustWindow, 0, 0); }
  static void press_button(FlowAdjust& screen, int i, int times) {
    const Rect& r = screen.button(i).rect();
    for (int k = 0; k < times; ++k) tap(r.x + 10, r.y + 10);
  }
};

TEST_F(KDoseFlowRateAdjustmentScreenTest, TenPlusPressesAreStoredOnEnter) {
  post_adjustment(0);
  FlowAdjust& screen = adjustment();
  EXPECT_EQ(text_in(screen.title_box()), "Product 1 Setup (kDose HD)");
  EXPECT_EQ(text_in(screen.text_box(0)), "Flow Rate Adjustment\nIncrease or decrease planter-wide flow");
  const RgbColor unchanged = screen.enter_box().fg();
  press_button(screen, FlowAdjust::kMoreButton, 10);
  EXPECT_EQ(text_in(screen.text_box(FlowAdjust::kValueBox)), "10 %");
  EXPECT_NE(pixel_of(screen.enter_box().fg()), pixel_of(unchanged));
  EXPECT_TRUE(committed().empty());
  tap_enter();
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(0).flow_rate_adjustment_pct(), 10);
  EXPECT_EQ(get_current_window(), 5);
}

TEST_F(KDoseFlowRateAdjustmentScreenTest, TheEndButtonsStopAtTheLimits) {
  for (int start : {29, -29}) {
    post_adjustment(start);
    FlowAdjust& screen = adjustment();
    const int toward = start > 0 ? FlowAdjust::kMoreButton : FlowAdjust::kLessButton;
    press_button(screen, toward, 3);
    EXPECT_EQ(screen.adjustment(), start > 0 ? 30 : -30);
    EXPECT_FALSE(screen.button(toward).is_valid());
    EXPECT_TRUE(screen.button(1 - toward).is_valid());
    tap_enter();
    const std::vector<KDoseConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].fertility().product(0).flow_rate_adjustment_pct(), start > 0 ? 30 : -30);
  }
}

TEST_F(KDoseFlowRateAdjustmentScreenTest, BackStoresNothingAndTheStoredValueReturns) {
  post_adjustment(5);
  FlowAdjust& screen = adjustment();
  press_button(screen, FlowAdjust::kLessButton, 2);
  EXPECT_EQ(text_in(screen.text_box(FlowAdjust::kValueBox)), "3 %");
  const RgbColor changed = screen.enter_box().fg();
  press_button(screen, FlowAdjust::kMoreButton, 2);
  EXPECT_NE(pixel_of(screen.enter_box().fg()), pixel_of(changed));
  press_button(screen, FlowAdjust::kMoreButton, 1);
  screen.back();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(get_current_window(), 5);
  FlowAdjust& again = adjustment();
  EXPECT_EQ(text_in(again.text_box(FlowAdjust::kValueBox)), "5 %");
}

TEST_F(KDoseFlowRateAdjustmentScreenTest, AMeridoxProductAdjustsTheReportedFlow) {
  post_adjustment(0, KDoseTestProduct::CONTROL_STYLE_MERIDOX);
  FlowAdjust& screen = adjustment();
  EXPECT_EQ(text_in(screen.text_box(0)), "Flow Rate Adjustment\nIncrease or decrease reported flow rate");
  screen.draw(surface_.cr());
  EXPECT_EQ(surface_.at(346, 140), kWhitePixel);
}

}  // namespace
}  // namespace Gui::test
