// The bevelled buttons by their pixels, the palette, and text boxes
// coloured or hidden like a button style.
#include "gui/widgets/button_painting.h"

#include <gtest/gtest.h>

#include <memory>

#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "support/test_display.h"
#include "widget_test_support.h"

namespace Gui {
namespace {

using test::ImageSurface;
using test::near;
using test::Pixel;
using test::pixel_of;

using test::kBlue;
using test::kGreenPixel;
using test::kRedPixel;
using test::kYellowPixel;
// Paints buttons on a blue surface and samples single pixels along the middle lines, where the
// bevels and the inner square change colour. Blue left in place means that nothing was painted
// there. Whole-surface byte comparisons cover the cases where no pixel may differ. The later tests
// leave painting aside: they compare palette entries, then apply a button style to a text box and
// check its colours, its visibility and the redraw area it queues.
constexpr Pixel kOuterFrame{231, 231, 231};
constexpr Pixel kDarkGreyFace{20, 20, 20};
constexpr Pixel kDarkGreyDeepLeft{72, 72, 68};
constexpr Rect kButton{100, 100, 80, 60};
// The row at y 130, halfway down the button, keeps the samples clear of the top and bottom bevels.
constexpr int kMiddle = kButton.y + kButton.h / 2;

// A surface filled blue with one button drawn on it.
std::unique_ptr<ImageSurface> button_surface(int style, int blink) {
  auto surface = std::make_unique<ImageSurface>();
  surface->fill(kBlue);
  draw_button(surface->cr(), kButton, style, blink);
  return surface;
}

TEST(ButtonPaintingTest, AllStylesButOneHaveALightOuterFrame) {
  struct Case {
    int style;
    bool framed;
  };
  const Case cases[] = {{0, true}, {1, false}, {4, true}, {8, true}};
  for (const Case& c : cases) {
    const auto surface = button_surface(c.style, 0);
    // The sample at x 99 lies one pixel outside the button's rectangle, where the frame is drawn.
    // A style without a frame leaves the blue there.
    EXPECT_EQ(surface->at(kButton.x - 1, kMiddle), c.framed ? kOuterFrame : pixel_of(kBlue)) << c.style;
  }
}

TEST(ButtonPaintingTest, BlinkingStylesAlternateTheirFaceAroundAGreenSquare) {
  struct Case {
    int style;
    int blink;
    Pixel face;
    Pixel centre;
  };
  // Styles 3 and 5 change their face with the blink flag while the centre stays green. Styles 4, 6
  // and 7 have the same colour in both places, so no square shows.
  const Case cases[] = {
      {0, 0, kGreenPixel, kGreenPixel},   {3, 0, kGreenPixel, kGreenPixel},   {3, 1, kYellowPixel, kGreenPixel},
      {4, 0, kYellowPixel, kYellowPixel}, {4, 1, kYellowPixel, kYellowPixel}, {5, 0, kGreenPixel, kGreenPixel},
      {5, 1, kRedPixel, kGreenPixel},     {6, 1, kRedPixel, kRedPixel},       {7, 0, kRedPixel, kRedPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " blink " << c.blink);
    const auto surface = button_surface(c.style, c.blink);
    // The square is inset by 5 pixels and 11 narrower than the button.
    EXPECT_EQ(surface->at(kButton.x + 4, kMiddle), c.face);
    // With the button at x 100 and 80 wide, the square is 69 wide and covers x 105 to 173. The
    // samples at 104 and 174 therefore still belong to the face.
    EXPECT_EQ(surface->at(kButton.x + 5, kMiddle), c.centre);
    EXPECT_EQ(surface->at(kButton.x + kButton.w - 7, kMiddle), c.centre);
    EXPECT_EQ(surface->at(kButton.x + kButton.w - 6, kMiddle), c.face);
    // The same inset is checked from the top: y 104 is face and y 105 is square.
    EXPECT_EQ(surface->at(kButton.x + kButton.w / 2, kButton.y + 4), c.face);
    EXPECT_EQ(surface->at(kButton.x + kButton.w / 2, kButton.y + 5), c.centre);
  }
}

TEST(ButtonPaintingTest, TheDeepBevelFillsItsFaceInsetByThree) {
  const auto deep = button_surface(11, 0);
  // The deep bevel still covers x 102 and the face runs from 103 to 176. The plain bevel of style
  // 8 is one pixel thinner, so its face already shows at 102.
  EXPECT_EQ(deep->at(kButton.x + 2, kMiddle), kDarkGreyDeepLeft);
  EXPECT_EQ(deep->at(kButton.x + 3, kMiddle), kDarkGreyFace);
  EXPECT_EQ(deep->at(kButton.x + kButton.w - 4, kMiddle), kDarkGreyFace);
  EXPECT_EQ(deep->at(kButton.x - 1, kMiddle), pixel_of(kBlue)) << "no outer frame";
  const auto plain = button_surface(8, 0);
  EXPECT_EQ(plain->at(kButton.x + 2, kMiddle), kDarkGreyFace);
  EXPECT_EQ(plain->at(kButton.x - 1, kMiddle), kOuterFrame);
}

TEST(ButtonPaintingTest, UnknownStylesAndBlinkFlagsPaintNothing) {
  ImageSurface blank;
  blank.fill(kBlue);
  struct Case {
    int style;
    int blink;
  };
  // The last two cases pair a blinking style with a flag other than 0 or 1, which has to paint
  // nothing instead of falling back to one of the two faces.
  const Case cases[] = {{2, 0}, {12, 0}, {13, 0}, {14, 1}, {-1, 0}, {3, 2}, {5, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(button_surface(c.style, c.blink)->bytes(), blank.bytes()) << c.style << " " << c.blink;
  }
}

TEST(ButtonPaintingTest, DrawButtonAtMovesTheButtonByTheOrigin) {
  ImageSurface moved;
  moved.fill(kBlue);
  // The origin is added to the rectangle: 70 + 30 and 120 - 20 give 100, 100, the place of
  // kButton. The blink flag is left out, and the result has to match blink 0.
  draw_button_at(moved.cr(), {30, -20}, {70, 120, 80, 60}, 3);
  EXPECT_EQ(moved.bytes(), button_surface(3, 0)->bytes());
}

TEST(ButtonPaintingTest, PaletteColoursByIndex) {
  struct Case {
    int index;
    RgbColor color;
  };
  // The last two indexes lie outside the palette and give black instead of reading past its ends.
  const Case cases[] = {
      {0, {0, 0, 0}},
      {2, {224 / 255.0, 224 / 255.0, 224 / 255.0}},
      {13, {9 / 255.0, 100 / 255.0, 33 / 255.0}},
      {27, {0.8823, 0.4235, 0.0392}},
      {30, {0.50196, 0.792156, 1.0}},
      {31, {0, 0, 0}},
      {-1, {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(palette_color(c.index), c.color) << c.index;
}

TEST(ButtonPaintingTest, TextBoxStatusColoursFollowTheButtonStyle) {
  constexpr RgbColor kYellowColor = test::kYellow;
  constexpr RgbColor kRedColor = test::kRed;
  constexpr RgbColor kGreenColor = test::kGreen;
  struct Case {
    int style;
    RgbColor bg;
    RgbColor fg;
    bool hidden;
  };
  const Case cases[] = {
      {0, kBoxGrey, kBlack, false},
      {1, kGreenColor, kBlack, false},
      {3, kYellowColor, kBlack, false},
      {4, kYellowColor, kBlack, false},
      {5, kRedColor, kBlack, false},
      {6, kRedColor, kWhite, false},
      {7, kRedColor, kWhite, false},
      {8, kBlack, kWhite, false},
      {9, {0.4, 27 / 255.0, 24 / 255.0}, kWhite, false},
      {10, kGreenColor, kBlack, false},
      {11, kBlack, kWhite, false},
      {13, kGreenColor, kBlack, true},
      {14, kGreenColor, kBlack, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    TextBox box;
    box.set_appearance(2, 1, 1, kWhite, kWhite);
    // The box starts hidden, so the styles expected to be visible have to show it again, not just
    // leave the flag alone.
    box.set_hidden(true);
    set_text_box_status(box, c.style);
    EXPECT_EQ(box.bg(), c.bg);
    EXPECT_EQ(box.fg(), c.fg);
    EXPECT_EQ(box.hidden(), c.hidden);
    EXPECT_EQ(box.style(), 2) << "the box keeps its style and border";
    EXPECT_EQ(box.border(), 1);
  }
}

TEST(ButtonPaintingTest, HidingABoxByStatusQueuesOneRedraw) {
  // The redraw is observed through a real widget, which needs a display.
  if (!init_test_display()) GTEST_SKIP() << "no display";
  test::RedrawProbe probe;
  const Rect rect{10, 20, 100, 40};
  TextBox box;
  box.set_geometry(nullptr, &rect, 0, 16, 8, 0);
  box.set_appearance(2, 0, 0, {0, 1, 0}, kBlack);
  box.set_widget(probe.widget());
  set_text_box_status(box, 13);
  // The queued area is the box grown by one pixel on each side: 10, 20, 100, 40 becomes 9, 19,
  // 102, 42.
  EXPECT_EQ(probe.take_area(), (Rect{9, 19, 102, 42}));
  set_text_box_status(box, 13);
  // The box is already hidden, so setting the same status again queues nothing.
  EXPECT_EQ(probe.take_area(), Rect{});
  // A visible style brings the box back, which needs a redraw of the same area.
  set_text_box_status(box, 1);
  EXPECT_EQ(probe.take_area(), (Rect{9, 19, 102, 42}));
  EXPECT_FALSE(box.hidden());
}

}  // namespace
}  // namespace Gui
