// The kDose setup hub (window 183) on the real main window: its product
// buttons laid out by the products in use, their labels, nicknames on the
// product colour and the Meridox target line, the title by the system, and
// where a button, up and down lead.
#include "gui/liquid/setup/kdose_setup_screen.h"

#include <gtest/gtest.h>

#include "gui/liquid/kdose_screen_fixture.h"

namespace Gui::test {
namespace {

constexpr int kKDoseHubWindow = 183;

// Each test posts a planter, opens the hub and reads its buttons, title or the window it leads to.
// Where a test has several cases, the planter or the hub is set up again for each, so no case
// depends on where the last one ended.
class KDoseSetupScreenTest : public KDoseSetupFixture {
 protected:
  // Both parameters are -1 because the hub belongs to no single product.
  KDoseSetupScreen& hub() { return shown<KDoseSetupScreen>(kKDoseHubWindow, -1, -1); }
};

TEST_F(KDoseSetupScreenTest, TheButtonsFollowTheProductsInUse) {
  struct Case {
    const char* what;
    std::vector<KDoseTestProduct::ControlStyle> styles;
    const char* second_name;
    bool multiple;
    std::vector<Rect> rects;
  };
  // A single button is centred over the space the pair would fill. The pair meets edge to edge: 1
  // + 269 = 270.
  const Rect one{136, 51, 269, 107};
  const Rect left{1, 51, 269, 107};
  const Rect right{270, 51, 269, 107};
  // The layout is not a plain count of products in use. A disabled first product keeps its button
  // when the second is in use, a second product named "Disabled" loses its button despite its
  // style, and the display setting for several products gives two buttons with no product at all.
  const Case cases[] = {
      {"no product", {}, "", false, {one}},
      {"one in use", {KDoseTestProduct::CONTROL_STYLE_KDOSE_HD}, "", false, {one}},
      {"two in use", {KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_MERIDOX}, "", false,
       {left, right}},
      {"only the second in use", {KDoseTestProduct::CONTROL_STYLE_DISABLED, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD},
       "", false, {left, right}},
      {"the second named Disabled", {KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD},
       "Disabled", false, {one}},
      {"several products asked for", {}, "", true, {left, right}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KDoseConfig config;
    for (KDoseTestProduct::ControlStyle style : c.styles) config.mutable_fertility()->add_product()->set_control_style(style);
    // The name is set only when a second product was added, since mutable_product(1) needs an
    // existing entry.
    if (c.styles.size() > 1) config.mutable_fertility()->mutable_product(1)->set_blend_name(c.second_name);
    post_planter(config);
    post_display(false, c.multiple);
    KDoseSetupScreen& screen = hub();
    // The count is asserted before the loop, so a wrong layout ends the test instead of comparing
    // the wrong buttons.
    ASSERT_EQ(screen.product_button_count(), static_cast<int>(c.rects.size()));
    for (std::size_t i = 0; i < c.rects.size(); ++i) EXPECT_EQ(screen.button(static_cast<int>(i)).rect(), c.rects[i]);
    if (c.rects.size() == 1) {
      EXPECT_EQ(screen.button(1).style(), kHiddenButtonStyle);
    }
  }
}

TEST_F(KDoseSetupScreenTest, WithoutProductsOneKDoseHDButtonShowsUnderTheFertilityTitle) {
  post_planter(KDoseConfig());
  KDoseSetupScreen& screen = hub();
  EXPECT_EQ(text_in(screen.title_box()), "Fertility Setup");
  EXPECT_EQ(text_in(screen.button(0).label_box()), "Product 1 Setup ( kDose HD )");
  EXPECT_EQ(text_in(screen.button(0).value_box()), "");
  EXPECT_EQ(text_in(screen.button(0).units_box()), "0.0 gal/acre");
  // The button's label says kDose HD as a default, but that does not make the system kDose HD:
  // calibrations stay unavailable, and Up has nowhere to lead.
  EXPECT_FALSE(screen.calibrations_available());
  // Not kDose HD: up shows the arrow and stays.
  tap_up();
  EXPECT_EQ(get_current_window(), kKDoseHubWindow);
  // The button opens the product setup of product 0, which creates it.
  tap(200, 100);
  EXPECT_EQ(get_current_window(), 186);
  const std::vector<KDoseConfig> changes = committed();
  ASSERT_FALSE(changes.empty());
  ASSERT_EQ(changes[0].fertility().product_size(), 1);
  // The new product starts out disabled, so opening its setup does not by itself put it in use.
  EXPECT_FALSE(changes[0].fertility().product(0).enabled());
}

TEST_F(KDoseSetupScreenTest, TheTitleNamesTheFirstStyleFoundInItsOrder) {
  struct Case {
    KDoseFertility::FertilitySystem system;
    std::vector<KDoseTestProduct::ControlStyle> styles;
    const char* title;
    bool calibrations;
  };
  // The title follows a fixed order of styles, not the order of the products: kDose HD wins
  // although Meridox is listed first, and a kDose product wins over a Meridox system. Either the
  // system or a product can supply the style. Calibrations are available in the two cases titled
  // kDose HD.
  const Case cases[] = {
      {KDoseFertility::FERTILITY_SYSTEM_KDOSE_HD, {}, "kDose HD Setup", true},
      {KDoseFertility::FERTILITY_SYSTEM_NONE, {KDoseTestProduct::CONTROL_STYLE_MERIDOX}, "Meridox Setup", false},
      {KDoseFertility::FERTILITY_SYSTEM_NONE,
       {KDoseTestProduct::CONTROL_STYLE_MERIDOX, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD}, "kDose HD Setup", true},
      {KDoseFertility::FERTILITY_SYSTEM_MERIDOX, {KDoseTestProduct::CONTROL_STYLE_KDOSE}, "kDose Setup", false},
      {KDoseFertility::FERTILITY_SYSTEM_NONE, {KDoseTestProduct::CONTROL_STYLE_DISABLED}, "Fertility Setup", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The planter starts without products, so the system and styles of the case are the only ones
    // the title can come from.
    KDoseConfig config = kdose_planter({});
    config.mutable_fertility()->set_fertility_system(c.system);
    for (KDoseTestProduct::ControlStyle style : c.styles) config.mutable_fertility()->add_product()->set_control_style(style);
    post_planter(config);
    KDoseSetupScreen& screen = hub();
    EXPECT_EQ(text_in(screen.title_box()), c.title);
    EXPECT_EQ(screen.calibrations_available(), c.calibrations);
  }
}

TEST_F(KDoseSetupScreenTest, AMeridoxProductShowsItsTargetOrAutomatic) {
  struct Case {
    float target;
    bool metric;
    const char* line;
  };
  // Zero and negative targets both read as automatic, and the metric setting does not change that
  // text. A positive target is converted: 12.5 x 9.354 = 116.9 liters per hectare.
  const Case cases[] = {{0.0f, false, "Auto row by row"},
                        {-1.0f, true, "Auto row by row"},
                        {12.5f, false, "12.5 gal/acre"},
                        {12.5f, true, "116.9 liters/hectare"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_MERIDOX});
    config.mutable_fertility()->mutable_product(0)->set_blend_name("Starter");
    auto* crop = config.add_crop();
    crop->set_active(true);
    crop->add_product()->set_meridox_target_or_auto(c.target);
    post_planter(config);
    post_display(c.metric, false);
    KDoseSetupScreen& screen = hub();
    EXPECT_EQ(text_in(screen.button(0).label_box()), "Product 1 Setup ( Meridox )");
    EXPECT_EQ(text_in(screen.button(0).value_box()), "Starter");
    EXPECT_EQ(text_in(screen.button(0).units_box()), c.line);
  }
}

TEST_F(KDoseSetupScreenTest, EachNicknameLiesOnItsProductColour) {
  KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_KDOSE_HD});
  config.mutable_fertility()->mutable_product(0)->set_blend_name("Nitrogen");
  config.mutable_fertility()->mutable_product(1)->set_blend_name("Starter");
  post_planter(config);
  KDoseSetupScreen& screen = hub();
  // The surface is filled with blue first, so an area that draw() leaves unpainted cannot pass for
  // one of the expected colours.
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  const Rect first = screen.button(0).value_box().rect();
  const Rect second = screen.button(1).value_box().rect();
  // The first product's nickname lies on magenta and the second's on cyan, sampled just inside the
  // corner of each box. The line below the nickname keeps a white background.
  EXPECT_EQ(surface_.at(first.x + 2, first.y + 2), (Pixel{255, 0, 255}));
  EXPECT_EQ(surface_.at(second.x + 2, second.y + 2), (Pixel{0, 255, 255}));
  const Rect third = screen.button(0).units_box().rect();
  EXPECT_EQ(surface_.at(third.x + 2, third.y + 2), kWhitePixel);
  EXPECT_EQ(text_in(screen.button(1).units_box()), "0.0 gal/acre");
}

TEST_F(KDoseSetupScreenTest, ButtonsUpAndDownLeadToTheirScreens) {
  struct Case {
    const char* what;
    std::function<void()> act;
    int window;
    int param1;
    int param3;
  };
  // The two styles make the two buttons lead to different windows: kDose HD opens 186 and Meridox
  // 189. The kDose HD product is also what lets Up reach window 197 here.
  KDoseConfig config = kdose_planter({KDoseTestProduct::CONTROL_STYLE_KDOSE_HD, KDoseTestProduct::CONTROL_STYLE_MERIDOX});
  post_planter(config);
  // The taps at x 100 and 400 fall in the left and right button. Each product button passes its
  // product's index in param1, while the arrows pass -1.
  const Case cases[] = {
      {"the first product", [] { tap(100, 100); }, 186, 0, -1},
      {"the Meridox product", [] { tap(400, 100); }, 189, 1, -1},
      {"up", [] { tap_up(); }, 197, -1, -1},
      {"down", [] { tap_down(); }, 184, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hub();
    c.act();
    EXPECT_EQ(get_current_window(), c.window);
    EXPECT_EQ(box_int("param1"), c.param1);
    EXPECT_EQ(box_int("param3"), c.param3);
    // Unlike a change of control style on the Meridox setup screen, leaving the hub keeps it in
    // the history, so one step back returns to it.
    EXPECT_EQ(show_previous_window(1), 1);
    EXPECT_EQ(get_current_window(), kKDoseHubWindow);
  }
}

}  // namespace
}  // namespace Gui::test
