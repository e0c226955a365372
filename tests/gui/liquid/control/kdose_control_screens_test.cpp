// The kDose HD and Meridox control screens (windows 194 and 195) on the
// real main window: their panels laid out in order over the content area
// and drawn into a 640x480 image, the product named by the first show
// parameter (the first when a second is not configured), and a tap that
// switches the kDose HD screen's second panel.
#include "gui/liquid/control/kdose_meridox_control_screen.h"
#include "gui/liquid/control/kdose_hd_control_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "gui/config_screen/config_screen_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/sections/row_control/kdose_control_producers.h"
#include "gui/sections/row_control_fixture.h"
#include "gui/window/screen_of_window.h"
#include "packets/gui_live_records.h"
#include "packets/kdose_status_record.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

// Posts a planter, a flow status and tank levels, lets the GUI data take them with a tick, and
// then opens a control screen through shown_screen(). The screen's producer hands out its panels
// and the product they show; the tests compare those panels, their rectangles and single pixels of
// the drawn image. Taps are checked through the commands they post, which are emptied after the
// setup so that a test finds its own.
constexpr int kHDWindow = 194;
constexpr int kMeridoxWindow = 195;

// Gives each product its own numbers so that a test can tell them apart: product 0 has a tank of
// 200 gallons and a rate of 4.0, product 1 has 300 and 5.0. With 0 products the fertility system
// is still set.
PlanterConfig liquid_planter(int products, Product::ControlStyle style) {
  PlanterConfig config = swath_planter(8, 4, 2);
  config.mutable_fertility()->set_fertility_system(veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_KDOSE_HD);
  for (int p = 0; p < products; ++p) {
    auto* product = config.mutable_fertility()->add_product();
    product->set_control_style(style);
    product->set_tank_volume(200.0f + 100.0f * static_cast<float>(p));
    product->add_liquid_rate(4.0f + static_cast<float>(p));
  }
  return config;
}

class KDoseControlScreensTest : public ConfigScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    // A skip in the base SetUp does not end this function, so nothing may be posted after it.
    if (IsSkipped()) return;
    post_planter(liquid_planter(1, Product::CONTROL_STYLE_KDOSE_HD));
    // Value-initialized, so the fields not set below are zero.
    KDoseStatusRecord status{};
    for (auto& product : status.products) {
      product.running_modules = 2;
      product.configured = 1;
      product.pump_pressure = 30.0f;
      product.section_count = 4;
    }
    post_block(GUI_DATA_IN_KDOSE_FLOW_DATA, status);
    GuiTankLevelsRecord levels{};
    // With the tanks of liquid_planter(), product 0 is half full (100 of 200) and product 1 full
    // (300 of 300). The two levels also show which product a panel displays.
    levels.remaining_gallons = {100.0, 300.0};
    post_block(GUI_DATA_IN_TANK_LEVELS, levels);
    // The posted blocks are taken in by this tick, so it has to follow both of them.
    gui_data()->tick();
    take_posted_commands();
  }
  void TearDown() override {
    take_posted_commands();
    // As a member, the manager would outlive TearDown; it is released here, before the base
    // fixture goes.
    manager_.reset();
    ConfigScreenTest::TearDown();
  }
  void post_planter(const PlanterConfig& config) {
    // The old manager is gone before the next one is built, so the two do not exist at the same
    // time.
    manager_.reset();
    manager_.emplace(config);
    ThreadComm::ConfigData data;
    // The packet gets its own shared copy of the config, so the caller's object may go out of
    // scope. It has the same content the manager was given, which keeps the two in step.
    data.config = veltrin::config::ConfigRef(std::make_shared<PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    gui_data()->tick();
  }
  template <class Screen>
  static Screen& shown_screen(int window, int product) {
    // Leaving for window 5 first makes the next line a fresh entry, also when a loop shows the
    // same window again with another product.
    show_window(5, 0, 0, 1, -1);
    show_window(window, product, 0, 1, -1);
    return screen_of_window<Screen>(window);
  }
  // The offsets count from the top left corner of the rectangle, with one more pixel down: (20,
  // 20) taps at r.x + 20, r.y + 21.
  static void tap_in(const Rect& r, int dx, int dy) { tap(r.x + dx, r.y + dy + 1); }

  std::optional<ScopedConfigManager> manager_;
  ImageSurface surface_;
};

TEST_F(KDoseControlScreensTest, TheKDoseHDScreenShowsRateTankSwathAndClutchesInPlace) {
  auto& screen = shown_screen<KDoseHDControlScreen>(kHDWindow, 0);
  ASSERT_EQ(get_current_window(), kHDWindow);
  KDoseHDControlSectionsProducer& producer = screen.producer();
  // Compares addresses, so the visible sections have to be the producer's own panels in exactly
  // this order.
  const std::vector<Section*> expected = {&producer.rate(), &producer.tank(), &producer.swath(), &producer.clutches()};
  EXPECT_EQ(screen.sections().visible(), expected);
  // The columns are 170, 200 and 170 wide and start at x 1, 171 and 371. Rate and swath end at 51
  // + 230 = 281, where the clutches start; the clutches and the tank both end at 380.
  EXPECT_EQ(producer.rate().rect(), (Rect{1, 51, 170, 230}));
  EXPECT_EQ(producer.tank().rect(), (Rect{171, 51, 200, 329}));
  EXPECT_EQ(producer.swath().rect(), (Rect{371, 51, 170, 230}));
  EXPECT_EQ(producer.clutches().rect(), (Rect{1, 281, 540, 99}));
  screen.draw(surface_.cr());
  // The tank gauge: half full (100 of 200 gallons), green on black.
  const int gauge_x = 171 + 10;
  // This gives 369. Green is expected from y 368 up to 264, which is 105 rows, and black at 263,
  // so the two checks pin the height of the fill to the pixel.
  const int bottom = 51 + 105 + 215 - 2;
  EXPECT_EQ(surface_.at(gauge_x + 3, bottom - 1), kGreenPixel);
  EXPECT_EQ(surface_.at(gauge_x + 3, bottom - 105), kGreenPixel);
  EXPECT_EQ(surface_.at(gauge_x + 3, bottom - 106), kBlackPixel);
}

