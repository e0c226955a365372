// The shared panel painters: the rounded status tile and the captioned
// value box with its conversion to the display units.
#include "gui/sections/core/panel_painters.h"

#include <gtest/gtest.h>

#include "gui/widgets/palette.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui {
namespace {

using test::ImageSurface;
using test::near;
using test::Pixel;

constexpr Rect kTile{100, 100, 120, 60};
using test::kWhitePixel;

// Counts by closeness, not equality, so smoothed glyph edges need not match exactly. The tests ask
// for more than 20 such pixels, which shows that text was painted without fixing its shape or
// position.
int pixels_like(const ImageSurface& image, const Rect& r, const Pixel& colour) {
  int count = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) count += near(image.at(x, y), colour) ? 1 : 0;
  }
  return count;
}

TEST(PanelPaintersTest, ARoundedTileIsFilledWithItsStatusColourAndCaptioned) {
  struct Case {
    int32_t status;
    Pixel fill;
    Pixel caption;
  };
  const Case cases[] = {
      {0, {128, 128, 128}, test::kBlackPixel},
      {3, test::kYellowPixel, test::kBlackPixel},
      {5, test::kRedPixel, kWhitePixel},
      {1, test::kGreenPixel, test::kBlackPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    ImageSurface image;
    // Blue is none of the fill, outline or caption colours below, so a pixel that still reads blue
    // was left unpainted.
    image.fill({0, 0, 1});
    const TextArg caption("Meter");
    draw_rounded_tile_default(image.cr(), kTile, c.status, &caption);
    EXPECT_TRUE(near(image.at(104, 154), c.fill)) << image.at(104, 154);
    EXPECT_EQ(image.at(100, 100), (Pixel{0, 0, 255}));  // the rounded corner leaves the background
    EXPECT_EQ(image.at(100, 130), test::kBlackPixel);   // the outline
    // The rectangle is inset by 10 at the sides and 15 at top and bottom, which keeps the black
    // outline out of the count of black caption pixels.
    EXPECT_GT(pixels_like(image, {110, 115, 100, 30}, c.caption), 20);
  }
}

TEST(PanelPaintersTest, AValueBoxShowsMetricValuesScaledAndOffset) {
  const Rect caption{10, 10, 200, 25};
  const Rect value{10, 40, 200, 30};
  struct Case {
    ValueBoxRecord metric;
    ValueBoxRecord shown;  // the same box in imperial units
  };
  // Both records of a pair name one quantity: 30 x 2.54 + 0 = 76.2, and 212 x 5/9 - 160/9 = 900/9
  // = 100. The second record holds the converted result as its plain value, with the metric unit
  // in first place.
  const Case cases[] = {
      {{"Spacing", 30, "in", "cm", "%.1f", 2.54, 0}, {"Spacing", 76.2f, "cm", "in", "%.1f", 1, 0}},
      {{"Oil", 212, "F", "C", "%.0f", 5.0 / 9.0, -160.0 / 9.0}, {"Oil", 100, "C", "F", "%.0f", 1, 0}},
  };
  for (const Case& c : cases) {
    ImageSurface metric;
    metric.fill(kBlack);
    draw_value_box(metric.cr(), &caption, &value, c.metric, 1);
    ImageSurface imperial;
    imperial.fill(kBlack);
    draw_value_box(imperial.cr(), &caption, &value, c.shown, 0);
    // Comparing whole images checks number, rounding and unit together, with no need to know how
    // the font draws them.
    EXPECT_EQ(metric.bytes(), imperial.bytes()) << c.metric.caption.text();
    EXPECT_GT(pixels_like(metric, caption, kWhitePixel), 20);
    EXPECT_TRUE(near(metric.at(13, 43), test::pixel_of(kBoxGrey)));
  }
}

TEST(PanelPaintersTest, AValueBoxWithoutFormatOrRectangleShowsOnlyItsCaption) {
  const Rect caption{10, 10, 200, 25};
  const Rect value{10, 40, 200, 30};
  ValueBoxRecord record{"Rate", 5, "gal", "L", "", 3.785412, 0};
  ImageSurface image;
  image.fill(kBlack);
  draw_value_box(image.cr(), &caption, &value, record, 0);
  // The pixel at (0, 0) lies outside both rectangles and gives the background to compare with;
  // rows 38 to 77 take in the value box with a margin.
  EXPECT_EQ(image.count_changed({0, 38, 640, 40}, image.raw(0, 0), true), 0);
  EXPECT_GT(pixels_like(image, caption, kWhitePixel), 20);

  record.format = "%.1f";
  ImageSurface value_only;
  value_only.fill(kBlack);
  draw_value_box(value_only.cr(), nullptr, &value, record, 0);
  EXPECT_EQ(value_only.count_changed(caption, value_only.raw(0, 0), true), 0);
  EXPECT_TRUE(near(value_only.at(13, 43), test::pixel_of(kBoxGrey)));
}

}  // namespace
}  // namespace Gui
