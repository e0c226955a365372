// The kDose Meridox product screens: their titles, the buttons each
// product kind shows and their values, the product setup they open, the
// zoom their Enter steps and how the rows split over the two charts.
#include "gui/dashboard_base/level_two/level2_kdose_meridox_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "gui/dashboard_base/tiles/kdose_status_rows.h"
#include "gui/shared/setup_data/kdose_status_figures.h"
#include "packets/kdose_status_record.h"
#include "support/posted_popups.h"
#include "support/recording_config_manager.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

// A module's present flag, flow stability and rate.
void kdose_test_module(KDoseProductStatus& product, int module, int present, int stability, float rate) {
  KDoseModuleStatus& entry = product.modules[static_cast<std::size_t>(module)];
  entry.present = present;
  entry.flow_stability = stability;
  entry.rate = rate;
}

TEST(KDoseFlowStabilityTest, TheRoundedMeanOfRunningModulesWithAPositiveRate) {
  // make_unique zeroes the record, so no module is present at first and the average is -1, the
  // value for nothing to average.
  auto product = std::make_unique<KDoseProductStatus>();
  EXPECT_EQ(kdose_average_flow_stability(*product), -1);
  kdose_test_module(*product, 0, 1, 90, 5);
  kdose_test_module(*product, 1, 1, 91, 5);
  kdose_test_module(*product, 2, 0, 10, 5);  // not running
  kdose_test_module(*product, 3, 1, 10, 0);  // no rate
  kdose_test_module(*product, 54, 1, 92, 1);
  // Modules 0, 1 and 54 count: (90 + 91 + 92) / 3 = 91. Index 54 shows that the loop reaches the
  // high modules.
  EXPECT_EQ(kdose_average_flow_stability(*product), 91);
  kdose_test_module(*product, 54, 1, 93, 1);
  EXPECT_EQ(kdose_average_flow_stability(*product), 91);  // 274 / 3 = 91.3
  // Setting the present flag alone brings module 2 in with its 10 %: 274 + 10 over 4 modules. Each
  // module counts the same; weighting by the rates would give about 65.
  product->modules[2].present = 1;
  EXPECT_EQ(kdose_average_flow_stability(*product), 71);  // 284 / 4 = 71
}

// The content's background as the screen paints it. The tests fill the surface with blue first, so
// finding this colour shows that the screen was drawn there and no bar or mark covers it.
constexpr Pixel kContentPixel{102, 27, 24};

class KDoseScreenTest : public Level2ScreenFixture {
 protected:
  void SetUp() override {
    WindowTileTest::SetUp();
    if (IsSkipped()) return;
    // The display settings are a global that the Enter test changes. They are put back before and
    // after each test, so every test here starts at the default zoom.
    reset_display_settings();
  }
  void TearDown() override {
    reset_display_settings();
    WindowTileTest::TearDown();
  }
  static void reset_display_settings() {
    // The settings are shared under this mutex, and the guard holds it until the assignment is
    // done.
    std::lock_guard lock(display_config_mutex);
    display_config = DisplayConfig();
  }

  // Two products of the given styles, the second named `name`, with
  // `rows` rows enabled.
  void post_products(Product::ControlStyle style, const char* name, int rows = 9) {
    PlanterConfig config;
    for (int i = 0; i < 2; ++i) {
      Product* product = config.mutable_fertility()->add_product();
      product->set_control_style(style);
      // Only the second product gets a name. An empty one is still set, and the screen then falls
      // back to the product's number.
      if (i == 1) product->set_blend_name(name);
      for (int row = 0; row < rows; ++row) product->add_row_enabled(true);
    }
    post_planter(config);
  }
  void post_flow(int rows) {
    auto record = std::make_unique<KDoseStatusRecord>();
    // All products get the same figures, so either product window can be shown afterwards.
    for (KDoseProductStatus& product : record->products) {
      product.target = 10;
      product.pump_rate = 12;
      product.average_measured = 12;
      product.pump_pressure = 30;
      for (int row = 0; row < rows; ++row) kdose_test_row(product, row, 1, 10);
    }
    post_record(GUI_DATA_IN_KDOSE_FLOW_DATA, *record);
  }

  // This function hides the fixture's template of the same name, so the call has to name the base
  // class.
  Level2KDoseMeridoxScreen& show(int32_t window) { return Level2ScreenFixture::show<Level2KDoseMeridoxScreen>(window); }
};

TEST_F(KDoseScreenTest, EachScreenShowsItsProductByNameOrNumber) {
  post_products(Product::CONTROL_STYLE_MERIDOX, "");
  EXPECT_EQ(show(kLevel2KDoseMeridoxProduct1Window).product(), 0);
  // The title counts from 1 while product() counts from 0.
  EXPECT_STREQ(show(kLevel2KDoseMeridoxProduct2Window).title_box().text(), "Product 2 Details (Meridox)");
  post_products(Product::CONTROL_STYLE_KDOSE_HD, "Starter");
  auto& screen = show(kLevel2KDoseMeridoxProduct2Window);
  EXPECT_STREQ(screen.title_box().text(), "Starter Details (kDose HD)");
  EXPECT_EQ(value_text(screen.button(1)), "Starter");
}

