// The status colours of the tiles and the bevelled frame: the band, the
// three edge lines, the inner rect left alone, the dimmed second pass of a
// frame that is not solid, and the blink phases.
#include "gui/shared/diagnostic_state/tile_frame.h"

#include <gtest/gtest.h>

#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

// Paints tile frames on a blue surface and reads single pixels back to check band, bevel and
// inside, beside direct checks of the colour functions. The table kStatusCases feeds both the
// colour arithmetic and the solid frame, so the two are held to the same fills. kInner lies 4
// pixels inside kOuter on each side, which makes the band 4 pixels wide, and kMidX and kMidY are
// the centre through which the edges are sampled. A blink phase of -1 shows a status in its plain
// colour.
constexpr Rect kOuter{100, 100, 200, 120};
constexpr Rect kInner{104, 104, 192, 112};
constexpr int kMidX = 200;
constexpr int kMidY = 160;

// Multiplies the fractional channels before pixel_of() turns them into a pixel, so the factor does
// not act on values already rounded.
Pixel scaled(const RgbColor& color, double factor) {
  return pixel_of({color.red * factor, color.green * factor, color.blue * factor});
}

struct StatusCase {
  int status;
  RgbColor fill;
};

constexpr RgbColor kTileFrameGrey20{20 / 255.0, 20 / 255.0, 20 / 255.0};
// 0.4 of 255 is 102, so as a pixel this is 102, 27, 24.
constexpr RgbColor kTileFrameDarkRed{0.4, 27 / 255.0, 24 / 255.0};

const StatusCase kStatusCases[] = {
    {1, kGreen}, {0, kGreen}, {2, kGreen},  {13, kGreen},  {3, kYellow},  {4, kYellow}, {5, kRed},
    {6, kRed},   {7, kRed},   {8, kTileFrameGrey20}, {11, kTileFrameGrey20}, {9, kTileFrameDarkRed}, {10, kGreen}, {-1, kGreen},
};

TEST(TileFrameTest, EachStatusHasItsFillAndItsHalfAndNineTenthsEdges) {
  for (const StatusCase& c : kStatusCases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status);
    EXPECT_EQ(tile_status_fill(c.status), c.fill);
    const RgbColor shadow = tile_status_shadow(c.status);
    const RgbColor highlight = tile_status_highlight(c.status);
    // For the dark red, whose red channel is 0.4, the shadow is expected at 0.2 and the highlight
    // at 0.36.
    EXPECT_DOUBLE_EQ(shadow.red, c.fill.red * 0.5);
    EXPECT_DOUBLE_EQ(shadow.green, c.fill.green * 0.5);
    EXPECT_DOUBLE_EQ(highlight.blue, c.fill.blue * 0.9);
    EXPECT_DOUBLE_EQ(highlight.red, c.fill.red * 0.9);
  }
}

TEST(TileFrameTest, ASolidFramePaintsItsBandAndBevelAroundTheUntouchedInside) {
  for (const StatusCase& c : kStatusCases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status);
    ImageSurface surface;
    surface.fill(kBlue);
    draw_tile_frame(surface.cr(), kOuter, kInner, c.status, true, -1);
    // Two pixels in is past the edge line but still inside the 4-pixel band, so the plain fill
    // shows here.
    EXPECT_TRUE(near(surface.at(kOuter.x + 2, kMidY), pixel_of(c.fill))) << surface.at(kOuter.x + 2, kMidY);
    EXPECT_TRUE(near(surface.at(kMidX, kOuter.y + 2), pixel_of(c.fill)));
    EXPECT_TRUE(near(surface.at(kMidX, kInner.y + kInner.h + 1), pixel_of(c.fill)));
    // Highlight at the left and top, shadow inside the black line at the
    // right and bottom.
    EXPECT_TRUE(near(surface.at(kOuter.x, kMidY), scaled(c.fill, 0.9))) << surface.at(kOuter.x, kMidY);
    EXPECT_TRUE(near(surface.at(kMidX, kOuter.y), scaled(c.fill, 0.9)));
    EXPECT_TRUE(near(surface.at(kOuter.x + kOuter.w - 1, kMidY), scaled(c.fill, 0.5)));
    EXPECT_TRUE(near(surface.at(kMidX, kOuter.y + kOuter.h - 1), scaled(c.fill, 0.5)));
    // The outer rect ends at x 299 and y 219, so the black lines at 300 and 220 lie one pixel
    // beyond the rect that was passed in.
    EXPECT_EQ(surface.at(kOuter.x + kOuter.w, kMidY), (Pixel{0, 0, 0}));
    EXPECT_EQ(surface.at(kMidX, kOuter.y + kOuter.h), (Pixel{0, 0, 0}));
    // The surface's corner at 0, 0 is outside the frame and still blue, so it serves as the
    // reference for an inside that was not painted.
    EXPECT_EQ(surface.count_changed(kInner, surface.raw(0, 0), true), 0);
  }
}

