// The level-2 pages' arrows: manual paging through every page in order,
// the liquid pages only for products in use, the down-force page by
// system, and the automatic page cycle a held arrow starts, which steps
// at its deadline over the flagged pages and stops at the next press,
// at Back or when a page is entered from elsewhere.
#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "gui/dashboard_base/level_two/level2_base_screen.h"
#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/window/screen_of_window.h"
#include "gui/window/window_manager.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Product = veltrin::config::PlanterConfig_Fertility_Product;

constexpr double kArrowX = 590;
constexpr double kUpY = 240;
constexpr double kDownY = 330;

class Level2PagingTest : public Level2ScreenFixture {
 protected:
  void SetUp() override {
    Level2ScreenFixture::SetUp();
    level2_autoscroll() = {};
  }
  void TearDown() override {
    level2_autoscroll() = {};
    Level2ScreenFixture::TearDown();
  }

  // Products of the given styles (nothing for none); `disabled_name`
  // names the second one "Disabled".
  void post_products(std::vector<Product::ControlStyle> styles, bool disabled_name = false, bool kalvorn = false) {
    PlanterConfig config;
    for (std::size_t i = 0; i < styles.size(); ++i) {
      Product* product = config.mutable_fertility()->add_product();
      product->set_control_style(styles[i]);
      if (i == 1 && disabled_name) product->set_blend_name("Disabled");
    }
    if (kalvorn) {
      config.mutable_down_force()->set_down_force_system(
          veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN);
    }
    post_planter(config);
  }
  // Flags the pages given, with a delay of `delay` seconds.
  void post_cycle(std::vector<int> pages, int delay = 5) {
    DisplayConfig display;
    display.autoscroll_delay = static_cast<int8_t>(delay);
    display.autoscroll_pages.fill(0);
    for (const int page : pages) display.autoscroll_pages[static_cast<std::size_t>(page)] = 1;
    post_display(display);
  }
  static Level2BaseScreen& current() { return screen_of_window<Level2BaseScreen>(get_current_window()); }
  // The windows that `steps` releases of one arrow show.
  static std::vector<int32_t> page_through(double arrow_y, int steps) {
    std::vector<int32_t> windows;
    for (int i = 0; i < steps; ++i) {
      tap(kArrowX, arrow_y);
      windows.push_back(get_current_window());
    }
    return windows;
  }
  // The cycle's due step, as the once-a-second update takes it.
  static void step_due() {
    level2_autoscroll().level2_autoscroll_deadline = 0;
    current().update(gui_data(), 0);
  }
};

