// A tile placed through a dashboard cell and painted as the dashboard
// paints it: the body in its status colour, the frame and its bevel, the
// veil of a disabled tile, and the header line of the bottom strip with
// its hybrid chip and field name, which a placement in another class
// removes for good.
#include <gtest/gtest.h>

#include "config/crops/hybrid_labels.h"
#include "gui/dashboard_base/tiles/dashboard_cells.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// Layout number 4 is the first one with six tiles in the left-hand area.
constexpr int kSixTileLayout = 4;
constexpr Pixel kBlack{0, 0, 0};

// Repeats the dashboard's steps for one cell: look up the cell, place the tile in its inner
// rectangle, paint the body, then the frame around it.
class TilePaintingTest : public TileTest {
 protected:
  // Places the tile in the cell of layout 4 and paints it with its frame.
  int paint_in_cell(DashboardButton& tile, int slot, GtkWidget* widget = nullptr) {
    const DashboardCell cell = dashboard_cell(kSixTileLayout, slot);
    const Rect inner = tile_rect_of_cell(cell.rect);
    tile.place(0, widget, gui_data(), cell.size_class, inner);
    // Filled after placing and before painting, so a pixel that is still blue was not touched by
    // this paint.
    surface_.fill(kBlue);
    // The body comes first because it returns the status, which the frame then takes for its own
    // colours.
    const int status = tile.draw_framed(0, cell.size_class, inner, surface_.cr());
    draw_tile_frame(surface_.cr(), frame_rect_of_cell(cell.rect), inner, status, tile.enabled(), -1);
    return status;
  }
  Pixel at(int x, int y) const { return surface_.at(x, y); }

  ImageSurface surface_;
};

// The shadow is half the fill, rounded up: 255 gives 128 and 27 gives 14. Along the row y = 190
// the checks cross the whole frame: 195 is outside, 197 the highlight, 199 the band, 290 the tile,
// 388 the shadow and 389 the black line.
TEST_F(TilePaintingTest, TheBodyAndFrameTakeTheStatusColour) {
  struct Case {
    int status;
    Pixel fill;
    Pixel shadow;
  };
  const Case cases[] = {{8, {20, 20, 20}, {10, 10, 10}},
                        {3, {255, 255, 0}, {128, 128, 0}},
                        {5, {255, 0, 0}, {128, 0, 0}},
                        {1, {0, 255, 0}, {0, 128, 0}},
                        {9, {102, 27, 24}, {51, 14, 12}}};
  // Slot 3 of the six-tile layout: cell 196, 128, 196 x 128.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status);
    RecordingTile tile;
    tile.show_status(c.status);
    EXPECT_EQ(paint_in_cell(tile, 3), c.status);
    EXPECT_EQ(at(201, 133), c.fill);  // the tile's corner
    EXPECT_EQ(at(290, 190), c.fill);  // its middle
    EXPECT_EQ(at(199, 190), c.fill);  // the frame band
    EXPECT_TRUE(near(at(197, 190), pixel_of(tile_status_highlight(c.status)))) << at(197, 190);
    EXPECT_TRUE(near(at(196 + 196 - 4, 190), c.shadow)) << at(196 + 196 - 4, 190);
    EXPECT_EQ(at(196 + 196 - 3, 190), kBlack);
    EXPECT_EQ(at(195, 190), pixel_of(kBlue));  // outside the frame
  }
}

// The veil halves the plain green of a tile that was given no status, 255 to 128, on both the body
// and the frame band. The highlight at x = 197 is dimmed to 115.
TEST_F(TilePaintingTest, ADisabledTileIsVeiledAndItsFrameDimmed) {
  RecordingTile tile;
  tile.set_enabled(false);
  paint_in_cell(tile, 3);
  EXPECT_TRUE(near(at(290, 190), {0, 128, 0})) << at(290, 190);
  EXPECT_TRUE(near(at(199, 190), {0, 128, 0})) << at(199, 190);
  EXPECT_TRUE(near(at(197, 190), {0, 115, 0})) << at(197, 190);
  // Painting again in full green shows that the dimming follows the enabled state at the time of
  // painting and leaves nothing behind.
  tile.set_enabled(true);
  paint_in_cell(tile, 3);
  EXPECT_EQ(at(290, 190), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(199, 190), (Pixel{0, 255, 0}));
}

