// The kDose HD pressure sensor setup screen (window 188) on the real main
// window: the second product's sensor, the range list without "No Sensor",
// the metric maximum pressure and its refusal past 1200 psi.
#include "gui/liquid/setup/kdose_hd_product_pressure_sensor_setup_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

constexpr int kSensorWindow = 188;
using Sensor = KDoseHDProductPressureSensorSetupScreen;

// Fixture with two kDose HD products. Only the second is set to "No Sensor", so a screen that read
// or wrote the wrong product would be noticed.
class KDosePressureSensorScreenTest : public KDoseSetupFixture {
 protected:
  void SetUp() override {
    KDoseSetupFixture::SetUp();
    if (IsSkipped()) return;
    KDoseConfig config =
        kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
    config.mutable_fertility()->mutable_product(1)->set_pressure_sensor_voltage_range(
        KDoseTestProduct::PRESSURE_SENSOR_VOLTAGE_RANGE_NO_SENSOR);
    post_planter(config);
  }
  // The product index is the third parameter, as on the advanced setup screen.
  static Sensor& sensor(int product) { return shown<Sensor>(kSensorWindow, -1, -1, product); }
};

TEST_F(KDosePressureSensorScreenTest, TheSecondProductsRangeListLeavesOutNoSensor) {
  Sensor& screen = sensor(1);
  EXPECT_EQ(text_in(screen.title_box()), "Product 2 Pressure Sensor Setup (kDose HD)");
  EXPECT_EQ(text_in(screen.button(0).value_box()), "No Sensor");
  EXPECT_EQ(text_in(screen.button(1).value_box()), "200 psi");
  screen.select_item(Sensor::kRangeList, -1, 0);
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.row_count(), 2);
  EXPECT_EQ(editor.text_at(0, 0), "0 - 5 V");
  // The stored value "No Sensor" is not in the list, so no row is selected.
  EXPECT_EQ(editor.selected_row(), -1);
  EditResult result;
  // The returned 0 means that no further editor follows.
  EXPECT_EQ(screen.apply_choice(nullptr, Sensor::kRangeList, 0, "0 - 5 V", -1, &result), 0);
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(1).pressure_sensor_voltage_range(),
            KDoseTestProduct::PRESSURE_SENSOR_VOLTAGE_RANGE_0_TO_5);
  // The first product keeps its range, so the edit reached the second one alone.
  EXPECT_EQ(changes[0].fertility().product(0).pressure_sensor_voltage_range(),
            KDoseTestProduct::PRESSURE_SENSOR_VOLTAGE_RANGE_0P5_TO_4P5);
}

TEST_F(KDosePressureSensorScreenTest, AMetricMaximumIsStoredInPsiAndRefusedPastTheLimit) {
  post_display(true, false);
  Sensor& screen = sensor(0);
  screen.select_item(Sensor::kMaximumEntry, -1, 0);
  // The stored 200 psi * 6.894757 = 1378.95, shown as 1379 kPa.
  EXPECT_EQ(screen.selection_window().edit_text(), "1379 kPa");
  screen.selection_window().set_edit_text(-1, "1379");
  tap_enter();
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The rounded 1379 kPa converts back to 200.007 psi, hence a tolerance instead of an exact
  // comparison.
  EXPECT_NEAR(changes[0].fertility().product(0).pressure_sensor_max_psi(), 200.0, 0.05);
  screen.select_item(Sensor::kMaximumEntry, -1, 0);
  // 8275 / 6.894757 = 1200.2 psi, just past the limit, so the check has to work on the converted
  // value.
  screen.selection_window().set_edit_text(-1, "8275");
  tap_enter();
  EXPECT_EQ(popup_texts().size(), 1u);
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(screen.selection_window().active_item(), Sensor::kMaximumEntry);
  // A single Back leaves the window even though the refused keypad is still open.
  screen.back();
  EXPECT_EQ(get_current_window(), 5);
}

}  // namespace
}  // namespace Gui::test
