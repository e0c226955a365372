// The Lintrel liquid alert limits (window 110) on the real main window: the
// active crop's limits in the display units, their keypads and what each
// stores, and the crop heading.
#include "gui/lintrel/setup/config_alert_lintrel_liquid_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Alerts = ConfigAlertLintrelLiquidScreen;

constexpr int kAlertsWindow = 110;

PlanterConfig lintrel_alerts_planter(bool active = true) {
  PlanterConfig config;
  auto* crop = config.add_crop();
  crop->mutable_ryzel()->set_name("Corn");
  crop->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_CORN);
  crop->set_active(active);
  crop->set_liquid_pressure_threshold_max(80.0f);
  crop->set_liquid_pressure_threshold_min(2.5f);
  crop->set_liquid_flow_deviation_limit(10.0f);
  return config;
}

class LintrelAlertsTest : public LintrelSetupTest {
 protected:
  void TearDown() override {
    veltrin::config::metric_units_shown.store(0);
    LintrelSetupTest::TearDown();
  }
  // The limits read the display units as the model does.
  static void post_units(bool metric) {
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    LintrelSetupTest::post_units(metric);
  }
  Alerts& alerts(const PlanterConfig& config = lintrel_alerts_planter(), int param2 = -1) {
    use_config(config);
    return shown<Alerts>(kAlertsWindow, -1, param2);
  }
};

TEST_F(LintrelAlertsTest, TheLimitsShowInTheDisplayUnits) {
  struct Case {
    bool metric;
    const char* upper;
    const char* lower;
    const char* flow;
  };
  const Case cases[] = {{false, "80.0", "2.50", "10.0"}, {true, "551.6", "17.24", "93.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metric);
    post_units(c.metric);
    Alerts& screen = alerts();
    EXPECT_EQ(std::string(screen.title_box().text()), "Lintrel Crop Liquid Setup");
    EXPECT_EQ(text_in(screen.button(Alerts::kUpperButton).value_box()), c.upper);
    EXPECT_EQ(text_in(screen.button(Alerts::kLowerButton).value_box()), c.lower);
    EXPECT_EQ(text_in(screen.button(Alerts::kFlowButton).value_box()), c.flow);
    EXPECT_EQ(text_of(screen.crop_box()), "Corn (Active)");
    EXPECT_TRUE(screen.tab_bar_shown());
  }
}

TEST_F(LintrelAlertsTest, EachKeypadStoresItsLimitInStoredUnits) {
  struct Case {
    bool metric;
    int button;
    const char* opened;
    const char* typed;
    float stored;
  };
  const Case cases[] = {
      {true, Alerts::kUpperButton, "551.6", "551.6", 551.6f / 6.8947625f},
      {false, Alerts::kLowerButton, "2.5", "4", 4.0f},
      {false, Alerts::kFlowButton, "10.0", "12.5", 12.5f},
      {true, Alerts::kFlowButton, "93.5", "187.07914", 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    post_units(c.metric);
    Alerts& screen = alerts();
    tap_rect(screen.button(c.button).rect());
    ASSERT_TRUE(screen.selection_window().is_open());
    EXPECT_EQ(screen.selection_window().edit_text(), c.opened);
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const auto changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(changes[0].crop_size(), 1);
    const auto& crop = changes[0].crop(0);
    const float stored = c.button == Alerts::kUpperButton   ? crop.liquid_pressure_threshold_max()
                         : c.button == Alerts::kLowerButton ? crop.liquid_pressure_threshold_min()
                                                            : crop.liquid_flow_deviation_limit();
    EXPECT_NEAR(stored, c.stored, 1e-3);
    EXPECT_EQ(screen.selection_window().active_item(), 0);
  }
}

TEST_F(LintrelAlertsTest, ABoundTypedAsShownIsTakenAndExponentsOrHexAreRefusedInTheShownUnit) {
  struct Case {
    bool metric;
    int button;
    const char* typed;
    float stored;         // when taken
    const char* refusal;  // else
  };
  const Case cases[] = {
      {false, Alerts::kUpperButton, "100.0", 100.0f, nullptr},
      {true, Alerts::kUpperButton, "689.5", 100.0f, nullptr},
      {true, Alerts::kUpperButton, "689.6", 0.0f,
       "The upper liquid pressure threshold must be between 0.0 and 689.5 kPa."},
      {false, Alerts::kLowerButton, "100.1", 0.0f,
       "The lower liquid pressure threshold must be between 0.0 and 100.0 psi."},
      {true, Alerts::kFlowButton, "467.7", 50.0f, nullptr},
      {true, Alerts::kFlowButton, "467.8", 0.0f,
       "The liquid flow deviation limit must be between 0.0 and 467.7 L / Hectare."},
      {false, Alerts::kFlowButton, "1e1", 0.0f, "The liquid flow deviation limit must be a number."},
      {false, Alerts::kLowerButton, "0x10", 0.0f, "The lower liquid pressure threshold must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    post_units(c.metric);
    Alerts& screen = alerts();
    tap_rect(screen.button(c.button).rect());
    ASSERT_TRUE(screen.selection_window().is_open());
    take_posted_popups();
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const auto changes = committed();
    if (c.refusal == nullptr) {
      ASSERT_EQ(changes.size(), 1u);
      const auto& crop = changes[0].crop(0);
      const float stored = c.button == Alerts::kUpperButton   ? crop.liquid_pressure_threshold_max()
                           : c.button == Alerts::kLowerButton ? crop.liquid_pressure_threshold_min()
                                                              : crop.liquid_flow_deviation_limit();
      EXPECT_FLOAT_EQ(stored, c.stored);
    } else {
      EXPECT_TRUE(changes.empty());
      const auto popups = take_posted_popups();
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.refusal);
      EXPECT_TRUE(screen.selection_window().is_open());
    }
  }
}

TEST_F(LintrelAlertsTest, ARefusedLimitKeepsTheKeypadAndShowsWhy) {
  Alerts& screen = alerts(lintrel_alerts_planter(), Alerts::kFlowEntry);
  ASSERT_EQ(screen.selection_window().active_item(), Alerts::kFlowEntry);
  screen.selection_window().set_edit_text(-1, "75");
  take_posted_popups();
  tap_enter();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(screen.selection_window().active_item(), Alerts::kFlowEntry);
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_NE(popups[0].message.find("liquid flow deviation limit"), std::string::npos) << popups[0].message;
  // Back closes the keypad, a second Back leaves.
  tap_back();
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  tap_back();
  EXPECT_EQ(get_current_window(), 63);
}

TEST_F(LintrelAlertsTest, TheCropHeadingIsHiddenInSidedressModeAndPlainWhenInactive) {
  Alerts& inactive = alerts(lintrel_alerts_planter(false));
  EXPECT_EQ(text_of(inactive.crop_box()), "Corn");
  EXPECT_FALSE(inactive.crop_box().hidden());
  post_system_mode(2);
  Alerts& sidedress = alerts();
  EXPECT_TRUE(sidedress.crop_box().hidden());
}

}  // namespace
}  // namespace Gui::test
