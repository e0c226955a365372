// The dashboard view screen (window 71) shown through the window manager:
// its buttons and boxes, the panel, lines and pictures it paints, the
// highlights of the view, chart and auto-scroll buttons, the strip tile
// each chart chooses, the dashboard switches before the layout screens,
// the sidedress message and the down-force and kDose labels.
#include "gui/dashboard/layout/config_dash_view_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include "config/display/display_config.h"
#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "support/posted_popups.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;
using veltrin::config::PlanterConfig_Fertility_Product;

constexpr int kDashViewWindow = 71;
// The corner of the content area. Tables below give rects relative to it, while the screen's
// buttons, the taps and the painted pixels use screen coordinates, so a button listed at 10, 7 is
// found at 11, 58.
constexpr Point kDashViewOrigin{1, 51};
constexpr Pixel kPanelGreen{9, 100, 33};
constexpr Pixel kDashViewGreyPixel{128, 128, 128};

class DashViewScreenTest : public Level2ScreenFixture {
 protected:
  void SetUp() override {
    Level2ScreenFixture::SetUp();
    // The base fixture may skip the test. A skip in its SetUp returns only from that function, so
    // this one has to check before it posts any data.
    if (IsSkipped()) return;
    use_display(display_);
  }
  void TearDown() override {
    {
      // The stored settings are global and a tap can change them, so they go back to their
      // defaults for the next test. The inner block frees the mutex before the base fixture is
      // taken down.
      std::lock_guard lock(display_config_mutex);
      display_config = DisplayConfig();
    }
    Level2ScreenFixture::TearDown();
  }

  // The display settings as the configuration manager holds and publishes them.
  void use_display(const DisplayConfig& display) {
    {
      // The buttons change the stored settings, while the screen shows the posted ones, so both
      // must start out equal. The lock covers only the assignment and is released before the post.
      std::lock_guard lock(display_config_mutex);
      display_config = display;
    }
    post_display(display);
  }
  // Returns a copy made under the lock, so tests can compare it without holding the mutex.
  static DisplayConfig stored_display() {
    std::lock_guard lock(display_config_mutex);
    return display_config;
  }

  // The dashboard is shown first so that it is the window before this one; Enter and Back are
  // expected to lead there.
  ConfigDashViewScreen& open() {
    show_window(kDashboardWindow, 0, 0, 1, -1);
    return show<ConfigDashViewScreen>(kDashViewWindow);
  }
  static void tap_button(ConfigDashViewScreen& screen, int index) {
    // Five pixels inside the corner is within even the smallest button. The rect is that of the
    // button whether it is hidden or not, so a tap on a hidden one can be tried too.
    const Rect& rect = screen.button(index).rect();
    tap(rect.x + 5, rect.y + 5);
  }
  // The label colour of a button as its label box paints it.
  static Pixel label_colour(ConfigDashViewScreen& screen, int index) {
    return pixel_of(screen.button(index).label_box().fg());
  }
  static std::string label(ConfigDashViewScreen& screen, int index) {
    return text_of(screen.button(index).label_box());
  }
  // Reading takes the popups away, so each call returns only those posted since the last one.
  static std::vector<std::string> popup_texts() {
    std::vector<std::string> texts;
    for (const Popup& popup : take_posted_popups()) texts.push_back(popup.message);
    return texts;
  }

  // Tests change this copy and pass it to use_display; a screen that is already open sees nothing
  // until then.
  DisplayConfig display_;
};