// The header line tests need a display and a real widget to place the tile on, which the plain
// painting tests do without.
class HeaderLineTest : public TilePaintingTest {
 protected:
  void SetUp() override {
    TilePaintingTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    probe_ = std::make_unique<RedrawProbe>();
  }
  // Also runs when SetUp skipped the test. The probe is then still null, and resetting it does
  // nothing.
  void TearDown() override {
    probe_.reset();
    TilePaintingTest::TearDown();
  }

  // The bottom strip's tile rect in the six-tile layout: 5, 389, 546 x 84.
  static constexpr int kX = 5;
  // The strip's cell starts at 0, 384 and the tile lies 5 pixels inside it.
  static constexpr int kY = 389;

  // Held by pointer so that the widget is created only after the display is known to be there.
  std::unique_ptr<RedrawProbe> probe_;
};

// Samples the header at both ends of each strip, then the chip, then the plain tile around them.
// Index 2 has to agree in three places: the chip's colour, the text "Hybrid 2" and the shared
// header state.
TEST_F(HeaderLineTest, AStripTileShowsTheHybridChipAndNameAndTheFieldName) {
  post_hybrids({2});
  post_field("North 40");
  RecordingTile tile;
  paint_in_cell(tile, kBottomStripSlot, probe_->widget());
  EXPECT_TRUE(tile.framed());
  EXPECT_EQ(at(kX + 160, kY + 9), kBlack);  // the hybrid strip
  EXPECT_EQ(at(kX + 43, kY + 3), kBlack);
  EXPECT_EQ(at(kX + 425, kY + 9), kBlack);  // the field strip
  EXPECT_EQ(at(kX + 542, kY + 15), kBlack);
  EXPECT_EQ(at(kX + 52, kY + 9), pixel_of(veltrin::config::hybrid_slot_table_colors(2).background));
  // Green here shows that the header is two separate strips, not one black bar across the tile.
  EXPECT_EQ(at(kX + 300, kY + 9), (Pixel{0, 255, 0}));   // between the strips
  EXPECT_EQ(at(kX + 160, kY + 30), (Pixel{0, 255, 0}));  // below them
  EXPECT_STREQ(tile.header_hybrid_box().text(), "Hybrid 2");
  EXPECT_TRUE(tile.header_hybrid_box().is_visible());
  EXPECT_STREQ(tile.header_field_box().text(), "North 40");
  EXPECT_EQ(tile.header_hybrid_box().rect(), (Rect{kX + 62, kY + 3, 104, 13}));
  EXPECT_EQ(tile.header_field_box().rect(), (Rect{kX + 421, kY + 3, 122, 13}));
  // The chosen hybrid is read through a free function, not from the tile.
  EXPECT_EQ(tile_header_hybrid().index, 2);
}

// With no hybrid posted the index is -1, and the places of the strip and its chip show the bare
// tile.
TEST_F(HeaderLineTest, WithoutAQualifyingHybridOnlyTheFieldStripIsShown) {
  post_hybrids({});
  RecordingTile tile;
  paint_in_cell(tile, kBottomStripSlot, probe_->widget());
  EXPECT_EQ(tile_header_hybrid().index, -1);
  EXPECT_EQ(at(kX + 160, kY + 9), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(kX + 52, kY + 9), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(kX + 425, kY + 9), kBlack);
  EXPECT_FALSE(tile.header_hybrid_box().is_visible());
}

TEST_F(HeaderLineTest, ATilePlacedInAnotherClassLosesItsHeaderForGood) {
  post_hybrids({0});
  RecordingTile tile;
  paint_in_cell(tile, kBottomStripSlot, probe_->widget());
  // The header must have been there first, or the green pixels checked below would prove nothing.
  ASSERT_EQ(at(kX + 160, kY + 9), kBlack);
  // Slot 0 of the six-tile layout: class 5, tile 5, 5, 184 x 116.
  paint_in_cell(tile, 0, probe_->widget());
  EXPECT_FALSE(tile.framed());
  EXPECT_EQ(at(5 + 160, 5 + 9), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(5 + 52, 5 + 9), (Pixel{0, 255, 0}));
  // Back in the bottom strip the tile has no header: the other placement took it away, and this
  // one does not bring it back.
  paint_in_cell(tile, kBottomStripSlot, probe_->widget());
  EXPECT_EQ(at(kX + 160, kY + 9), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(kX + 425, kY + 9), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(kX + 52, kY + 9), (Pixel{0, 255, 0}));
}

