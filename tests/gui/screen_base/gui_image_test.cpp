// The image item: read when first drawn, placed at its own size or scaled
// into its rectangle, and let go at a window change.
#include "gui/screen_base/gui_image.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/gui_data/gui_data_fixture.h"
#include "gui/widgets/widget_test_support.h"
#include "support/temp_dir.h"

namespace Gui {
namespace {

using test::ImageSurface;
using test::Pixel;

// A PNG of width x height in one colour.
void write_png(const std::string& path, int width, int height, const RgbColor& color) {
  // RGB24 has no alpha channel, so the picture is opaque and a drawn pixel shows its colour
  // without the background mixing in.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
  cairo_paint(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

// The surface starts out blue, so a pixel that draw() leaves alone still reads as Pixel{0, 0,
// 255}.
class GuiImageTest : public GuiDataTest {
 protected:
  void SetUp() override {
    GuiDataTest::SetUp();
    image_.fill(test::kBlue);
  }

  TempDir temp_;
  ImageSurface image_;
  // Members are initialised in the order of their declaration, so temp_ has to stay above path_.
  // The file itself exists once a test calls write_png.
  const std::string path_ = temp_.file("picture.png");
};

// The drawn size replaces the -1s in rect(). From 5, 6 with 20 x 10 the last red pixel is 24, 15
// (5 + 20 - 1, 6 + 10 - 1), so 25 and 16 are the first blue column and row.
TEST_F(GuiImageTest, ANegativeSizeShowsTheImageAtItsOwnSize) {
  write_png(path_, 20, 10, test::kRed);
  GuiImage picture(path_, 5, 6, -1, -1);
  EXPECT_FALSE(picture.holds_image()) << "read only when drawn";
  picture.draw(image_.cr());
  EXPECT_EQ(picture.rect(), (Rect{5, 6, 20, 10}));
  const struct {
    int x, y;
    Pixel colour;
  } cases[] = {{5, 6, test::kRedPixel},
               {24, 15, test::kRedPixel},
               {25, 6, Pixel{0, 0, 255}},
               {5, 16, Pixel{0, 0, 255}},
               {4, 6, Pixel{0, 0, 255}}};
  for (const auto& c : cases) EXPECT_EQ(image_.at(c.x, c.y), c.colour) << c.x << ", " << c.y;
}

TEST_F(GuiImageTest, AnotherSizeScalesTheImageIntoTheRectangle) {
  write_png(path_, 20, 10, test::kRed);
  // Scaled by 3 across and 4 down, the picture covers x 100 to 159 and y 50 to 89. The probes stay
  // three or more pixels away from those borders, on both sides.
  GuiImage picture(path_, Rect{100, 50, 60, 40});
  picture.draw(image_.cr());
  // Inside, away from the blended edge; the unscaled image would end at 120, 60.
  EXPECT_EQ(image_.at(103, 53), test::kRedPixel);
  EXPECT_EQ(image_.at(155, 85), test::kRedPixel);
  EXPECT_EQ(image_.at(164, 70), (Pixel{0, 0, 255}));
  EXPECT_EQ(image_.at(130, 94), (Pixel{0, 0, 255}));
  EXPECT_EQ(image_.at(96, 70), (Pixel{0, 0, 255}));
}

// A failed read is not remembered: the same object finds the file at the next draw.
TEST_F(GuiImageTest, AMissingFileDrawsNothingAndIsTriedAgain) {
  GuiImage picture(path_, 0, 0, -1, -1);
  picture.draw(image_.cr());
  EXPECT_FALSE(picture.holds_image());
  EXPECT_EQ(image_.at(0, 0), (Pixel{0, 0, 255}));
  write_png(path_, 8, 8, test::kGreen);
  picture.draw(image_.cr());
  EXPECT_TRUE(picture.holds_image());
  EXPECT_EQ(image_.at(0, 0), test::kGreenPixel);
}

TEST_F(GuiImageTest, AWindowChangeLetsTheImageGoAndTheNextDrawReadsTheFileAgain) {
  write_png(path_, 8, 8, test::kRed);
  GuiImage picture(path_, 0, 0, -1, -1);
  picture.draw(image_.cr());
  ASSERT_TRUE(picture.holds_image());
  write_png(path_, 8, 8, test::kGreen);
  picture.draw(image_.cr());
  EXPECT_EQ(image_.at(0, 0), test::kRedPixel) << "the held image";
  model().tick();
  EXPECT_TRUE(picture.holds_image()) << "no window change yet";
  // Setting the window and then ticking drops the image; the plain tick above kept it.
  model().set_window(12, -1);
  model().tick();
  EXPECT_FALSE(picture.holds_image());
  picture.draw(image_.cr());
  EXPECT_EQ(image_.at(0, 0), test::kGreenPixel);
  picture.release_image();
  EXPECT_FALSE(picture.holds_image());
}

}  // namespace
}  // namespace Gui