TEST_F(DashViewScreenTest, TheButtonsAndBoxesStandAtTheirPlacesInTheContentArea) {
  ConfigDashViewScreen& screen = open();
  EXPECT_STREQ(screen.title_box().text(), "Dashboard View");
  struct ButtonRow {
    Rect rect;
    int style;
    const char* label;
  };
  // In index order: the two view buttons, the three configure buttons, the charts from 5 on, and
  // auto scroll last at 19. From 5 on they form a grid of five columns, 105 pixels apart, in rows
  // 56 apart. Style 11 is a visible button and 13 a hidden one.
  const ButtonRow buttons[kDashViewButtonCount] = {
      {{10, 7, 170, 94}, 11, ""},
      {{10, 110, 170, 94}, 11, ""},
      {{378, 16, 154, 82}, 11, ""},
      {{378, 114, 154, 82}, 11, ""},
      {{208, 114, 154, 82}, 11, ""},
      {{8, 260, 98, 48}, 11, "Population"},
      {{113, 260, 98, 48}, 11, "Singulation"},
      {{218, 260, 98, 48}, 11, "Down\nForce"},
      {{323, 260, 98, 48}, 11, "Economic\nLoss"},
      {{428, 260, 98, 48}, 11, "Good\nRide"},
      {{8, 316, 98, 48}, 11, "Good\nSpacing"},
      {{113, 316, 98, 48}, 11, "Vacuum"},
      {{218, 316, 98, 48}, 11, "Live\nSeeds"},
      {{323, 316, 98, 48}, 11, "Nimbrel"},
      {{428, 316, 98, 48}, 11, "SRI"},
      {{8, 372, 98, 48}, 13, "kDose\nproduct 1"},
      {{113, 372, 98, 48}, 13, "kDose\nproduct 2"},
      {{218, 372, 98, 48}, 13, ""},
      {{323, 372, 98, 48}, 13, ""},
      {{428, 372, 98, 48}, 11, "Auto\nScroll"},
  };
  for (int i = 0; i < kDashViewButtonCount; ++i) {
    SCOPED_TRACE(i);
    const ButtonRow& row = buttons[i];
    const Rect rect{row.rect.x + kDashViewOrigin.x, row.rect.y + kDashViewOrigin.y, row.rect.w, row.rect.h};
    EXPECT_EQ(screen.button(i).rect(), rect);
    // Without kDose products the product buttons are hidden.
    EXPECT_EQ(screen.button(i).style(), row.style);
    EXPECT_EQ(label(screen, i), row.label);
    // The buttons carry no target window or item of their own, although taps on them do change the
    // window.
    EXPECT_EQ(screen.button(i).target().window, -1);
    EXPECT_EQ(screen.button(i).target().item, -1);
  }
  struct BoxRow {
    Rect rect;
    const char* text;
  };
  const BoxRow boxes[kDashViewTextBoxCount] = {
      {{8, 68, 170, 30}, "Classic Dash View"},
      {{8, 171, 170, 30}, "Full Map View"},
      {{208, 34, 154, 46}, "Configure"},
      {{432, 16, 96, 82}, "Configure\nDashboard\nButtons"},
      {{432, 114, 96, 82}, "Configure\nClassic\nDashboard"},
      {{262, 114, 96, 82}, "Configure\nFull Map"},
      {{0, 218, 540, 40}, "Dashboard Minichart"},
  };
  for (int i = 0; i < kDashViewTextBoxCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(screen.text_box(i).rect(),
              (Rect{boxes[i].rect.x + 1, boxes[i].rect.y + 51, boxes[i].rect.w, boxes[i].rect.h}));
    EXPECT_EQ(text_of(screen.text_box(i)), boxes[i].text);
  }
}

TEST_F(DashViewScreenTest, ItPaintsThePanelTheTwoWhiteLinesAndTheViewPictures) {
  // The pictures are read from the working folder's "images".
  TempDir dir;
  // The link gives the temporary folder an "images" entry, and the working folder must change
  // before the screen is opened and drawn, or the relative picture paths would lead elsewhere.
  ASSERT_EQ(symlink(ORV_RUNTIME_IMAGES, dir.file("images").c_str()), 0);
  // Declared after the folder and therefore destroyed before it, so the folder is not removed
  // while this object still refers to it.
  ScopedWorkingDir cwd(dir.path());
  ConfigDashViewScreen& screen = open();
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  EXPECT_EQ(at(190, 60), kPanelGreen);
  // The horizontal line is white at y 264 and 265 and has ended by 267. The vertical one is probed
  // at x 196 from 100 down to 262 and has ended by x 199.
  EXPECT_EQ(at(300, 264), kWhitePixel);
  EXPECT_EQ(at(300, 265), kWhitePixel);
  EXPECT_EQ(at(300, 267), kPanelGreen);
  EXPECT_EQ(at(530, 265), kWhitePixel);
  EXPECT_EQ(at(196, 100), kWhitePixel);
  EXPECT_EQ(at(196, 262), kWhitePixel);
  EXPECT_EQ(at(199, 100), kPanelGreen);
  // Below the horizontal line the vertical one does not go on.
  EXPECT_EQ(at(196, 267), kPanelGreen);
  // The pictures: black with green miniature tiles; the small copies scaled.
  const Pixel tile_green{26, 191, 26};
  // Each point is a picture's corner plus an offset: the corner itself is black, and a few pixels
  // further in lies a miniature tile.
  const struct {
    int x;
    int y;
    Pixel pixel;
  } pictures[] = {
      {62, 67, kBlackPixel},          {62 + 8, 67 + 8, tile_green},    {62, 170, kBlackPixel},
      {62 + 55, 170 + 8, tile_green}, {400, 82, kBlackPixel},          {400 + 6, 82 + 6, tile_green},
      {390 + 6, 186 + 6, tile_green}, {220 + 45, 186 + 6, tile_green},
  };
  // Scaling and blending may shift a colour slightly, so these pixels are compared with a
  // tolerance, unlike the lines and the panel.
  for (const auto& p : pictures) EXPECT_TRUE(near(at(p.x, p.y), p.pixel)) << p.x << ", " << p.y << ": " << at(p.x, p.y);
  // Nothing of the small copies lies outside their 50 x 39.
  EXPECT_EQ(at(390 + 25, 186 + 41), (Pixel{20, 20, 20}));
  // The frame is painted over all of it.
  EXPECT_EQ(at(20, 10), (Pixel{102, 27, 24}));
}

