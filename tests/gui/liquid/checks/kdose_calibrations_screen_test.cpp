// The kDose calibrations hub (window 197) on the real main window: a
// column per product in use (two at most) headed by its name or number,
// the pump calibration cell of a kDose HD product coloured by its status,
// and the cell opening window 148 with the product in param3.
#include "gui/liquid/checks/kdose_calibrations_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"

namespace Gui::test {
namespace {

// Posts planter configurations with two or three products, shows the calibrations hub and reads
// its columns back. A product's place in the list fixes its buttons: product i has its heading at
// button i and its pump calibration cell at 4 + i. Status texts are read from the widgets, the
// status colours from a drawn image, and taps at screen coordinates show which cells react. The
// configuration has to be posted before the hub is shown.
constexpr int kCalibrationsWindowOfTest = 197;

class KDoseCalibrationsTest : public KDoseSetupFixture {
 protected:
  KDoseCalibrationsScreen& hub() { return shown<KDoseCalibrationsScreen>(kCalibrationsWindowOfTest, -1, -1); }
  void draw_hub(KDoseCalibrationsScreen& screen) { screen.draw(surface_.cr()); }
  // Reads the fixture's surface and not the widget, so draw_hub() has to come first. The sample
  // lies near the left edge at half height, clear of the text.
  Pixel value_fill(KDoseCalibrationsScreen& screen, int button) {
    const Rect& r = screen.button(button).value_box().rect();
    return surface_.at(r.x + 3, r.y + r.h / 2);
  }
};

TEST_F(KDoseCalibrationsTest, EachProductInUseHeadsAColumnAndKDoseHdShowsItsPumpCalibration) {
  // The third product is a kDose HD as well, so its missing cell can only come from the limit of
  // two columns and not from its control style.
  KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_MERIDOX,
                                      KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  config.mutable_fertility()->mutable_product(0)->set_blend_name("Starter");
  config.mutable_fertility()->mutable_product(1)->set_blend_name("Sulfur");
  config.mutable_fertility()->mutable_product(2)->set_blend_name("Third");
  post_planter(config);
  KDoseCalibrationsScreen& screen = hub();
  EXPECT_EQ(text_in(screen.title_box()), "kDose Calibrations");
  EXPECT_EQ(text_in(screen.button(0).label_box()), "Starter");
  EXPECT_EQ(text_in(screen.button(1).label_box()), "Sulfur");
  EXPECT_EQ(text_in(screen.button(2).label_box()), "") << "two columns at most";
  EXPECT_EQ(text_in(screen.button(4).label_box()), "Pump\nCalibration");
  EXPECT_EQ(text_in(screen.button(4).value_box()), "Uncalibrated");
  EXPECT_TRUE(screen.button(4).is_valid());
  EXPECT_FALSE(screen.button(5).is_valid()) << "a Meridox product has no pump calibration";
  EXPECT_FALSE(screen.button(6).is_valid());
  draw_hub(screen);
  EXPECT_EQ(value_fill(screen, 4), kYellowPixel);
}

TEST_F(KDoseCalibrationsTest, AnUnnamedProductHeadsItsColumnByItsNumber) {
  // The second product is left without a blend name. Its index is 1, and the heading counts from
  // one: "Product 2".
  KDoseConfig config =
      kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  config.mutable_fertility()->mutable_product(0)->set_blend_name("Starter");
  post_planter(config);
  KDoseCalibrationsScreen& screen = hub();
  EXPECT_EQ(text_in(screen.button(0).label_box()), "Starter");
  EXPECT_EQ(text_in(screen.button(1).label_box()), "Product 2");
}

TEST_F(KDoseCalibrationsTest, ACustomCalibrationIsGreenADisabledProductBlankAndTheCellOpensItsCalibration) {
  KDoseConfig config =
      kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  // The blend name alone takes the first product out of use here: both products come from the same
  // helper with the same control style. Its column stays empty, and the second product keeps the
  // second column instead of moving up.
  config.mutable_fertility()->mutable_product(0)->set_blend_name("Disabled");
  config.mutable_fertility()->mutable_product(1)->set_blend_name("Starter");
  config.mutable_fertility()->mutable_product(1)->set_pump_cal_status(veltrin::config::PlanterConfig::CAL_STATUS_CUSTOM);
  post_planter(config);
  KDoseCalibrationsScreen& screen = hub();
  EXPECT_EQ(text_in(screen.button(0).label_box()), "");
  EXPECT_FALSE(screen.button(4).is_valid());
  EXPECT_EQ(text_in(screen.button(5).value_box()), "Custom");
  draw_hub(screen);
  EXPECT_EQ(value_fill(screen, 5), kGreenPixel);
  // A point in the first column, over the cell of the disabled product. The tap has to leave the
  // hub open.
  tap(1 + 4, 51 + 46 + 40);
  EXPECT_EQ(get_current_window(), kCalibrationsWindowOfTest) << "the disabled product's cell";
  tap(1 + 135 + 60, 51 + 46 + 30);
  EXPECT_EQ(get_current_window(), 148);
  // param3 is the product's index counted from zero, so the second product arrives as 1.
  EXPECT_EQ(box_int("param3"), 1);
}

}  // namespace
}  // namespace Gui::test
