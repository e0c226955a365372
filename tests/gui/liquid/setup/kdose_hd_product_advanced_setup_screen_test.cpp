// The kDose HD product advanced setup screen (window 187) on the real main
// window: the values with their units and "No Limit", the recommended
// maximum pressure of an electric diaphragm pump stored on opening its
// keypad, metric pressure entry, the hidden cells behind the fifth Down of
// each visit, and the "Custom" sensor that opens window 188.
#include "gui/liquid/setup/kdose_hd_product_advanced_setup_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

constexpr int kHdAdvancedWindow = 187;
using HdAdvanced = KDoseHDProductAdvancedSetupScreen;

// Fixture with one kDose HD product whose pump has a recommended pressure of 50 psi. No maximum
// pressure is set, which is what the recommendation tests rest on.
class KDoseHDAdvancedSetupScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be tested here before
    // anything is posted.
    if (IsSkipped()) return;
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    KDoseTestProduct* product = config.mutable_fertility()->mutable_product(0);
    product->set_blend_name("Starter");
    product->set_pump_style(KDoseTestProduct::PUMP_STYLE_ELECTRIC_DIAPHRAGM);
    product->set_maximum_section_rate(1.5f);
    post_planter(config);
  }
  // The product index goes in the third parameter, where the product setup screen takes it in the
  // first.
  static HdAdvanced& advanced() { return shown<HdAdvanced>(kHdAdvancedWindow, -1, -1, 0); }
  // Taps a point 30 pixels inside the cell's corner, so the press takes the way of a real touch
  // instead of calling the screen.
  static void tap_button(HdAdvanced& screen, int i) {
    const Rect& r = screen.button(i).rect();
    tap(r.x + 30, r.y + 30);
  }
};

TEST_F(KDoseHDAdvancedSetupScreenTest, ValuesShowTheirUnitsAndAnUnsetMaximumTheRecommendation) {
  HdAdvanced& screen = advanced();
  EXPECT_EQ(text_in(screen.title_box()), "Starter Advanced Setup (kDose HD)");
  EXPECT_EQ(text_in(screen.button(0).value_box()), "Veltrin");
  // Nothing was stored for this value; it is the pump's recommendation.
  EXPECT_EQ(text_in(screen.button(1).value_box()), "50 psi");
  EXPECT_EQ(text_in(screen.button(2).value_box()), "No Limit");
  EXPECT_EQ(text_in(screen.button(3).value_box()), "1.50 gal/min");
  post_display(true, false);
  HdAdvanced& metric = advanced();
  // 50 psi * 6.894757 = 344.7, shown as 345 kPa.
  EXPECT_EQ(text_in(metric.button(1).value_box()), "345 kPa");
  tap_button(metric, 1);
  ASSERT_EQ(metric.selection_window().active_item(), HdAdvanced::kPressureMaxEntry);
  EXPECT_EQ(text_in(metric.selection_window().title_box()), "Pressure Max (Recommended is 345 kPa)");
  EXPECT_EQ(metric.selection_window().edit_text(), "345 kPa");
  // Opening the keypad has already stored the recommendation, before a key is pressed. It is
  // exactly 50 psi; the shown 345 kPa converted back would give 50.04 and fail the comparison.
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].fertility().product(0).system_pressure_auto_maximum(), 50.0f);
  metric.selection_window().set_edit_text(-1, "551");
  tap_enter();
  changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // 551 / 6.894757 = 79.92 psi, within the tolerance of 79.9.
  EXPECT_NEAR(changes[0].fertility().product(0).system_pressure_auto_maximum(), 79.9, 0.05);
  EXPECT_EQ(metric.selection_window().active_item(), 0);
}

TEST_F(KDoseHDAdvancedSetupScreenTest, TheHiddenCellsNeedFiveDownPressesOnEveryVisit) {
  HdAdvanced& screen = advanced();
  // Four presses must change nothing, which pins the unlock to the fifth.
  for (int i = 0; i < 4; ++i) tap_down();
  for (int b = HdAdvanced::kFirstHiddenButton; b < HdAdvanced::kButtons; ++b) {
    EXPECT_EQ(screen.button(b).style(), kHiddenButtonStyle) << b;
  }
  tap_down();
  for (int b = HdAdvanced::kFirstHiddenButton; b < HdAdvanced::kButtons; ++b)
    EXPECT_EQ(screen.button(b).style(), 10) << b;
  EXPECT_EQ(text_in(screen.button(9).value_box()), "Normal Rate");
  EXPECT_EQ(text_in(screen.button(15).value_box()), "kDose HD");
  // Cell 12 is visible by now, yet a tap on it opens no editor.
  tap_button(screen, 12);
  EXPECT_EQ(screen.selection_window().active_item(), 0);
  screen.back();
  // The count starts again with each visit, so the cells are hidden once more after Back.
  HdAdvanced& again = advanced();
  EXPECT_EQ(again.button(HdAdvanced::kFirstHiddenButton).style(), kHiddenButtonStyle);
}

