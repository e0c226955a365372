// One section: its boxes and buttons built from descriptor tables (rows
// whose index differs from their position skipped), placed at its origin
// and cut to its edges, moved without losing their colours, drawn buttons
// first, and presses routed to the first button that holds the point.
#include "gui/sections/core/section.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"
#include "section_fixtures.h"

namespace Gui {
namespace {

using section_test::RecordingSection;
using test::ImageSurface;
using test::kRed;

constexpr RgbColor kBlue{0, 0, 1};

const std::array<TextBoxDescriptor, 3> kBoxes{{
    {0, "Rows", {10, 10, 50, 20}, 0, 16, 12, 3, 1, kRed, kBlack, {}},
    {1, "Brand", {150, 80, 100, 40}, 0, 16, 12, 3, 1, kBoxGrey, kBlack, {}},
    {7, "Skipped", {60, 40, 30, 30}, 0, 16, 12, 3, 1, kBlue, kBlack, {}},
}};

const std::array<SettingButtonDescriptor, 4> kButtons{{
    {0, 13, {0, 0, 50, 50}, "", "", 0, {}, -1, -1, 0, nullptr, 0},
    {1, 10, {0, 0, 100, 40}, "Rows", "", 1, {}, -1, -1, 0, nullptr, 0},
    {9, 10, {0, 0, 200, 100}, "", "", 0, {}, -1, -1, 0, nullptr, 0},
    {3, 10, {100, 50, 100, 50}, "Rate", "", 1, {}, -1, -1, 0, nullptr, 0},
}};

TEST(SectionTest, BoxesSitAtTheOriginAndAreCutToTheSectionsEdges) {
  Section section(200, 100, kBoxes);
  std::span<TextBox> boxes = section.text_boxes();
  ASSERT_EQ(boxes.size(), 3u);
  // Before the first placement: at (0, 0), cut to the asked size.
  EXPECT_EQ(boxes[0].rect(), (Rect{10, 10, 50, 20}));
  EXPECT_EQ(boxes[1].rect(), (Rect{150, 80, 50, 20}));
  EXPECT_STREQ(boxes[0].text(), "Rows");

  section.set_position(nullptr, {4, 54, 200, 100});
  EXPECT_EQ(section.rect(), (Rect{4, 54, 200, 100}));
  EXPECT_EQ(boxes[0].rect(), (Rect{14, 64, 50, 20}));
  EXPECT_EQ(boxes[1].rect(), (Rect{154, 134, 50, 20}));
  // The skipped row was never set up.
  EXPECT_EQ(boxes[2].rect(), Rect{});
  EXPECT_EQ(boxes[2].text(), nullptr);
}

TEST(SectionTest, MovingKeepsTheColoursTheSectionGave) {
  RecordingSection section(200, 100);
  section.set_setting_buttons(kButtons);
  section.set_position(nullptr, {4, 54, 200, 100});
  SettingButton& rate = section.buttons()[3];
  EXPECT_EQ(rate.rect(), (Rect{104, 104, 100, 50}));
  rate.value_box().set_colors(kRed, kBlack);

  section.set_position(nullptr, {4, 254, 200, 100});
  EXPECT_EQ(rate.rect(), (Rect{104, 304, 100, 50}));
  EXPECT_EQ(rate.value_box().bg(), kRed);
  EXPECT_EQ(rate.value_box().rect().y, rate.rect().y + 50);
}

TEST(SectionTest, APressGoesToTheFirstPressableButtonHoldingIt) {
  RecordingSection section(200, 100);
  section.set_setting_buttons(kButtons);
  section.set_position(nullptr, {4, 54, 200, 100});
  struct Case {
    int32_t x;
    int32_t y;
    std::vector<int32_t> pressed;
  };
  const Case cases[] = {
      {10, 10, {1}},    // button 0 is hidden (style 13)
      {100, 40, {1}},   // button 1's right and bottom edges
      {150, 20, {}},    // only the skipped row lies here
      {100, 50, {3}},   // button 3's top-left corner
      {200, 100, {3}},  // and its bottom-right one
      {201, 100, {}},
  };
  for (const Case& c : cases) {
    section.pressed.clear();
    section.press(c.x, c.y);
    EXPECT_EQ(section.pressed, c.pressed) << c.x << ", " << c.y;
  }

  // A button hidden later is not pressed either.
  section.buttons()[1].set_style(nullptr, kHiddenButtonStyle, 0);
  section.pressed.clear();
  section.press(10, 10);
  EXPECT_TRUE(section.pressed.empty());
}

TEST(SectionTest, DrawsButtonsThenBoxesAndNothingOfSkippedRows) {
  RecordingSection section(200, 100);
  section.set_text_boxes(kBoxes);
  section.set_setting_buttons(kButtons);
  section.set_position(nullptr, {4, 54, 200, 100});
  ImageSurface image;
  image.fill(kWhite);
  section.draw(image.cr());
  // Box 0 lies on button 1 and is drawn over it.
  EXPECT_EQ(image.at(4 + 11, 54 + 12), test::kRedPixel);
  // Button 1 is drawn (not the white background) where no box lies.
  EXPECT_NE(image.at(4 + 80, 54 + 20), (test::Pixel{255, 255, 255}));
  // The skipped rows: neither the blue box nor the wide button.
  EXPECT_EQ(image.count_changed({4 + 60, 54 + 42, 26, 8}, image.raw(0, 0), true), 0);
  EXPECT_EQ(image.at(4 + 150, 54 + 20), (test::Pixel{255, 255, 255}));
}

}  // namespace
}  // namespace Gui
