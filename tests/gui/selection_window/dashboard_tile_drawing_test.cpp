// The dashboard tile as the tile pickers paint it: a frame of its size
// class's size centred on the point, with the tile id inside.
#include "gui/home/dashboard_tile_drawing.h"

#include <gtest/gtest.h>

#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

// The tests paint single tiles on a blue image and probe pixels: just inside and just outside the
// frame for its size and place, along the middle row for the id, and over the whole image for
// classes that have no size. The frame's corner comes from the centre less half the size in
// integer division, so an odd width puts the spare pixel on the right.
constexpr Pixel kTileFace{20, 20, 20};

TEST(DashboardTileDrawingTest, EachSizeClassFramesItsSizeAroundTheCentre) {
  struct Case {
    int size_class;
    int w;
    int h;
  };
  const Case cases[] = {{0, 192, 188}, {2, 79, 92}, {5, 192, 124}, {6, 162, 124}, {7, 78, 92}};
  const Point centre{300, 240};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size class " << c.size_class);
    EXPECT_EQ(dashboard_tile_size(c.size_class), (Point{c.w, c.h}));
    ImageSurface surface;
    surface.fill(kBlue);
    draw_dashboard_tile(0, nullptr, surface.cr(), centre, c.size_class, 42);
    // For class 2 at x 300 the left edge is 300 - 79 / 2 = 261, and the last column is 339.
    const Rect frame{centre.x - c.w / 2, centre.y - c.h / 2, c.w, c.h};
    EXPECT_EQ(surface.at(frame.x + 3, centre.y), kTileFace);
    EXPECT_EQ(surface.at(frame.x + frame.w - 4, centre.y), kTileFace);
    EXPECT_EQ(surface.at(centre.x, frame.y + 3), kTileFace);
    EXPECT_EQ(surface.at(centre.x, frame.y + frame.h - 4), kTileFace);
    // The bevel's corner strokes may spill one pixel.
    EXPECT_EQ(surface.count_changed({frame.x - 1, frame.y - 1, frame.w + 2, frame.h + 2}, surface.raw(0, 0), false), 0);
    EXPECT_EQ(surface.at(frame.x - 2, centre.y), pixel_of(kBlue));
    EXPECT_EQ(surface.at(frame.x + frame.w + 1, centre.y), pixel_of(kBlue));
    // Pixels inside the frame that differ from its face, so the tile is more than a plain fill.
    EXPECT_GT(surface.count_changed(frame, surface.raw(frame.x + 3, centre.y), true), 0);
  }
}

TEST(DashboardTileDrawingTest, TheTileShowsItsId) {
  ImageSurface one;
  ImageSurface other;
  for (ImageSurface* surface : {&one, &other}) surface->fill(kBlue);
  draw_dashboard_tile(0, nullptr, one.cr(), {300, 240}, 0, 7);
  draw_dashboard_tile(0, nullptr, other.cr(), {300, 240}, 0, 85);
  EXPECT_NE(one.bytes(), other.bytes());
  int white = 0;
  // The middle row, kept clear of the frame's left and right edges at 204 and 395, so the white
  // found there is the id's text.
  for (int x = 210; x < 390; ++x) white += one.at(x, 240) == Pixel{255, 255, 255} ? 1 : 0;
  EXPECT_GT(white, 2);
}

TEST(DashboardTileDrawingTest, ASizeClassWithoutASizeDrawsNothing) {
  for (const int size_class : {-1, 1, 3, 4, 8}) {
    EXPECT_EQ(dashboard_tile_size(size_class), Point{}) << size_class;
    ImageSurface surface;
    surface.fill(kBlue);
    draw_dashboard_tile(0, nullptr, surface.cr(), {300, 240}, size_class, 1);
    EXPECT_EQ(surface.at(300, 240), pixel_of(kBlue)) << size_class;
    // An empty rectangle excludes nothing, so the whole image is compared with its first pixel.
    EXPECT_EQ(surface.count_changed({0, 0, 0, 0}, surface.raw(0, 0), false), 0) << size_class;
  }
}

}  // namespace
}  // namespace Gui::test