TEST_F(KDoseHDAdvancedSetupScreenTest, TheEndRowListStandsUnderThePlanterDiagramWithItsEndRowsMarked) {
  // Replaces the planter from SetUp with one of sixteen active rows, 2.5 apart and centred on
  // zero: row 0 lies at -18.75 and row 15 at 37.5 - 18.75 = 18.75.
  KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  for (int row = 0; row < 16; ++row) {
    config.mutable_planter()->add_row_active(true);
    config.mutable_planter()->add_row_y_offset(static_cast<float>(row) * 2.5f - 18.75f);
  }
  post_planter(config);
  HdAdvanced& screen = advanced();
  const Rect diagram{6, 56, 528, 260};
  // Draws the whole screen into a new image on each call, so no marks remain from an earlier one,
  // and counts the pixels of exactly the red of the marks within the diagram.
  const auto red_in_diagram = [&] {
    ImageSurface image;
    screen.draw(image.cr());
    int red = 0;
    for (int y = diagram.y; y < diagram.y + diagram.h; ++y) {
      for (int x = diagram.x; x < diagram.x + diagram.w; ++x) red += image.at(x, y) == kRedPixel ? 1 : 0;
    }
    return red;
  };
  for (int i = 0; i < 5; ++i) tap_down();
  tap_button(screen, 9);
  ASSERT_EQ(screen.selection_window().active_item(), HdAdvanced::kEndRowList);
  // The list moves down by 265 and loses the same height, so its bottom edge stays at 479 while
  // the diagram above it ends at 316.
  EXPECT_EQ(screen.selection_window().rect(), (Rect{1, 51 + 265, 538, 428 - 265}));
  EXPECT_EQ(screen.diagram().leftmost_row(), 0);
  EXPECT_EQ(screen.diagram().rightmost_row(), 15);
  EXPECT_GT(red_in_diagram(), 100) << "the two end rows' red marks";
  // Read after the drawing in the check above.
  EXPECT_EQ(screen.diagram().drawn_rows(), 16);

  // Back closes the list but stays in the window. The sensor list then takes the full height
  // again, and no red marks are drawn.
  screen.back();
  tap_button(screen, 0);
  ASSERT_EQ(screen.selection_window().active_item(), HdAdvanced::kSensorList);
  EXPECT_EQ(screen.selection_window().rect(), (Rect{1, 51, 538, 428}));
  EXPECT_EQ(red_in_diagram(), 0);
}

TEST_F(KDoseHDAdvancedSetupScreenTest, ACustomSensorOpensThePressureSensorSetup) {
  HdAdvanced& screen = advanced();
  tap_button(screen, 0);
  ASSERT_EQ(screen.selection_window().active_item(), HdAdvanced::kSensorList);
  ASSERT_EQ(screen.selection_window().row_count(), 2);
  EXPECT_EQ(screen.selection_window().text_at(1, 0), "Custom");
  // A choice without a row stores nothing, and neither the text nor the result is needed for it.
  screen.apply_choice(nullptr, HdAdvanced::kSensorList, -1, nullptr, -1, nullptr);
  EXPECT_TRUE(committed().empty());
  EditResult result;
  // The real choice both stores the custom type and moves on to the sensor's own window.
  screen.apply_choice(nullptr, HdAdvanced::kSensorList, 1, "Custom", -1, &result);
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(0).pressure_sensor_type(), KDoseTestProduct::PRESSURE_SENSOR_TYPE_CUSTOM);
  EXPECT_EQ(get_current_window(), 188);
}

TEST_F(KDoseHDAdvancedSetupScreenTest, ARefusedFrequencyKeepsTheKeypadOpen) {
  HdAdvanced& screen = advanced();
  tap_button(screen, 4);
  ASSERT_EQ(screen.selection_window().active_item(), 5);
  // A negative frequency is refused rather than wrapped.
  for (const char* refused : {"100", "-5"}) {
    screen.selection_window().set_edit_text(-1, refused);
    tap_enter();
    // Each refused entry has to bring exactly one popup, commit nothing and leave the keypad open
    // for another try.
    EXPECT_EQ(popup_texts().size(), 1u) << refused;
    EXPECT_TRUE(committed().empty()) << refused;
    EXPECT_EQ(screen.selection_window().active_item(), 5);
  }
}

}  // namespace
}  // namespace Gui::test
