// One dashboard tile painted centred on a point, as the tile pickers show
// it: the tile of the table placed, updated and drawn inside its frame, or
// the green empty tile when the table holds none; nothing for a size class
// without a size; and a tile painted again where it stands asks for no
// further paint.
#include "gui/dashboard_base/tiles/dashboard_tile_drawing.h"

#include <gtest/gtest.h>

#include <array>

#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

constexpr Point kCentre{300, 240};
constexpr Pixel kEmptyGreen{0, 255, 0};
constexpr Pixel kGrey20{20, 20, 20};

// Status 8 paints the body in the dark grey of kGrey20, which cannot be mistaken for the green
// empty tile.
DashboardButton* build_grey_tile() {
  auto* tile = new RecordingTile(7);
  tile->show_status(8);
  return tile;
}

// The id beside the builder is the one the tile is built with, and the one the tests ask for.
constexpr std::array<DashboardTileBuilder, 1> kGreyTile = {{{7, &build_grey_tile}}};

struct SizeCase {
  int size_class;
  int w;
  int h;
};
// The frame is 4 pixels smaller each way than the dashboard cell of the class: 196 x 128 gives 192
// x 124 for class 5.
constexpr SizeCase kSizes[] = {{0, 192, 188}, {2, 79, 92}, {5, 192, 124}, {6, 162, 124}, {7, 78, 92}};

class TileDrawingTest : public TileTest {
 protected:
  ImageSurface surface_;
};

// No tiles are created here, so id 7 is drawn as the empty tile just like -1, 86 and 200.
TEST_F(TileDrawingTest, WithoutATileTheGreenEmptyTileIsFramedAroundTheCentre) {
  for (const SizeCase& c : kSizes) {
    for (const int32_t id : {7, -1, 86, 200}) {
      SCOPED_TRACE(testing::Message() << "size class " << c.size_class << " id " << id);
      EXPECT_EQ(dashboard_tile_size(c.size_class), (Point{c.w, c.h}));
      surface_.fill(kBlue);
      draw_dashboard_tile(0, nullptr, surface_.cr(), kCentre, c.size_class, id);
      // For class 5 the frame starts at 300 - 96 = 204 and 240 - 62 - 1 = 177, the tile inside at
      // 208, 182 with 184 x 116. An odd width rounds down: 79 puts the frame at 300 - 39 = 261.
      const Rect outer{kCentre.x - c.w / 2, kCentre.y - c.h / 2 - 1, c.w, c.h};
      const Rect inner{kCentre.x - (c.w - 8) / 2, kCentre.y - (c.h - 8) / 2, c.w - 8, c.h - 8};
      EXPECT_EQ(surface_.at(inner.x, inner.y), kEmptyGreen);
      EXPECT_EQ(surface_.at(inner.x + inner.w - 1, inner.y + inner.h - 1), kEmptyGreen);
      EXPECT_EQ(surface_.at(outer.x + 2, kCentre.y), kEmptyGreen);  // the band
      // The frame's black line lies one pixel past the right edge, while the pixels just left of
      // it and above it stay blue.
      EXPECT_EQ(surface_.at(outer.x + outer.w, kCentre.y), (Pixel{0, 0, 0}));
      EXPECT_EQ(surface_.at(outer.x - 1, kCentre.y), pixel_of(kBlue));
      EXPECT_EQ(surface_.at(kCentre.x, outer.y - 1), pixel_of(kBlue));
      // Nothing outside the frame may differ from the blue at 0, 0. The rectangle left out is one
      // pixel larger on each side, to take in the black line.
      EXPECT_EQ(surface_.count_changed({outer.x - 1, outer.y - 1, outer.w + 2, outer.h + 2}, surface_.raw(0, 0), false),
                0);
    }
  }
}

TEST_F(TileDrawingTest, ATileOfTheTableIsPlacedUpdatedAndDrawnInItsFrame) {
  DashboardButtonCollection::create_buttons(kGreyTile);
  // The cast holds because the builder in the table creates a RecordingTile.
  auto& tile = *static_cast<RecordingTile*>(DashboardButtonCollection::button(7));
  tile.take_calls();
  surface_.fill(kBlue);
  draw_dashboard_tile(42, nullptr, surface_.cr(), kCentre, kSixTileClass, 7);
  EXPECT_EQ(tile.window(), 42);
  EXPECT_EQ(tile.size_class(), kSixTileClass);
  EXPECT_EQ(tile.rect(), (Rect{300 - 92, 240 - 58, 184, 116}));
  // The first update comes from placing the tile, the second from the drawing, which updates it
  // again before it paints.
  EXPECT_EQ(tile.take_calls(), (std::vector<std::string>{"subscribe 42", "update", "update"}));
  EXPECT_EQ(surface_.at(kCentre.x, kCentre.y), kGrey20);
  EXPECT_EQ(surface_.at(300 - 96 + 2, kCentre.y), kGrey20);  // the band
  // A strip tile's header line is not painted here.
  EXPECT_EQ(surface_.at(300 - 92 + 160, 240 - 58 + 9), kGrey20);
}

// Tile 7 exists, so only the size class can stop the drawing. It stops before the tile is placed,
// as the last check shows.
TEST_F(TileDrawingTest, ASizeClassWithoutASizeDrawsNothing) {
  DashboardButtonCollection::create_buttons(kGreyTile);
  for (const int size_class : {-1, 1, 3, 4, 8, 11}) {
    EXPECT_EQ(dashboard_tile_size(size_class), Point{}) << size_class;
    surface_.fill(kBlue);
    draw_dashboard_tile(0, nullptr, surface_.cr(), kCentre, size_class, 7);
    EXPECT_EQ(surface_.count_changed({0, 0, 0, 0}, surface_.raw(0, 0), false), 0) << size_class;
  }
  EXPECT_FALSE(DashboardButtonCollection::button(7)->placed());
}

// Drawing places the tile, and a placement can queue a redraw. If it did so in an unchanged spot,
// each paint would ask for the next one without end.
TEST_F(TileDrawingTest, PaintingATileWhereItStandsQueuesNoFurtherPaint) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  RedrawProbe probe;
  DashboardButtonCollection::create_buttons(kGreyTile);
  draw_dashboard_tile(42, probe.widget(), surface_.cr(), kCentre, kSixTileClass, 7);
  // The first placement queues the frame's area: the tile at 208, 182 grown to 203, 177, 196 x
  // 128.
  EXPECT_EQ(probe.take_area(), (Rect{300 - 97, 240 - 63, 196, 128}));
  draw_dashboard_tile(42, probe.widget(), surface_.cr(), kCentre, kSixTileClass, 7);
  EXPECT_EQ(probe.take_area(), Rect{});
  // Ten pixels to the right is a new rectangle, so a redraw is queued again, now around the new
  // place.
  draw_dashboard_tile(42, probe.widget(), surface_.cr(), {310, 240}, kSixTileClass, 7);
  EXPECT_EQ(probe.take_area(), (Rect{310 - 97, 240 - 63, 196, 128}));
}

}  // namespace
}  // namespace Gui::test
