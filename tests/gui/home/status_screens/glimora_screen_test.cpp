// The seed sensor count screen (window 85) shown through the window
// manager: the two counts from the model with their units, the request for
// the counts on every update, the reset by "Reset\nCounts" (none while a
// popup is shown), and the panels it paints.
#include "gui/home/status_screens/glimora_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gui/dashboard_base/level_two/level2_screen_fixture.h"
#include "gui/shared/service/test_stand_seed_sensor_counts.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"

namespace Gui::test {
namespace {

constexpr int kGlimoraWindow = 85;
constexpr Pixel kGlimoraContentGreen{9, 100, 33};
constexpr Pixel kGlimoraStatusGreen{0, 255, 0};
constexpr Pixel kGlimoraBoxGrey{224, 224, 224};
// The up cell, "Reset\nCounts".
constexpr Point kGlimoraResetCell{590, 240};

class GlimoraScreenTest : public Level2ScreenFixture {
 protected:
  void SetUp() override {
    Level2ScreenFixture::SetUp();
    if (IsSkipped()) return;
    set_seed_sensor_count_publisher([this](bool reset) { requests_.push_back(reset); });
  }
  void TearDown() override {
    set_seed_sensor_count_publisher({});
    Level2ScreenFixture::TearDown();
  }

  GlimoraScreen& open() {
    show_window(kDashboardWindow, 0, 0, 1, -1);
    GlimoraScreen& screen = show<GlimoraScreen>(kGlimoraWindow);
    requests_.clear();
    return screen;
  }
  // The counts as the seed-count service posts them, taken in by a tick.
  void post_counts(int32_t glimora, int32_t tallivo) {
    post_block(GUI_DATA_IN_SEED_SENSOR_COUNTS, GuiSeedSensorCounts{glimora, tallivo});
    model().tick();
  }
  static std::string shown(TextBox& box) { return text_of(box) + "|" + suffix_of(box); }

  std::vector<bool> requests_;
};

TEST_F(GlimoraScreenTest, ItShowsBothCountsAndAsksForThemAgain) {
  GlimoraScreen& screen = open();
  EXPECT_STREQ(screen.title_box().text(), "Glimora");
  EXPECT_STREQ(screen.enter_box().text(), "Enter");
  EXPECT_EQ(text_of(screen.title_box_of(GlimoraScreen::kGlimoraBox)), "Glimora\nSensor");
  EXPECT_EQ(text_of(screen.title_box_of(GlimoraScreen::kTallivoBox)), "Tallivo\nSensor");
  post_counts(1234, 1250);
  EXPECT_EQ(shown(screen.count_box(GlimoraScreen::kGlimoraBox)), "1234\n| seeds");
  EXPECT_EQ(shown(screen.count_box(GlimoraScreen::kTallivoBox)), "1250\n| seeds");
  EXPECT_EQ(requests_, std::vector<bool>{false});
  // Metric units show the same seeds.
  post_units(1);
  post_counts(3, 0);
  EXPECT_EQ(shown(screen.count_box(GlimoraScreen::kGlimoraBox)), "3\n| seeds");
  EXPECT_EQ(shown(screen.count_box(GlimoraScreen::kTallivoBox)), "0\n| seeds");
}

TEST_F(GlimoraScreenTest, ResetCountsAsksForZeroedCountsUnlessAPopupIsShown) {
  open();
  tap(kGlimoraResetCell.x, kGlimoraResetCell.y);
  EXPECT_EQ(requests_, std::vector<bool>{true});
  requests_.clear();
  Popup popup;
  show_popup(popup);
  tap(kGlimoraResetCell.x, kGlimoraResetCell.y);
  EXPECT_EQ(std::count(requests_.begin(), requests_.end(), true), 0);
  hide_popup(popup);
  EXPECT_EQ(get_current_window(), kGlimoraWindow);
}

TEST_F(GlimoraScreenTest, WithoutAServiceNothingIsAskedAndTheCountsStay) {
  set_seed_sensor_count_publisher({});
  GlimoraScreen& screen = open();
  post_counts(7, 8);
  tap(kGlimoraResetCell.x, kGlimoraResetCell.y);
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(text_of(screen.count_box(GlimoraScreen::kGlimoraBox)), "7\n");
}

TEST_F(GlimoraScreenTest, ItPaintsTwoGreenPanelsWithTheirFramedCounts) {
  GlimoraScreen& screen = open();
  post_counts(5, 6);
  surface_.fill(kBlue);
  screen.draw(surface_.cr());
  const struct {
    int x;
    int y;
    Pixel pixel;
  } points[] = {
      {30, 100, kGlimoraContentGreen},     // the content panel
      {60, 350, kGlimoraStatusGreen},    // inside the Glimora panel, below its box
      {480, 350, kGlimoraStatusGreen},   // inside the Tallivo panel
      {268, 250, kGlimoraContentGreen},    // between the panels
      {51, 250, kBlackPixel},     // the Glimora panel's outline
      {485, 250, kBlackPixel},    // the Tallivo panel's outline
      {78, 340, kGlimoraBoxGrey},   // box 0 at (73, 245, 170, 104)
      {298, 340, kGlimoraBoxGrey},  // box 1 at (293, 245, 170, 104)
      {73, 300, kBlackPixel},     // box 0's border
      {20, 10, Pixel{102, 27, 24}},  // the frame's title bar
  };
  for (const auto& p : points) EXPECT_EQ(at(p.x, p.y), p.pixel) << p.x << ", " << p.y;
  EXPECT_EQ(screen.count_box(GlimoraScreen::kGlimoraBox).rect(), (Rect{73, 245, 170, 104}));
  EXPECT_EQ(screen.count_box(GlimoraScreen::kTallivoBox).rect(), (Rect{293, 245, 170, 104}));
}

}  // namespace
}  // namespace Gui::test