TEST_F(KDoseScreenTest, AMeridoxProductHidesFlowStabilityAndPressure) {
  post_flow(4);
  post_products(Product::CONTROL_STYLE_MERIDOX, "");
  auto& meridox = show(kLevel2KDoseMeridoxProduct1Window);
  EXPECT_EQ(meridox.button(0).style(), kHiddenButtonStyle);
  EXPECT_EQ(meridox.button(3).style(), kHiddenButtonStyle);
  EXPECT_EQ(value_text(meridox.button(2)), "12 gal/acre");

  post_products(Product::CONTROL_STYLE_KDOSE_HD, "");
  auto& hd = show(kLevel2KDoseMeridoxProduct1Window);
  for (int i = 0; i < Level2KDoseMeridoxScreen::kButtons; ++i) EXPECT_EQ(hd.button(i).style(), 12) << i;
  // post_flow fills in rates, pressure and rows but sets no module's stability itself, so there is
  // nothing to average and the button shows dashes.
  EXPECT_EQ(value_text(hd.button(0)), "--%");
  EXPECT_EQ(value_text(hd.button(3)), "30 psi");
  post_units(1);
  hd.update(gui_data(), 0);
  // 12 gal/acre is 112.2 liters/hectare and 30 psi is 206.8 kPa, both rounded to whole numbers.
  // The same screen is updated, not opened again.
  EXPECT_EQ(value_text(hd.button(2)), "112 liters/hectare");
  EXPECT_EQ(value_text(hd.button(3)), "207 kPa");
}

TEST_F(KDoseScreenTest, ProductSetupOpensTheSetupOfTheProductsKind) {
  post_products(Product::CONTROL_STYLE_MERIDOX, "");
  show(kLevel2KDoseMeridoxProduct2Window);
  // Four buttons of 135 share the strip, so this hits the second one. The window entry carries the
  // product's index, 1 here and 0 for the first product.
  tap(1 + 135 + 60, 51 + 326 + 45);
  EXPECT_EQ(opened(), (WindowEntry{kMeridoxProductSetupWindow, 1, 0, -1}));
  post_products(Product::CONTROL_STYLE_KDOSE_HD, "");
  show(kLevel2KDoseMeridoxProduct1Window);
  tap(1 + 135 + 60, 51 + 326 + 45);
  EXPECT_EQ(opened(), (WindowEntry{kKDoseHdProductSetupWindow, 0, 0, -1}));
  // The flow button opens nothing.
  show(kLevel2KDoseMeridoxProduct1Window);
  tap(1 + 270 + 60, 51 + 326 + 45);
  EXPECT_EQ(get_current_window(), kLevel2KDoseMeridoxProduct1Window);
}

TEST_F(KDoseScreenTest, EnterStepsTheChartZoom) {
  auto& screen = show(kLevel2KDoseMeridoxProduct1Window);
  EXPECT_STREQ(screen.enter_box().text(), "Change\nZoom\nLevel");
  std::vector<int> zooms;
  for (int i = 0; i < 5; ++i) {
    tap(590, 140);  // Enter
    // The lock is taken after the tap and released at the end of each pass, so the tap, which
    // changes the same settings, never runs while the test holds the mutex.
    std::lock_guard lock(display_config_mutex);
    zooms.push_back(display_config.kdose_meridox_chart_zoom_level);
  }
  // The levels run 1, 3, 10, 30 and wrap round. The default is 1, so the first tap gives 3 and the
  // fourth is back at 1.
  EXPECT_EQ(zooms, (std::vector<int>{3, 10, 30, 1, 3}));
}

TEST_F(KDoseScreenTest, NineRowsSplitIntoFiveAndFourSlots) {
  post_products(Product::CONTROL_STYLE_MERIDOX, "");
  post_flow(9);
  auto& screen = show(kLevel2KDoseMeridoxProduct1Window);
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  // An odd count puts the extra row in the upper chart. Each chart divides its own 460 px, giving
  // 92 for five rows and 115 for four, so the slot widths differ. The rectangles stay indexed by
  // row across both charts.
  EXPECT_EQ(screen.row_rects()[0], (Rect{61, 92, 92, 115}));
  EXPECT_EQ(screen.row_rects()[4], (Rect{61 + 4 * 92, 92, 92, 115}));
  EXPECT_EQ(screen.row_rects()[5], (Rect{61, 228, 115, 115}));
  EXPECT_EQ(screen.row_rects()[8], (Rect{61 + 3 * 115, 228, 115, 115}));
  EXPECT_TRUE(screen.row_rects()[9].empty());
  // At its target a row's bar reaches the middle of the chart.
  EXPECT_EQ(at(61 + 46, 92 + 100), kGreenPixel);
  // The bar rises from y 207 by about half of 115 px, to about y 150. The probe above hits it at
  // 192, and this one at 132 must miss it.
  EXPECT_NE(at(61 + 46, 92 + 40), kGreenPixel);
}

