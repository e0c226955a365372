// The kDose setup alerts screen (window 185) on the real main window: the
// product page or the chooser by the products in use, the alert lists with
// their "Other" rows and current-value notes, the metric pressure rows, up
// switching an alert off, the tank action chain and the Meridox target
// button, against the recording configuration manager.
#include "gui/liquid/setup/kdose_setup_alerts_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

constexpr int kKDoseAlertsWindow = 185;
using KDoseAlerts = KDoseSetupAlertsScreen;

// The tests post products together with one active crop, because the alert settings are stored in
// the crop's product entry and not in the planter's product. They open the page by param3 and then
// work through its lists, either with choose() or with the real arrows and Enter.
class KDoseSetupAlertsScreenTest : public KDoseSetupFixture {
 protected:
  // Only the crop's first product entry is created, and it gets the flow alert. The default of 90
  // shows as the band "90% - 110%", equally far from 100 on both sides.
  void post_products(std::initializer_list<KDoseTestProduct::ControlStyle> styles, uint32_t flow_alert = 90) {
    KDoseConfig config = kdose_planter(styles);
    auto* crop = config.add_crop();
    crop->set_active(true);
    crop->mutable_ryzel()->set_name("Corn");
    crop->add_product()->set_flow_alert(flow_alert);
    post_planter(config);
  }
  KDoseAlerts& alerts(int param3) { return shown<KDoseAlerts>(kKDoseAlertsWindow, 0, 0, param3); }
  // Applies a row and opens the item that apply_choice returns, which lets a test follow a chain
  // of lists as a user would.
  static void choose(KDoseAlerts& screen, int row) {
    EditResult result;
    const int next = screen.apply_choice(nullptr, screen.item(), row, nullptr, -1, &result);
    screen.select_item(next, -1, 0);
  }
};

TEST_F(KDoseSetupAlertsScreenTest, TheProductsInUseDecidePageOrChooser) {
  post_products({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  // With param3 at -1 the screen decides for itself: a single product in use opens its page
  // directly, while two in use give the chooser, where the product index stays -1.
  KDoseAlerts& one = alerts(-1);
  EXPECT_EQ(one.product_index(), 0);
  EXPECT_EQ(text_in(one.title_box()), "Product 1 Alerts (kDose HD)");
  EXPECT_EQ(text_in(one.button(2).value_box()), "90% - 110%");
  EXPECT_EQ(one.button(KDoseAlerts::kTargetButton).style(), kHiddenButtonStyle);
  post_products({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_MERIDOX});
  KDoseAlerts& chooser = alerts(-1);
  EXPECT_EQ(chooser.product_index(), -1);
  EXPECT_EQ(text_in(chooser.title_box()), "Crop Liquid Setup");
  EXPECT_NE(chooser.button(0).style(), kHiddenButtonStyle);
  EXPECT_NE(chooser.button(1).style(), kHiddenButtonStyle);
  EXPECT_EQ(chooser.button(2).style(), kHiddenButtonStyle);
  const Rect& second = chooser.button(1).rect();
  tap(second.x + 20, second.y + 20);
  ASSERT_EQ(get_current_window(), kKDoseAlertsWindow);
  // The tap changes the product inside the same window, so the reference taken for the chooser now
  // shows the page of product 1. Its style is Meridox, which is why the target button appears here
  // and was hidden for kDose HD.
  EXPECT_EQ(chooser.product_index(), 1);
  EXPECT_NE(chooser.button(KDoseAlerts::kTargetButton).style(), kHiddenButtonStyle);
  EXPECT_EQ(text_in(chooser.button(KDoseAlerts::kTargetButton).value_box()), "Auto");
}

TEST_F(KDoseSetupAlertsScreenTest, AnUnlistedFlowAlertSelectsOtherAndNamesItsBand) {
  // An alert of 80 matches none of the fixed rows, so the last of the eight, row 7, is selected,
  // and the title carries the current band of 80% - 120%.
  post_products({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD}, 80);
  KDoseAlerts& screen = alerts(0);
  screen.select_item(KDoseAlerts::kFlowAlertList, -1, 0);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.row_count(), 8);
  EXPECT_EQ(editor.selected_row(), 7);
  EXPECT_EQ(editor.text_at(0, 0), "25% - 175%");
  const std::string title = text_in(editor.title_box());
  EXPECT_NE(title.find("it will be yellow (now 80% - 120%)"), std::string::npos) << title;
  // "Other" stores nothing itself but opens the keypad. The single change counted below is the
  // typed 60, kept as the lower percent of the band.
  choose(screen, 7);
  EXPECT_EQ(screen.item(), KDoseAlerts::kFlowAlertEntry);
  EXPECT_NE(text_in(editor.title_box()).find("(now 80% - 120% it will be yellow"), std::string::npos);
  editor.set_edit_text(-1, "60");
  tap_enter();
  // Reading the changes also empties the record, so the check after the refused alarm sees only
  // what came later.
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].crop(0).product(0).flow_alert(), 60u);
  // A negative percent is refused.
  screen.select_item(KDoseAlerts::kFlowAlarmEntry, -1, 0);
  editor.set_edit_text(-1, "-5");
  tap_enter();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(popup_texts().size(), 1u);
  // The refused entry stays open with one popup.
  EXPECT_EQ(screen.item(), KDoseAlerts::kFlowAlarmEntry);
}

TEST_F(KDoseSetupAlertsScreenTest, MetricPressureRowsAreKilopascals) {
  post_products({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  post_display(true, false);
  KDoseAlerts& screen = alerts(0);
  // No low pressure was posted, so the row selected below, 69 kPa, comes from the value an unset
  // field gives.
  screen.select_item(KDoseAlerts::kLowPressureList, -1, 0);
  SelectionWindow& editor = screen.selection_window();
  const char* rows[] = {"138 kPa ", "103 kPa ", "69 kPa ", "34 kPa ", "Other"};
  ASSERT_EQ(editor.row_count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(editor.text_at(i, 0), rows[i]) << i;
  EXPECT_EQ(editor.selected_row(), 2);
}

TEST_F(KDoseSetupAlertsScreenTest, UpSwitchesTheTankAlarmOff) {
  post_products({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  KDoseAlerts& screen = alerts(0);
  screen.select_item(KDoseAlerts::kTankAlarmList, -1, 0);
  EXPECT_NE(std::string(screen.selection_window().title_box().text()).find("When a has less than the alarm amount it will be red"),
            std::string::npos);
  // Up stores the alarm as switched off and leaves the list open, so the user stays where the
  // change was made.
  tap_up();
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FALSE(changes[0].crop(0).product(0).enable_tank_alarm());
  EXPECT_EQ(screen.item(), KDoseAlerts::kTankAlarmList);
}

TEST_F(KDoseSetupAlertsScreenTest, ATankActionReturnsToItsTankList) {
  post_products({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  KDoseAlerts& screen = alerts(0);
  screen.select_item(KDoseAlerts::kTankAlertList, -1, 0);
  EXPECT_FALSE(screen.text_box(1).hidden());
  // The current tank action is shown beside the list even though none was posted.
  EXPECT_EQ(text_in(screen.text_box(1)), "Jump to Tank");
  tap_down();
  ASSERT_EQ(screen.item(), KDoseAlerts::kTankActionList);
  // Choosing an action stores its row number, 2, and goes back to the alert list from which Down
  // had opened the actions.
  choose(screen, 2);
  EXPECT_EQ(screen.item(), KDoseAlerts::kTankAlertList);
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].crop(0).product(0).tank_alert_alarm_action(), 2);
}

}  // namespace
}  // namespace Gui::test