TEST_F(DashViewScreenTest, EachChartButtonPutsItsChartInTheStripAndReturnsToTheRunScreen) {
  const struct {
    int button;
    int32_t tile;
  } cases[] = {{5, 63},  {6, 64},  {7, 68},  {8, 71},  {9, 65},  {10, 67},
               {11, 70}, {12, 72}, {13, 62}, {14, 66}, {15, 73}, {16, 74}};
  PlanterConfig planter;
  // Two kDose products are needed because buttons 15 and 16 are hidden without them and would take
  // no tap.
  for (int i = 0; i < 2; ++i) {
    planter.mutable_fertility()->add_product()->set_control_style(PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE);
  }
  post_planter(planter);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // The two functions undo each other but count differently: the first takes a chart index from
    // 0, the second returns a button index. Button 15 is chart 10 and gives tile 73, and tile 73
    // gives back 15.
    EXPECT_EQ(dash_view_button_tile(c.button - kFirstChartButton), c.tile);
    EXPECT_EQ(dash_view_tile_button(c.tile), c.button);
    // The screen is opened again for each case, because every chart tap leaves it for the
    // dashboard.
    ConfigDashViewScreen& screen = open();
    tap_button(screen, c.button);
    EXPECT_EQ(get_current_window(), kDashboardWindow);
    EXPECT_EQ(bottom_strip_state().user_strip_tile, c.tile);
  }
  // A tile that no chart button stands for, and the invalid -1, fall back to the first chart
  // button instead of an index outside the table.
  for (const int32_t other : {61, 69, 75, 85, -1}) EXPECT_EQ(dash_view_tile_button(other), kFirstChartButton);
}

TEST_F(DashViewScreenTest, AChartChosenWhileAutoScrollIsOnTurnsItOffAndIsYellowNextTime) {
  // The setting counts the other way round: 0 means auto scroll is on and 1 that it is off.
  display_.dashboard_autoscroll_mode = 0;
  use_display(display_);
  ConfigDashViewScreen& screen = open();
  // While auto scroll is on no chart is highlighted, since the strip does not stay on one of them.
  for (int i = kFirstChartButton; i <= kLastChartButton; ++i) EXPECT_EQ(label_colour(screen, i), kWhitePixel) << i;
  EXPECT_EQ(label_colour(screen, kAutoScrollButton), kYellowPixel);
  tap_button(screen, 14);  // SRI
  EXPECT_EQ(stored_display().dashboard_autoscroll_mode, 1);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
  EXPECT_EQ(model().view(), 66);
  // The tap changed only the stored settings. Posting them here does the configuration manager's
  // part, without which the screen would go on showing auto scroll as on.
  use_display(stored_display());
  open();
  for (int i = kFirstChartButton; i <= kLastChartButton; ++i) {
    // `screen` still refers to the object from the first open: the window manager shows the same
    // screen again, so the reference stays usable.
    EXPECT_EQ(label_colour(screen, i), i == 14 ? kYellowPixel : kWhitePixel) << i;
  }
  EXPECT_EQ(label_colour(screen, kAutoScrollButton), kWhitePixel);
  // The yellow label is what is painted.
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  // Counts only pixels of pure yellow. Smoothed letter edges are left out, so the chosen button
  // need only pass 20, while a button not chosen must have none.
  const auto yellow_in = [&](int index) {
    const Rect& r = screen.button(index).rect();
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) count += at(x, y) == kYellowPixel ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(yellow_in(14), 20);
  EXPECT_EQ(yellow_in(5), 0);
  // Auto scroll back on.
  tap_button(screen, kAutoScrollButton);
  EXPECT_EQ(stored_display().dashboard_autoscroll_mode, 0);
  EXPECT_EQ(get_current_window(), kDashboardWindow);
}