TEST(TileFrameTest, WithoutAnInnerRectTheWholeFrameIsFilled) {
  ImageSurface surface;
  surface.fill(kBlue);
  draw_tile_frame(surface.cr(), kOuter, Rect{}, 8, true, -1);
  EXPECT_EQ(surface.at(kMidX, kMidY), (Pixel{20, 20, 20}));
  EXPECT_EQ(surface.at(kOuter.x + 1, kOuter.y + 1), (Pixel{20, 20, 20}));
}

TEST(TileFrameTest, AFrameThatIsNotSolidIsDrawnAgainInHalfBlack) {
  ImageSurface surface;
  surface.fill(kBlue);
  draw_tile_frame(surface.cr(), kOuter, kInner, 1, false, -1);
  // Half black over full green leaves 0.5; in the same way the highlight drops from 0.9 to 0.45
  // and the shadow from 0.5 to 0.25.
  EXPECT_TRUE(near(surface.at(kOuter.x + 2, kMidY), pixel_of({0, 0.5, 0}))) << surface.at(kOuter.x + 2, kMidY);
  EXPECT_TRUE(near(surface.at(kOuter.x, kMidY), pixel_of({0, 0.45, 0}))) << surface.at(kOuter.x, kMidY);
  EXPECT_TRUE(near(surface.at(kOuter.x + kOuter.w - 1, kMidY), pixel_of({0, 0.25, 0})));
  EXPECT_EQ(surface.count_changed(kInner, surface.raw(0, 0), true), 0);
}

TEST(TileFrameTest, BlinkPhasesOfTheBlinkingStatuses) {
  struct Case {
    int status;
    int phase;
    RgbColor band;
    RgbColor centre;
  };
  // Phase 0 turns statuses 3 and 5 green all over, phase 1 gives them their own colour in the band
  // and green in the centre. Status 4 stays yellow in both phases.
  const Case cases[] = {
      {3, 0, kGreen, kGreen}, {5, 0, kGreen, kGreen},   {4, 0, kYellow, kYellow},  {3, 1, kYellow, kGreen},
      {5, 1, kRed, kGreen},   {4, 1, kYellow, kYellow}, {3, -1, kYellow, kYellow}, {5, -1, kRed, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " phase " << c.phase);
    ImageSurface surface;
    surface.fill(kBlue);
    // The inner rect is empty so that the centre is painted too and can show its own colour.
    draw_tile_frame(surface.cr(), kOuter, Rect{}, c.status, true, c.phase);
    EXPECT_EQ(surface.at(kOuter.x + 2, kMidY), pixel_of(c.band));
    EXPECT_EQ(surface.at(kMidX, kMidY), pixel_of(c.centre));
  }
}

TEST(TileFrameTest, TheSourceSettersUseTheStatusColours) {
  ImageSurface surface;
  // A cairo context holds one source at a time, so each setter is followed by its fill before the
  // next setter replaces it.
  set_status_source_color(surface.cr(), 9);
  cairo_rectangle(surface.cr(), 0, 0, 10, 10);
  cairo_fill(surface.cr());
  set_frame_shadow_colour(surface.cr(), 3);
  cairo_rectangle(surface.cr(), 10, 0, 10, 10);
  cairo_fill(surface.cr());
  set_frame_highlight_colour(surface.cr(), 5);
  cairo_rectangle(surface.cr(), 20, 0, 10, 10);
  cairo_fill(surface.cr());
  EXPECT_EQ(surface.at(5, 5), pixel_of(kTileFrameDarkRed));
  EXPECT_EQ(surface.at(15, 5), pixel_of({0.5, 0.5, 0}));
  EXPECT_EQ(surface.at(25, 5), pixel_of({0.9, 0, 0}));
}

}  // namespace
}  // namespace Gui::test
