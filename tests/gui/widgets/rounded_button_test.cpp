// The rounded buttons of the diagnostics screens by their pixels: the fill
// and outline in the style's colours, the rounded corners, the text inside.
#include "gui/widgets/rounded_button.h"

#include <gtest/gtest.h>

#include "gui/widgets/button_painting.h"
#include "gui/widgets/widget_test_support.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Draws rounded buttons on a blue surface and compares sampled pixels with the colours that
// box_status gives for the same style, so no colour is written down here. The text test draws the
// button with and without a label and counts pixels that differ from a reference. The last test
// passes a rectangle without width and expects the surface to stay as it was.
constexpr Rect kButton{100, 100, 120, 50};

TEST(RoundedButtonTest, FillsOutlinesAndRoundsInTheColoursOfTheStyle) {
  const int styles[] = {0, 4, 6, 8, 9, 1};
  for (const int style : styles) {
    SCOPED_TRACE(style);
    const BoxStatus colours = box_status(style);
    ImageSurface surface;
    surface.fill(kBlue);
    draw_default_rounded_button(surface.cr(), TextArg(""), kButton, style);
    // Fill and outline are compared with a tolerance, while the blue outside has to match exactly.
    EXPECT_TRUE(near(surface.at(kButton.x + 10, kButton.y + 10), pixel_of(colours.bg))) << "fill";
    EXPECT_TRUE(near(surface.at(kButton.x + kButton.w / 2, kButton.y), pixel_of(colours.fg))) << "top line";
    EXPECT_TRUE(near(surface.at(kButton.x, kButton.y + kButton.h / 2), pixel_of(colours.fg))) << "left line";
    // The rectangle's right and bottom edges are exclusive, so the lines are sampled at x 219 and,
    // below, at y 149.
    EXPECT_TRUE(near(surface.at(kButton.x + kButton.w - 1, kButton.y + kButton.h / 2), pixel_of(colours.fg)))
        << "right line";
    EXPECT_TRUE(near(surface.at(kButton.x + kButton.w / 2, kButton.y + kButton.h - 1), pixel_of(colours.fg)))
        << "bottom line";
    EXPECT_TRUE(near(surface.at(kButton.x, kButton.y), pixel_of(colours.bg))) << "the corner stays filled";
    EXPECT_EQ(surface.at(kButton.x - 1, kButton.y + 10), pixel_of(kBlue)) << "nothing outside";
    EXPECT_EQ(surface.at(kButton.x + kButton.w, kButton.y + 10), pixel_of(kBlue)) << "nothing outside";
  }
}

TEST(RoundedButtonTest, TheTextStaysInsideTheButton) {
  ImageSurface empty;
  empty.fill(kBlue);
  draw_default_rounded_button(empty.cr(), TextArg(""), kButton, 0);
  ImageSurface labelled;
  labelled.fill(kBlue);
  draw_default_rounded_button(labelled.cr(), TextArg("A rather long button text"), kButton, 0);
  const uint32_t blue = empty.raw(0, 0);
  // Three pixels are cut from each side to keep the outline out of the count.
  const Rect inner{kButton.x + 3, kButton.y + 3, kButton.w - 6, kButton.h - 6};
  // The unlabelled button has to be one flat colour in here, otherwise the differences counted for
  // the labelled one would not prove that text was drawn.
  ASSERT_EQ(empty.count_changed(inner, empty.raw(inner.x, inner.y), true), 0);
  EXPECT_GT(labelled.count_changed(inner, labelled.raw(inner.x, inner.y), true), 0) << "some text is drawn";
  // With the last argument false, pixels outside the rectangle are counted, so text running over
  // the edge would show up against the blue.
  EXPECT_EQ(labelled.count_changed(kButton, blue, false), 0) << "and nothing outside";
}

TEST(RoundedButtonTest, AnEmptyRectangleDrawsNothing) {
  ImageSurface surface;
  surface.fill(kBlue);
  draw_default_rounded_button(surface.cr(), TextArg("X"), {100, 100, 0, 50}, 0);
  // The area outside an empty rectangle is the whole surface, so this looks at every pixel.
  EXPECT_EQ(surface.count_changed({0, 0, 0, 0}, surface.raw(0, 0), false), 0);
}

}  // namespace
}  // namespace Gui::test