TEST_F(KDoseScreenTest, AProductBeyondTheListIsSwitchedOffByOneChangeWithoutAPopup) {
  PlanterConfig config;
  // The configuration lists one product only, so the second product's window has no entry to show.
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
  ScopedConfigManager manager(config);
  post_planter(config);
  take_gui_inbox();
  show(kLevel2KDoseMeridoxProduct1Window);  // listed: nothing to change
  // Taking the queue also empties it, so the count below belongs to the second window alone.
  EXPECT_TRUE(manager->take_queued().empty());
  show(kLevel2KDoseMeridoxProduct2Window);
  const std::vector<PlanterConfig> changes = manager->take_queued();
  ASSERT_EQ(changes.size(), 1u);
  ASSERT_EQ(changes[0].fertility().product_size(), 2);
  // A protobuf getter returns a default for an unset field. has_enabled() shows that the false was
  // really written and not just read as a default.
  EXPECT_TRUE(changes[0].fertility().product(1).has_enabled());
  EXPECT_FALSE(changes[0].fertility().product(1).enabled());
  EXPECT_TRUE(manager->take_reported().empty());
  EXPECT_TRUE(take_posted_popups().empty());
}

TEST_F(KDoseScreenTest, AProductSwitchedOffThatTheManagerRefusesShowsItsSentence) {
  PlanterConfig config;
  config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE_HD);
  ScopedConfigManager manager(config);
  manager->refuse_commits("Refused by the configuration manager.");
  post_planter(config);
  take_gui_inbox();
  show(kLevel2KDoseMeridoxProduct2Window);
  // The change is still queued once when it is refused. What differs from the test above is the
  // popup, which carries the manager's own sentence.
  EXPECT_EQ(manager->take_queued().size(), 1u);
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Refused by the configuration manager.");
}

TEST_F(KDoseScreenTest, ValuesBeyondTheScaleGetATriangleAndTheirValue) {
  // A Meridox target of 10 with the flow alert of 90 %: the scale runs 8 to 12.
  post_products(Product::CONTROL_STYLE_MERIDOX, "", 3);
  auto record = std::make_unique<KDoseStatusRecord>();
  KDoseProductStatus& product = record->products[0];
  // The alert at 90 % allows a deviation of 1 from the target of 10, and the scale reaches twice
  // that to either side. So 20 lies above it and 3 below.
  product.target = 10;
  kdose_test_row(product, 0, 1, 10);
  kdose_test_row(product, 1, 1, 20);  // above
  kdose_test_row(product, 2, 6, 3);   // below, red
  post_record(GUI_DATA_IN_KDOSE_FLOW_DATA, *record);
  auto& screen = show(kLevel2KDoseMeridoxProduct1Window);
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  // Chart {61, 92, 460, 115} in 8 slots of 57; bars 34 wide, triangles 17 high.
  const int above = 61 + 57 + 11;
  // The 34 px bar is centred in its slot, (57 - 34) / 2 = 11 from the edge, and the added 17 is
  // the middle of the bar.
  EXPECT_EQ(at(above + 17, 92 + 12), (Pixel{128, 128, 128}));         // grey triangle
  EXPECT_EQ(at(above + 1, 92 + 17 + 2 + 2), (Pixel{255, 255, 255}));  // white box
  EXPECT_EQ(at(above + 17, 92 + 80), kGreenPixel);                    // a full bar
  // A value below the scale gets its triangle at the lower edge, y 207, and no bar at all.
  const int below = 61 + 2 * 57 + 11;
  EXPECT_EQ(at(below + 17, 207 - 3), (Pixel{255, 255, 255}));  // white triangle
  EXPECT_EQ(at(below + 17, 207 - 40), kContentPixel);          // no bar
  // The in-range row: a bar to the middle and no mark.
  EXPECT_EQ(at(61 + 11 + 17, 92 + 12), kContentPixel);
}

TEST_F(KDoseScreenTest, AnEmptyScaleMarksNothing) {
  // kDose: low = high = 0, bars of zero height and no marks.
  post_products(Product::CONTROL_STYLE_KDOSE, "", 3);
  // The rows still carry 10 against a scale that ends at 0. The range has to be checked first, or
  // each row would be marked as above the scale.
  post_flow(3);
  auto& screen = show(kLevel2KDoseMeridoxProduct1Window);
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  // The three heights are where a triangle above, a half-height bar and a triangle below would
  // show. Such a bar would reach up to about y 150 and cover the probe at 152.
  for (const int y : {92 + 12, 92 + 60, 207 - 3}) EXPECT_EQ(at(61 + 11 + 17, y), kContentPixel) << y;
}

}  // namespace
}  // namespace Gui::test