// The change comes exactly at 3,000,000 microseconds: after 2,999,999 the index is still 0, and
// one more makes it 2. The time then counts afresh, so a further 2,999,999 keeps 2 and one more
// returns to 0. Time comes from the fixture's clock, and each step needs a data change for the
// tile to look at it.
TEST_F(HeaderLineTest, TwoQualifyingHybridsAlternateEveryThreeSeconds) {
  post_hybrids({0, 2});
  RecordingTile tile;
  paint_in_cell(tile, kBottomStripSlot, probe_->widget());
  struct Step {
    int64_t advance_us;
    int index;
  };
  const Step steps[] = {{0, 0}, {2'999'999, 0}, {1, 2}, {2'999'999, 2}, {1, 0}, {3'000'000, 2}};
  for (const Step& step : steps) {
    clock_.advance_us(step.advance_us);
    tile.on_gui_data_changed(gui_data());
    EXPECT_EQ(tile_header_hybrid().index, step.index);
    EXPECT_EQ(std::string(tile.header_hybrid_box().text()), "Hybrid " + std::to_string(step.index));
  }
  // The texts followed the data changes alone; painting again checks that the chip's colour has
  // moved to hybrid 2 as well.
  paint_in_cell(tile, kBottomStripSlot, probe_->widget());
  EXPECT_EQ(at(kX + 52, kY + 9), pixel_of(veltrin::config::hybrid_slot_table_colors(2).background));
}

// Hybrid 1 would qualify, but with no widget the index stays -1. The field strip is painted all
// the same.
TEST_F(HeaderLineTest, WithoutADrawingAreaTheHybridIsNotChosen) {
  post_hybrids({1});
  RecordingTile tile;
  paint_in_cell(tile, kBottomStripSlot, nullptr);
  EXPECT_EQ(tile_header_hybrid().index, -1);
  EXPECT_EQ(at(kX + 425, kY + 9), kBlack);
}

TEST_F(HeaderLineTest, ALayoutOfTheSameClassAndRectQueuesNothing) {
  RecordingTile tile;
  const DashboardCell cell = dashboard_cell(kSixTileLayout, 0);
  const Rect inner = tile_rect_of_cell(cell.rect);
  tile.place(0, probe_->widget(), gui_data(), cell.size_class, inner);
  // The queued area is the whole cell, frame included: the inner rectangle 5, 5, 184 x 116 becomes
  // 0, 0, 196 x 128. Taking it also empties the probe for the next check.
  EXPECT_EQ(probe_->take_area(), (Rect{inner.x - 5, inner.y - 5, inner.w + 12, inner.h + 12}));
  tile.layout(cell.size_class, inner);
  tile.layout(cell.size_class, inner);
  EXPECT_EQ(probe_->take_area(), Rect{});
  EXPECT_EQ(tile.rect(), inner);
  EXPECT_EQ(tile.size_class(), cell.size_class);
}

// The tile starts enabled, so setting it again queues nothing, while a real change queues the full
// cell. Once the tile is unplaced, even a real change queues nothing.
TEST_F(HeaderLineTest, EnablingQueuesTheTileWithItsFrameOnlyWhenItChanges) {
  RecordingTile tile;
  const Rect inner = tile_rect_of_cell(dashboard_cell(kSixTileLayout, 3).rect);
  tile.place(0, probe_->widget(), gui_data(), kSixTileClass, inner);
  // Drops the area queued by the placement, which would hide the result of the next call.
  probe_->take_area();
  tile.set_enabled(true);
  EXPECT_EQ(probe_->take_area(), Rect{});
  tile.set_enabled(false);
  EXPECT_EQ(probe_->take_area(), (Rect{196, 128, 196, 128}));
  tile.unplace();
  tile.set_enabled(true);
  EXPECT_EQ(probe_->take_area(), Rect{});
  EXPECT_FALSE(tile.placed());
}

}  // namespace
}  // namespace Gui::test
