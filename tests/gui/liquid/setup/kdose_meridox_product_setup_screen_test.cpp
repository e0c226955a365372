// The kDose Meridox product setup screen (window 189) on the real main
// window: its values, the sensor boxes that store the Meridox sensor, the
// control style that leaves for the kDose HD setup without history, the
// active-rows tick list, a refused tank volume and the cells that lead on.
#include "gui/liquid/setup/kdose_meridox_product_setup_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/liquid/product/kdose_product_editors.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

constexpr int kMeridoxSetupWindow = 189;
using MeridoxSetup = KDoseMeridoxProductSetupScreen;

// Each test starts from one Meridox product placed 3 inches behind with no target. The helpers
// then open the screen for product 0, find an editor row by its value and apply that row. What the
// screen stores is read through committed(), which also empties the record, so a later call
// returns just the newer changes.
class KDoseMeridoxProductSetupScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    if (IsSkipped()) return;
    post_product(KDoseTestProduct::CONTROL_STYLE_MERIDOX, -3.0f, 0.0f);
  }
  // Replaces the whole planter with one product of the given style and one active crop. A negative
  // position means behind. A target of 0 adds no product entry to the crop, and the screen then
  // shows "Auto".
  void post_product(KDoseTestProduct::ControlStyle style, float position, float target) {
    KDoseConfig config = kdose_planter({style});
    KDoseTestProduct* product = config.mutable_fertility()->mutable_product(0);
    product->set_blend_name("Starter");
    product->set_application_position(position);
    product->set_flow_rate_adjustment_pct(4);
    auto* crop = config.add_crop();
    crop->set_active(true);
    if (target != 0.0f) crop->add_product()->set_meridox_target_or_auto(target);
    post_planter(config);
  }
  MeridoxSetup& setup() { return shown<MeridoxSetup>(kMeridoxSetupWindow, 0); }
  // Finds the row holding a value, because apply_choice takes a row number while the tests name
  // enum values. The result is -1 when no row holds it, and apply_choice treats that as no choice.
  static int row_of(MeridoxSetup& screen, int value) {
    SelectionWindow& editor = screen.selection_window();
    for (int row = 0; row < editor.row_count(); ++row) {
      if (editor.item_value(row) == value) return row;
    }
    return -1;
  }
  // Applies a choice and then opens the item that apply_choice names as next. That second step is
  // skipped once the choice has left for another window, since this screen is then no longer the
  // one shown.
  static int choose(MeridoxSetup& screen, int value) {
    EditResult result;
    const int next = screen.apply_choice(nullptr, screen.item(), row_of(screen, value), nullptr, -1, &result);
    if (get_current_window() == kMeridoxSetupWindow) screen.select_item(next, -1, 0);
    return next;
  }
};

TEST_F(KDoseMeridoxProductSetupScreenTest, TheCellsShowTheProduct) {
  MeridoxSetup& screen = setup();
  EXPECT_EQ(text_in(screen.title_box()), "Starter Setup (Meridox)");
  EXPECT_EQ(text_in(screen.button(0).value_box()), "Meridox");
  EXPECT_EQ(text_in(screen.button(2).value_box()), "300");
  EXPECT_EQ(text_in(screen.button(MeridoxSetup::kTargetButton).value_box()), "Auto");
  EXPECT_EQ(text_in(screen.button(MeridoxSetup::kPositionButton).value_box()), "3.0 in behind");
  EXPECT_EQ(text_in(screen.button(MeridoxSetup::kMeridoxIdButton).value_box()), "None");
  EXPECT_EQ(text_in(screen.text_box(1)), "4 %");
  EXPECT_FALSE(screen.text_box(1).hidden());
  post_display(true, false);
  // The same product is posted again with metric display and a target: 3.0 in x 2.54 = 7.62, shown
  // as 7.6 cm, and 4.5 gal/acre x 9.354 = 42.09 liters per hectare.
  post_product(KDoseTestProduct::CONTROL_STYLE_MERIDOX, -3.0f, 4.5f);
  // The screen is already open, so it is updated by hand to pick up the new data before its cells
  // are read.
  screen.update(gui_data(), 0);
  EXPECT_EQ(text_in(screen.button(MeridoxSetup::kPositionButton).value_box()), "7.6 cm behind");
  EXPECT_EQ(text_in(screen.button(MeridoxSetup::kTargetButton).value_box()), "42.09 ltr/hect");
}

TEST_F(KDoseMeridoxProductSetupScreenTest, ATapOnASensorBoxStoresTheSensor) {
  struct Case {
    Rect box;
    KDoseTestProduct::RowMonitorModule stored;
  };
  const Case cases[] = {{MeridoxSetup::kSecondSensorBox, KDoseTestProduct::ROW_MONITOR_MODULE_MERIDOX_2},
                        {MeridoxSetup::kFirstSensorBox, KDoseTestProduct::ROW_MONITOR_MODULE_MERIDOX_1},
                        {MeridoxSetup::kSrmBox, KDoseTestProduct::ROW_MONITOR_MODULE_NONE}};
  // Each pass opens the screen afresh and taps 20 pixels inside the box, so the box constants are
  // tested against the real touch path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    setup();
    // Drops whatever was recorded before the tap, so the count of one below belongs to the tap
    // alone.
    committed();
    tap(c.box.x + 20, c.box.y + 20);
    const std::vector<KDoseConfig> changes = committed();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].fertility().product(0).row_monitor_module(), c.stored);
  }
  // Elsewhere under the cells nothing is stored.
  setup();
  committed();
  tap(30, 440);
  EXPECT_TRUE(committed().empty());
}

