// The down force and ride quality tiles laid out from their tables in each
// of their size classes, and the value formats their rows give the boxes.
#include <gtest/gtest.h>

#include <string>

#include "gui/dashboard/seeding_tiles/dashboard_seeding_figures.h"
#include "gui/dashboard/system_tiles/dashboard_down_force.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"

namespace Gui {
namespace {

// Tile rects of the size classes, away from the origin.
constexpr Rect kLarge{5, 5, 184, 180};
// Each rect has its own corner, so a box placed from another tile's corner, or with x and y
// exchanged, misses its expected rect.
constexpr Rect kWide{10, 20, 184, 116};
constexpr Rect kTall{200, 150, 154, 116};
constexpr Rect kFull{300, 40, 154, 84};
constexpr Rect kHalf{400, 60, 71, 84};

// A box may return a null text, from which a std::string must not be built; null and empty text
// compare alike here.
std::string tile_box_text(TextBox& box) {
  const char* text = box.text();
  return text == nullptr ? std::string() : std::string(text);
}

std::string tile_box_suffix(TextBox& box) {
  const char* suffix = box.suffix();
  return suffix == nullptr ? std::string() : std::string(suffix);
}

// Only moves the rect and does not cut it at the tile's edge, so expected rects must already be
// cut. In kWide, {3, 30, 72, 47} becomes {13, 50, 72, 47}.
Rect in_tile(const Rect& tile, Rect r) {
  r.x += tile.x;
  r.y += tile.y;
  return r;
}

TEST(DashboardDownForceTest, IsTileFour) { EXPECT_EQ(DashboardDownForce().tile_id(), 4u); }

TEST(DashboardDownForceTest, LargeClassShowsEveryBox) {
  DashboardDownForce tile;
  tile.layout(0, kLarge);
  EXPECT_EQ(tile.box(0).rect(), in_tile(kLarge, {0, 0, 184, 28}));
  EXPECT_EQ(tile_box_text(tile.box(0)), "Down Force");
  EXPECT_EQ(tile.box(2).rect(), in_tile(kLarge, {75, 30, 105, 47}));
  EXPECT_EQ(tile.box(2).font_size(), 25);
  EXPECT_EQ(tile.box(2).min_font_size(), 16);
  EXPECT_EQ(tile.box(6).rect(), in_tile(kLarge, {94, 52, 87, 26}));
  EXPECT_EQ(tile.box(7).rect(), in_tile(kLarge, {3, 81, 72, 46}));
  EXPECT_EQ(tile.box(10).rect(), in_tile(kLarge, {3, 154, 72, 23}));
  EXPECT_EQ(tile_box_text(tile.box(10)), "Contact");
  EXPECT_EQ(tile.box(11).rect(), in_tile(kLarge, {75, 132, 105, 46}));
}

TEST(DashboardDownForceTest, WideClassHidesTheRowFiguresAndMovesTheRestUp) {
  DashboardDownForce tile;
  tile.layout(5, kWide);
  // Boxes 2 to 6 are hidden by a rect without width or height; there is no separate flag to check.
  for (int i = 2; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tile.box(i).rect().w, 0);
    EXPECT_EQ(tile.box(i).rect().h, 0);
  }
  EXPECT_EQ(tile.box(1).rect(), in_tile(kWide, {3, 30, 72, 47}));
  // Written in screen coordinates: {3, 29} within the tile plus its corner {10, 20}. In the large
  // class the same box starts 81 below the tile's top, so it has moved up into the room of the
  // hidden rows.
  EXPECT_EQ(tile.box(7).rect(), (Rect{13, 49, 72, 40}));
  EXPECT_EQ(tile_box_text(tile.box(7)), "Margin");
  EXPECT_EQ(tile.box(7).halign(), kAlignLeft);
  EXPECT_EQ(tile.box(9).rect(), (Rect{13, 96, 72, 20}));
  EXPECT_EQ(tile_box_text(tile.box(9)), "Ground");
  EXPECT_EQ(tile.box(8).rect(), in_tile(kWide, {75, 29, 105, 40}));
  EXPECT_EQ(tile.box(8).font_size(), 23);
  EXPECT_EQ(tile.box(8).min_font_size(), 15);
  EXPECT_EQ(tile.box(11).rect(), in_tile(kWide, {75, 74, 105, 40}));
  EXPECT_EQ(tile.box(11).halign(), kAlignCentre);
}

TEST(DashboardDownForceTest, TallClassNarrowsTitleGroundContactAndItsFigure) {
  DashboardDownForce tile;
  tile.layout(6, kTall);
  EXPECT_EQ(tile.box(0).rect(), in_tile(kTall, {0, 0, 154, 28}));
  EXPECT_EQ(tile.box(9).rect(), in_tile(kTall, {3, 76, 62, 20}));
  EXPECT_EQ(tile.box(10).rect(), in_tile(kTall, {3, 93, 62, 20}));
  EXPECT_EQ(tile.box(11).rect(), in_tile(kTall, {65, 74, 85, 40}));
  // The margin keeps its wide rect, cut at the tile's right edge.
  EXPECT_EQ(tile.box(8).rect(), in_tile(kTall, {75, 29, 79, 40}));
  EXPECT_EQ(tile.box(4).rect().w, 0);
}

TEST(DashboardDownForceTest, RowsFormatLoadsMarginAndGroundContact) {
  DashboardDownForce tile;
  struct Case {
    int box;
    int display_units;
    float value;
    const char* text;
    const char* suffix;
  };
  // Loads are rounded to whole numbers: 100 lb is 45.36 kg and reads 45. A negative margin reads
  // 0, and 99.95 % rounds up to 100.
  const Case cases[] = {
      {2, 0, 251.4f, "251", " lbs"}, {4, 1, 100.0f, "45", " kg"}, {8, 0, -40.0f, "0", " lbs"},
      {8, 1, 100.0f, "45", " kg"},   {11, 0, 87.4f, "87", "%"},   {11, 0, 99.95f, "100", "%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    TextBox& box = tile.box(c.box);
    box.set_float_value(nullptr, c.display_units, 1, c.value);
    EXPECT_EQ(tile_box_text(box), c.text);
    EXPECT_EQ(tile_box_suffix(box), c.suffix);
  }
  // The third argument says whether the value is valid. An invalid one leaves box 5 with its label
  // alone and box 6, which has no label, with dashes.
  tile.box(3).set_int_value(nullptr, 0, 1, 7);
  EXPECT_EQ(tile_box_text(tile.box(3)), "Low 7");
  tile.box(5).set_int_value(nullptr, 0, 0, 7);
  EXPECT_EQ(tile_box_text(tile.box(5)), "High");
  tile.box(6).set_float_value(nullptr, 0, 0, 10.0f);
  EXPECT_EQ(tile_box_text(tile.box(6)), "--");
}

TEST(DashboardRideQualityTest, IsTileEightWithGreyBoxesAndAPlaceholder) {
  DashboardRideQuality tile;
  EXPECT_EQ(tile.tile_id(), 8u);
  EXPECT_EQ(tile.box(1).style(), 0);
  EXPECT_EQ(tile.box(1).bg(), kTileBoxGrey);
  EXPECT_EQ(tile.box(1).fg(), RgbColor{});
  EXPECT_EQ(tile_box_text(tile.box(1)), "--");
}

TEST(DashboardRideQualityTest, TitleTakesOneLineInTheFullCellAndTwoInTheHalfCell) {
  DashboardRideQuality tile;
  // One tile goes through both classes, the half cell first, so the second layout must also undo
  // the line break in the title.
  tile.layout(2, kHalf);
  EXPECT_EQ(tile_box_text(tile.box(0)), "Good\nRide");
  EXPECT_EQ(tile.box(0).rect(), in_tile(kHalf, {0, 2, 70, 37}));
  EXPECT_EQ(tile.box(0).font_size(), 15);
  EXPECT_EQ(tile.box(1).rect(), in_tile(kHalf, {0, 40, 70, 38}));
  EXPECT_EQ(tile.box(1).font_size(), 26);

  tile.layout(1, kFull);
  EXPECT_EQ(tile_box_text(tile.box(0)), "Good Ride");
  EXPECT_EQ(tile.box(0).rect(), in_tile(kFull, {1, 0, 152, 38}));
  EXPECT_EQ(tile.box(0).min_font_size(), 13);
  EXPECT_EQ(tile.box(1).rect(), in_tile(kFull, {1, 38, 152, 42}));
  EXPECT_EQ(tile.box(1).font_size(), 28);
}

TEST(DashboardRideQualityTest, ClassZeroKeepsGeometryAndText) {
  DashboardRideQuality tile;
  tile.layout(1, kFull);
  tile.box(1).set_float_value(nullptr, 0, 1, 42.0f);
  // Class 0 has no rects for this tile. The class number changes, but the boxes stay where the
  // full cell put them, at kFull's corner, and kLarge is not used.
  tile.layout(0, kLarge);
  EXPECT_EQ(tile.size_class(), 0);
  EXPECT_EQ(tile_box_text(tile.box(0)), "Good Ride");
  EXPECT_EQ(tile.box(0).rect(), in_tile(kFull, {1, 0, 152, 38}));
  EXPECT_EQ(tile.box(1).rect(), in_tile(kFull, {1, 38, 152, 42}));
  EXPECT_EQ(tile_box_text(tile.box(1)), "42");
}

TEST(DashboardRideQualityTest, ValueInPercentWithoutDecimalsAndOneHundredFromTheThreshold) {
  DashboardRideQuality tile;
  struct Case {
    int display_units;
    int valid;
    float value;
    const char* text;
    const char* suffix;
  };
  // Values above 100 stop at 100, so 250 reads "100". Display units make no difference to a
  // percentage, and an invalid value loses its suffix along with its number.
  const Case cases[] = {
      {0, 1, 12.4f, "12", "%"},   {0, 1, 99.4f, "99", "%"}, {0, 1, 99.94f, "100", "%"}, {0, 1, 99.95f, "100", "%"},
      {0, 1, 250.0f, "100", "%"}, {1, 1, 50.0f, "50", "%"}, {0, 0, 50.0f, "--", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TextBox& box = tile.box(1);
    box.set_float_value(nullptr, c.display_units, c.valid, c.value);
    EXPECT_EQ(tile_box_text(box), c.text);
    EXPECT_EQ(tile_box_suffix(box), c.suffix);
  }
}

}  // namespace
}  // namespace Gui
