// The weather control module screen (window 86) shown through the window
// manager: its three level cells, the picture read from "./images/WCM.png"
// on the first show and kept, the panel alone without the picture, and the
// touches that go back.
#include "gui/home/status_screens/weather_control_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

constexpr int kWeatherWindow = 86;
constexpr Pixel kWeatherContentGreen{9, 100, 33};
constexpr Pixel kWeatherPictureRed{200, 0, 0};
constexpr Pixel kWeatherBackground{0, 0, 255};

class WeatherControlScreenTest : public Level2ScreenFixture {
 protected:
  WeatherControlScreen& open() {
    show_window(kDashboardWindow, 0, 0, 1, -1);
    return show<WeatherControlScreen>(kWeatherWindow);
  }
  // A 100 x 50 red picture as the module's.
  void write_picture() {
    ASSERT_EQ(mkdir(dir_.file("images").c_str(), 0755), 0);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 50);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 200 / 255.0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(picture, dir_.file("images/WCM.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(picture);
  }

  TempDir dir_;
};

TEST_F(WeatherControlScreenTest, ThePictureIsReadOnTheFirstShowAndKept) {
  write_picture();
  WeatherControlScreen* screen = nullptr;
  {
    ScopedWorkingDir cwd(dir_.path());
    screen = &open();
  }
  EXPECT_STREQ(screen->title_box().text(), "Weather Control Module");
  EXPECT_STREQ(screen->enter_box().text(), "Severe");
  ASSERT_TRUE(screen->holds_picture());
  surface_.fill(kBlue);
  screen->draw(surface_.cr());
  EXPECT_EQ(at(5, 5), kWeatherPictureRed);
  EXPECT_EQ(at(104, 54), kWeatherPictureRed);
  EXPECT_EQ(at(106, 100), kWeatherContentGreen);
  EXPECT_EQ(at(300, 300), kWeatherContentGreen);
  // Nothing else: no frame over the picture or beside the panel.
  EXPECT_EQ(at(600, 240), kWeatherBackground);
  // Shown again from elsewhere, where there is no picture, it keeps it.
  open();
  EXPECT_TRUE(screen->holds_picture());
}

TEST_F(WeatherControlScreenTest, WithoutThePictureOnlyThePanelIsPainted) {
  ScopedWorkingDir cwd(dir_.path());
  WeatherControlScreen& screen = open();
  EXPECT_FALSE(screen.holds_picture());
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  EXPECT_EQ(at(5, 5), kWeatherBackground);
  EXPECT_EQ(at(300, 300), kWeatherContentGreen);
}

TEST_F(WeatherControlScreenTest, TheShippedPictureShowsTheLevelsWhereTheirCellsAre) {
  ASSERT_EQ(symlink(ORV_RUNTIME_IMAGES, dir_.file("images").c_str()), 0);
  ScopedWorkingDir cwd(dir_.path());
  WeatherControlScreen& screen = open();
  ASSERT_TRUE(screen.holds_picture());
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  const struct {
    Point point;
    Pixel pixel;
  } levels[] = {{{550, 105}, {230, 26, 26}}, {{550, 201}, {255, 217, 0}}, {{550, 297}, {26, 204, 26}}};
  for (const auto& level : levels) {
    EXPECT_TRUE(near(at(level.point.x, level.point.y), level.pixel)) << level.point.x << ", " << level.point.y;
  }
}

TEST_F(WeatherControlScreenTest, AnyReleaseAndTheDownArrowGoBackTheUpArrowDoesNothing) {
  const struct {
    Point touch;
    bool back;
  } cases[] = {
      {{300, 300}, true},  // anywhere on the picture
      {{20, 460}, true},
      {{590, 336}, true},   // down: "Light"
      {{590, 240}, false},  // up: "Medium"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.touch.x << ", " << c.touch.y);
    open();
    tap(c.touch.x, c.touch.y);
    EXPECT_EQ(get_current_window(), c.back ? kDashboardWindow : kWeatherWindow);
  }
}

}  // namespace
}  // namespace Gui::test