TEST_F(DashViewScreenTest, AStripWithoutAChartButtonHighlightsPopulation) {
  ConfigDashViewScreen& screen = open();
  for (const int32_t strip : {69, 76, 85}) {
    SCOPED_TRACE(strip);
    // The strip is set in the model directly, because no button on this screen could choose these
    // tiles. An ordinary update must then move the highlight.
    model().set_window(-1, strip);
    screen.update(gui_data(), 0);
    for (int i = kFirstChartButton; i <= kLastChartButton; ++i) {
      EXPECT_EQ(label_colour(screen, i), i == kFirstChartButton ? kYellowPixel : kWhitePixel) << i;
    }
  }
}

TEST_F(DashViewScreenTest, TheViewButtonsTellTheClassicFromTheMapViews) {
  const struct {
    int8_t layout;
    Pixel classic;
    Pixel full_map;
  } cases[] = {{3, kYellowPixel, kWhitePixel},
               {7, kYellowPixel, kWhitePixel},
               {8, kWhitePixel, kYellowPixel},
               {9, kWhitePixel, kYellowPixel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    display_.dashboard_layout = c.layout;
    use_display(display_);
    ConfigDashViewScreen& screen = open();
    EXPECT_EQ(label_colour(screen, kClassicViewButton), c.classic);
    EXPECT_EQ(label_colour(screen, kFullMapViewButton), c.full_map);
  }
}

TEST_F(DashViewScreenTest, TheViewAndConfigureButtonsSwitchTheRunScreenFirstWhereNeeded) {
  const struct {
    int8_t layout;
    int button;
    int32_t window;
    int8_t layout_after;
  } cases[] = {
      {8, kClassicViewButton, kDashboardWindow, 5}, {3, kFullMapViewButton, kDashboardWindow, 8},
      {8, kConfigureButtonsButton, 72, 5},          {8, kConfigureClassicButton, 73, 5},
      {9, kConfigureButtonsButton, 72, 9},          {9, kConfigureClassicButton, 73, 9},
      {3, kConfigureClassicButton, 73, 3},          {3, kConfigureFullMapButton, 74, 8},
      {9, kConfigureFullMapButton, 74, 8},          {8, kConfigureFullMapButton, 74, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(c.layout) << " button " << c.button);
    display_.dashboard_layout = c.layout;
    // The layout to return to from the full map. It differs from the starting layouts 3, 8 and 9,
    // so a 5 afterwards can only come from here.
    display_.dashboard_layout_without_map = 5;
    use_display(display_);
    ConfigDashViewScreen& screen = open();
    tap_button(screen, c.button);
    EXPECT_EQ(get_current_window(), c.window);
    EXPECT_EQ(stored_display().dashboard_layout, c.layout_after);
  }
}

TEST_F(DashViewScreenTest, InSidedressModeTheChartsAndAutoScrollOnlyShowTheMessage) {
  post_system_mode(2);
  ConfigDashViewScreen& screen = open();
  // Grey does not mean hidden: these buttons still take a tap, and answer it with the message.
  for (int i = kFirstChartButton; i <= kLastChartButton; ++i) EXPECT_EQ(label_colour(screen, i), kDashViewGreyPixel) << i;
  EXPECT_EQ(label_colour(screen, kAutoScrollButton), kDashViewGreyPixel);
  const int32_t strip = bottom_strip_state().user_strip_tile;
  // Throws away popups posted while the screen was opening, so the lists compared below hold only
  // what each tap caused.
  take_posted_popups();
  for (const int index : {6, 14, kAutoScrollButton}) {
    SCOPED_TRACE(index);
    tap_button(screen, index);
    EXPECT_EQ(popup_texts(),
              (std::vector<std::string>{"In Sidedress Mode, the LN Liquid DUV is required at all times."}));
    EXPECT_EQ(get_current_window(), kDashViewWindow);
  }
  // The message comes instead of the action: neither the operator's strip nor the auto-scroll
  // setting may have changed after the three taps.
  EXPECT_EQ(bottom_strip_state().user_strip_tile, strip);
  EXPECT_EQ(stored_display().dashboard_autoscroll_mode, display_.dashboard_autoscroll_mode);
  // The configure and view buttons still work.
  tap_button(screen, kConfigureClassicButton);
  EXPECT_EQ(get_current_window(), 73);
}

TEST_F(DashViewScreenTest, ButtonThirteenNamesTheDownForceSystemAndTheKDoseButtonsTheirProducts) {
  struct ProductCase {
    const char* blend;
    PlanterConfig_Fertility_Product::ControlStyle style;
  };
  const auto kdose = PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE;
  const auto disabled = PlanterConfig_Fertility_Product::CONTROL_STYLE_DISABLED;
  // A product is named by its blend, or by its number from 1 if the blend is empty, so a second
  // product without one reads "Product 2". Each button keeps its own product: with the first
  // disabled, button 15 is hidden and "Zinc" stays on 16. Any style but disabled shows the button,
  // Meridox as well as kDose.
  const struct {
    bool kalvorn;
    std::vector<ProductCase> products;
    int style_15;
    const char* label_15;
    int style_16;
    const char* label_16;
  } cases[] = {
      {true, {{"Starter", kdose}, {"", kdose}}, 11, "Starter", 11, "Product 2"},
      {false, {{"", kdose}}, 11, "Product 1", 13, nullptr},
      {false,
       {{"Starter", disabled}, {"Zinc", PlanterConfig_Fertility_Product::CONTROL_STYLE_MERIDOX}},
       13,
       nullptr,
       11,
       "Zinc"},
      {false, {}, 13, nullptr, 13, nullptr},
  };
  for (const auto& c : cases) {
    // The cases have 2, 1, 2 and 0 products, so the trace gives the number of products rather than
    // the case number.
    SCOPED_TRACE(c.products.size());
    PlanterConfig planter;
    planter.mutable_down_force()->set_down_force_system(c.kalvorn ? PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN
                                                                  : PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_OTHER);
    for (const ProductCase& p : c.products) {
      auto* product = planter.mutable_fertility()->add_product();
      product->set_blend_name(p.blend);
      product->set_control_style(p.style);
    }
    post_planter(planter);
    ConfigDashViewScreen& screen = open();
    EXPECT_EQ(label(screen, kNimbrelChartButton), c.kalvorn ? "Kalvorn" : "Nimbrel");
    EXPECT_EQ(screen.button(kKDoseChartButton1).style(), c.style_15);
    EXPECT_EQ(screen.button(kKDoseChartButton2).style(), c.style_16);
    // A null label marks a hidden button whose text is not checked; a string must not be compared
    // with a null pointer.
    if (c.label_15 != nullptr) {
      EXPECT_EQ(label(screen, kKDoseChartButton1), c.label_15);
    }
    if (c.label_16 != nullptr) {
      EXPECT_EQ(label(screen, kKDoseChartButton2), c.label_16);
    }
    // A hidden button is not painted and takes no touch.
    if (c.style_16 == kHiddenButtonStyle) {
      surface_.fill(kBlue);
      screen.draw(surface_.cr());
      const Rect& r = screen.button(kKDoseChartButton2).rect();
      // Panel green just inside the button's corner shows that neither its face nor its border was
      // painted.
      EXPECT_EQ(at(r.x + 5, r.y + 5), kPanelGreen);
      tap_button(screen, kKDoseChartButton2);
      EXPECT_EQ(get_current_window(), kDashViewWindow);
    }
  }
}

TEST_F(DashViewScreenTest, EnterAndBackReturnToTheWindowBefore) {
  for (const bool enter : {true, false}) {
    // Opened anew in each round, since either tap leaves the screen. Both taps lie to the right of
    // the content area's buttons, which end at x 533.
    open();
    if (enter) {
      tap(590, 140);
    } else {
      tap(590, 430);
    }
    EXPECT_EQ(get_current_window(), kDashboardWindow) << enter;
  }
}

}  // namespace
}  // namespace Gui::test