TEST_F(KDoseControlScreensTest, ATapOnTheViewButtonPutsTheSetPointsInTheSecondPlace) {
  auto& screen = shown_screen<KDoseHDControlScreen>(kHDWindow, 0);
  KDoseHDControlSectionsProducer& producer = screen.producer();
  tap_in(producer.swath().buttons()[KDoseHDControlSwathSection::kViewButton].rect(), 40, 40);
  // The swapped panel is read after this update, which follows the tap.
  screen.update(gui_data(), 0);
  EXPECT_EQ(producer.second_panel(), &producer.set_points());
  // The set points take over the exact place the tank had.
  EXPECT_EQ(producer.set_points().rect(), (Rect{171, 51, 200, 329}));
  screen.draw(surface_.cr());
  const Rect& first = producer.set_points().buttons()[KDoseHDControlSetPointsSection::kFirstSetPoint].rect();
  EXPECT_EQ(text_in(producer.set_points().buttons()[KDoseHDControlSetPointsSection::kFirstSetPoint].value_box()),
            "4.0");
  EXPECT_EQ(surface_.at(first.x + 7, first.y + 5), (Pixel{224, 224, 224}));
  // A tap on the first set point sends its rate.
  tap_in(first, 20, 20);
  // Taking the commands empties their queue, so they are kept for all the checks below. The
  // expected 4.0 is the first rate that liquid_planter() gives product 0.
  const PostedCommands commands = take_posted_commands();
  ASSERT_EQ(commands.rate.size(), 1u);
  ASSERT_EQ(commands.rate[0].section_size(), 1);
  EXPECT_DOUBLE_EQ(commands.rate[0].section(0).new_manual_rate(), 4.0);
}

TEST_F(KDoseControlScreensTest, TheMeridoxScreenShowsRateTankAndPressureInPlace) {
  auto& screen = shown_screen<KDoseMeridoxControlScreen>(kMeridoxWindow, 0);
  KDoseMeridoxControlSectionsProducer& producer = screen.producer();
  const std::vector<Section*> expected = {&producer.rate(), &producer.tank(), &producer.pressure()};
  EXPECT_EQ(screen.sections().visible(), expected);
  // Without clutches below them, all three panels use the full height of 329.
  EXPECT_EQ(producer.rate().rect(), (Rect{1, 51, 170, 329}));
  EXPECT_EQ(producer.tank().rect(), (Rect{171, 51, 200, 329}));
  EXPECT_EQ(producer.pressure().rect(), (Rect{371, 51, 170, 329}));
  EXPECT_EQ(text_in(producer.pressure().text_boxes()[KDoseMeridoxPanel::kValueBox]), "30.0");
  screen.draw(surface_.cr());
  // Checks the point (402, 167) just for not being blue, so it does not fix the colour that is
  // drawn there.
  EXPECT_NE(surface_.at(371 + 29 + 2, 51 + 114 + 2), pixel_of(kBlue));
}

// An index past the end shows the last configured product: 5 asked of 2 gives 1. With no product
// at all the index is 0 and the level reads "0.0", although the posted record still holds 100 for
// product 0.
TEST_F(KDoseControlScreensTest, TheShownProductIsClampedToTheConfiguredOnes) {
  struct Case {
    int products;
    int asked;
    int shown;
    const char* level;
  };
  const Case cases[] = {{1, 1, 0, "100.0"}, {2, 1, 1, "300.0"}, {2, 5, 1, "300.0"}, {0, 1, 0, "0.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.products << " products, asked " << c.asked);
    // Only the planter changes from case to case; the tank levels posted by SetUp stay in use.
    post_planter(liquid_planter(c.products, Product::CONTROL_STYLE_KDOSE_HD));
    auto& hd = shown_screen<KDoseHDControlScreen>(kHDWindow, c.asked);
    EXPECT_EQ(hd.producer().product(), c.shown);
    // Each panel keeps its own product index, so the panels are checked one by one besides the
    // producer.
    EXPECT_EQ(hd.producer().rate().product(), c.shown);
    EXPECT_EQ(hd.producer().set_points().product(), c.shown);
    EXPECT_EQ(hd.producer().swath().product(), c.shown);
    EXPECT_EQ(hd.producer().tank().product(), c.shown);
    EXPECT_EQ(text_in(hd.producer().tank().buttons()[KDoseControlTankSection::kLevelButton].value_box()), c.level);
    // Opened with the same planter, whose products are set to the kDose HD style, so the clamping
    // is seen to depend on the number of products alone.
    auto& meridox = shown_screen<KDoseMeridoxControlScreen>(kMeridoxWindow, c.asked);
    EXPECT_EQ(meridox.producer().product(), c.shown);
    EXPECT_EQ(meridox.producer().rate().product(), c.shown);
    EXPECT_EQ(meridox.producer().pressure().product(), c.shown);
    EXPECT_EQ(meridox.producer().tank().product(), c.shown);
  }
}

}  // namespace
}  // namespace Gui::test