TEST_F(Level2PagingTest, ManualPagingVisitsEveryPageInOrderWithTheLiquidPagesInUse) {
  constexpr auto kHd = Product::CONTROL_STYLE_KDOSE_HD;
  constexpr auto kOff = Product::CONTROL_STYLE_DISABLED;
  const std::vector<int32_t> kFixed = {kLevel2SingulationWindow,  kLevel2SriWindow,         kLevel2NimbrelWindow,
                                       kLevel2EconomicLossWindow, kLevel2RideQualityWindow, kLevel2PlacementWindow,
                                       kLevel2VacuumWindow};
  struct Case {
    const char* name;
    std::vector<Product::ControlStyle> styles;
    bool disabled_name;
    std::vector<int32_t> liquid;  // the pages after vacuum
    int32_t below_population;     // the up arrow from population
  };
  const Case cases[] = {
      {"no products", {}, false, {}, kLevel2VacuumWindow},
      {"both in use", {kHd, kHd}, false, {167, 168}, kLevel2KDoseMeridoxProduct2Window},
      {"second disabled", {kHd, kOff}, false, {167}, kLevel2KDoseMeridoxProduct1Window},
      {"second named Disabled", {kHd, kHd}, true, {167}, kLevel2KDoseMeridoxProduct1Window},
      {"first disabled", {kOff, kHd}, false, {168}, kLevel2KDoseMeridoxProduct2Window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_products(c.styles, c.disabled_name);
    post_cycle({});  // manual paging ignores the flags
    show<Level2BaseScreen>(kLevel2PopulationWindow);
    const std::size_t history = window_history().size();
    std::vector<int32_t> expected = kFixed;
    expected.insert(expected.end(), c.liquid.begin(), c.liquid.end());
    expected.push_back(kLevel2PopulationWindow);
    EXPECT_EQ(page_through(kDownY, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(window_history().size(), history);  // paging grows no history
    EXPECT_EQ(page_through(kUpY, 1), std::vector<int32_t>{c.below_population});
  }
}

TEST_F(Level2PagingTest, TheDownForcePageFollowsTheSystemOfTheLatestUpdate) {
  post_products({}, false, true);
  show<Level2BaseScreen>(kLevel2SriWindow);
  EXPECT_TRUE(current().kalvorn());
  EXPECT_EQ(page_through(kDownY, 2), (std::vector<int32_t>{kLevel2KalvornWindow, kLevel2EconomicLossWindow}));
  EXPECT_EQ(page_through(kUpY, 2), (std::vector<int32_t>{kLevel2KalvornWindow, kLevel2SriWindow}));
  post_products({}, false, false);
  current().update(gui_data(), 0);
  EXPECT_FALSE(current().kalvorn());
  EXPECT_EQ(page_through(kDownY, 1), std::vector<int32_t>{kLevel2NimbrelWindow});
  EXPECT_EQ(window_to_autoscroll_page(kLevel2KalvornWindow), 3);
  EXPECT_EQ(window_to_autoscroll_page(kLevel2PopulationWindow), kNoLevel2Page);
  EXPECT_EQ(window_to_autoscroll_page(kDashboardWindow), kNoLevel2Page);
}

TEST_F(Level2PagingTest, AHeldArrowCyclesTheFlaggedPagesUntilTheNextPress) {
  post_products({});
  post_cycle({1, 7}, 5);
  show<Level2BaseScreen>(kLevel2PopulationWindow);
  // The held up arrow: the repeat scrolls, the page moves at once upwards.
  press(kArrowX, kUpY);
  const int64_t before = system_clock_source().monotonic_us();
  EXPECT_EQ(current().scroll(1, 0), 0);
  const int64_t after = system_clock_source().monotonic_us();
  EXPECT_EQ(get_current_window(), kLevel2SingulationWindow);
  EXPECT_TRUE(level2_autoscroll().level2_autoscroll_active);
  // Due 4.9 s on: the update that falls on the fifth second takes it.
  EXPECT_GE(level2_autoscroll().level2_autoscroll_deadline, before + 4'900'000);
  EXPECT_LE(level2_autoscroll().level2_autoscroll_deadline, after + 4'900'000);
  // A delay below the settings' range counts as one second.
  post_cycle({1, 7}, 0);
  step_due();
  EXPECT_EQ(get_current_window(), kLevel2VacuumWindow);
  EXPECT_GE(level2_autoscroll().level2_autoscroll_deadline, after + 900'000);
  post_cycle({1, 7}, 5);
  step_due();
  EXPECT_EQ(get_current_window(), kLevel2SingulationWindow);
  release(kArrowX, kUpY);  // swallowed
  EXPECT_EQ(get_current_window(), kLevel2SingulationWindow);
  current().update(gui_data(), 0);  // not due yet
  EXPECT_EQ(get_current_window(), kLevel2SingulationWindow);
  step_due();
  EXPECT_EQ(get_current_window(), kLevel2VacuumWindow);
  step_due();  // on past the unflagged pages, round to page 1
  EXPECT_EQ(get_current_window(), kLevel2SingulationWindow);
  // The next press stops the cycle and moves one page down.
  EXPECT_EQ(page_through(kUpY, 1), std::vector<int32_t>{kLevel2PopulationWindow});
  EXPECT_FALSE(level2_autoscroll().level2_autoscroll_active);
  step_due();
  EXPECT_EQ(get_current_window(), kLevel2PopulationWindow);
}

TEST_F(Level2PagingTest, TheCycleStaysOnTheOnlyFlaggedPageAndStopsAtBackOrAnEntryFromElsewhere) {
  post_products({});
  post_cycle({2});
  show<Level2BaseScreen>(kLevel2SriWindow);
  current().scroll(-1, 0);  // held down: no other page is flagged
  EXPECT_EQ(get_current_window(), kLevel2SriWindow);
  EXPECT_EQ(level2_autoscroll().level2_autoscroll_direction, -1);
  step_due();
  EXPECT_EQ(get_current_window(), kLevel2SriWindow);
  current().scroll(1, 0);  // a running cycle ignores the repeat
  EXPECT_EQ(level2_autoscroll().level2_autoscroll_direction, -1);
  current().back();
  EXPECT_FALSE(level2_autoscroll().level2_autoscroll_active);

  show<Level2BaseScreen>(kLevel2SriWindow);
  current().scroll(1, 0);
  show_window(kDashboardWindow, 0, 0, 1, -1);
  EXPECT_TRUE(level2_autoscroll().level2_autoscroll_active);
  show<Level2BaseScreen>(kLevel2VacuumWindow);
  EXPECT_FALSE(level2_autoscroll().level2_autoscroll_active);
}

}  // namespace
}  // namespace Gui::test