TEST_F(KDoseMeridoxProductSetupScreenTest, TheSecondSensorIsDrawnHighlighted) {
  KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_MERIDOX});
  config.mutable_fertility()->mutable_product(0)->set_row_monitor_module(KDoseTestProduct::ROW_MONITOR_MODULE_MERIDOX_2);
  post_planter(config);
  MeridoxSetup& screen = setup();
  // The drawing has to come first, since the pixels compared below are read from the surface it
  // paints.
  screen.draw(surface_.cr());
  EXPECT_EQ(screen.associated_sensor(), 2);
  const Pixel second = surface_.at(MeridoxSetup::kSecondSensorBox.x + 6, MeridoxSetup::kSecondSensorBox.y + 6);
  const Pixel first = surface_.at(MeridoxSetup::kFirstSensorBox.x + 6, MeridoxSetup::kFirstSensorBox.y + 6);
  // The two boxes are compared with each other at the same offset instead of with a fixed colour,
  // so the test holds for different highlight colours as long as the boxes differ.
  EXPECT_NE(second, first);
  EXPECT_EQ(text_in(screen.text_box(2)), "This product is associated with the\nsecond Meridox connected to the SRMs");
}

TEST_F(KDoseMeridoxProductSetupScreenTest, AnotherStyleOpensTheHDSetupWithoutHistory) {
  MeridoxSetup& screen = setup();
  screen.select_item(MeridoxSetup::kControlStyleList, -1, 0);
  EXPECT_EQ(screen.selection_window().row_count(), 3);
  // Choosing the style the product already has must keep the window. The list is then opened
  // again, because choose() has moved on to the next item.
  choose(screen, KDoseTestProduct::CONTROL_STYLE_MERIDOX);
  EXPECT_EQ(get_current_window(), kMeridoxSetupWindow);
  screen.select_item(MeridoxSetup::kControlStyleList, -1, 0);
  choose(screen, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD);
  EXPECT_EQ(get_current_window(), 186);
  EXPECT_EQ(box_int("param1"), 0);
  // Going back one step reaches window 5 and not 189: the setup screen was replaced without being
  // kept in the history, so the user cannot return to a Meridox page for a product that now has
  // another style.
  show_previous_window(1);
  EXPECT_EQ(get_current_window(), 5);
}

TEST_F(KDoseMeridoxProductSetupScreenTest, TheTickListStoresExactlyTheTickedRows) {
  MeridoxSetup& screen = setup();
  screen.select_item(MeridoxSetup::kActiveRowsList, -1, 0);
  // The value 6 stores no fixed pattern here but leads on to the tick list, where single rows are
  // chosen.
  EXPECT_EQ(choose(screen, 6), MeridoxSetup::kActiveRowsChecks);
  committed();
  SelectionWindow& editor = screen.selection_window();
  // Ticks already present are cleared first, so that rows 0 and 15 are the only ones left when
  // Enter is pressed.
  editor.clear_checks();
  editor.set_check_mark(0, 1);
  editor.set_check_mark(15, 1);
  tap_enter();
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& rows = changes[0].fertility().product(0).row_enabled();
  // Row 15 must exist before the loop, otherwise a shorter list would pass without its second tick
  // being checked. The loop then expects true at 0 and 15 and false elsewhere.
  ASSERT_GE(rows.size(), 16);
  for (int r = 0; r < rows.size(); ++r) EXPECT_EQ(rows.Get(r), r == 0 || r == 15) << r;
  screen.select_item(MeridoxSetup::kActiveRowsChecks, -1, 0);
  // Back from the tick list returns to the list it was opened from instead of leaving the window.
  screen.back();
  EXPECT_EQ(screen.item(), MeridoxSetup::kActiveRowsList);
}

TEST_F(KDoseMeridoxProductSetupScreenTest, ATankAboveTheLimitIsRefused) {
  MeridoxSetup& screen = setup();
  screen.select_item(MeridoxSetup::kTankVolumeEntry, -1, 0);
  screen.selection_window().set_edit_text(-1, "10001");
  // A refused volume raises one popup, stores nothing and keeps the entry open so the number can
  // be corrected.
  tap_enter();
  const std::vector<std::string> popups = popup_texts();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_NE(popups[0].find("product tank volume"), std::string::npos) << popups[0];
  EXPECT_EQ(screen.item(), MeridoxSetup::kTankVolumeEntry);
  EXPECT_TRUE(committed().empty());
}

TEST_F(KDoseMeridoxProductSetupScreenTest, CellsAndArrowsLeadOn) {
  struct Case {
    const char* what;
    int button;  // -1 up, -2 down
    int window;
    int param2;
  };
  // The three screens that belong to a product receive its index 0 in param2, while the tank mix
  // gets -1. The param1 value is 0 in all four cases.
  const Case cases[] = {{"target", MeridoxSetup::kTargetButton, 200, 0},
                        {"position", MeridoxSetup::kPositionButton, 191, 0},
                        {"tank mix", -1, 182, -1},
                        {"flow", -2, 199, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous pass left for another window, so the setup screen is shown again before each
    // tap.
    MeridoxSetup& screen = setup();
    if (c.button >= 0) {
      const Rect& r = screen.button(c.button).rect();
      tap(r.x + 20, r.y + 20);
    } else if (c.button == -1) {
      tap_up();
    } else {
      tap_down();
    }
    EXPECT_EQ(get_current_window(), c.window);
    EXPECT_EQ(box_int("param1"), 0);
    EXPECT_EQ(box_int("param2"), c.param2);
  }
}

}  // namespace
}  // namespace Gui::test
