// The source colour of each status code, as a fill paints it.
#include "gui/shared/diagnostic_state/status_source_color.h"

#include <gtest/gtest.h>

#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

// Fills a small square on a blue surface in the source colour of one status after another and
// reads the pixels back, then checks that status_source_rgb() gives the same colour as the cairo
// setter.
TEST(StatusSourceColorTest, EachStatusFillsInItsColour) {
  struct Case {
    int status;
    Pixel fill;
  };
  const Case cases[] = {
      {-1, {0, 255, 0}},  {0, {0, 255, 0}},  {1, {0, 255, 0}},   {2, {0, 255, 0}},  {3, {255, 255, 0}},
      {4, {255, 255, 0}}, {5, {255, 0, 0}},  {6, {255, 0, 0}},   {7, {255, 0, 0}},  {8, {20, 20, 20}},
      {9, {102, 27, 24}}, {10, {0, 255, 0}}, {11, {20, 20, 20}}, {12, {0, 255, 0}}, {13, {0, 255, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status);
    ImageSurface surface;
    surface.fill(kBlue);
    set_status_source_color(surface.cr(), c.status);
    cairo_rectangle(surface.cr(), 10, 10, 20, 20);
    cairo_fill(surface.cr());
    EXPECT_EQ(surface.at(20, 20), c.fill);
    // The square covers x 10 to 29, so x 35 lies beside it: blue there shows that the colour
    // reached nothing outside the rectangle.
    EXPECT_EQ(surface.at(35, 20), pixel_of(kBlue));
    EXPECT_EQ(pixel_of(status_source_rgb(c.status)), c.fill);
  }
}

}  // namespace
}  // namespace Gui::test
