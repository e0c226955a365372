// The seeding-figure tiles placed through their dashboard cells: the
// values and placeholders their boxes show, the singulation and spacing
// bars with their markers, lowest and highest rows and reasons, the
// spacing tile's unstable-drive title, the release index judged against
// the crop's threshold, the average spacing's range, the masks each
// subscribes with and the screens their releases open.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui/dashboard/seeding_tiles/dashboard_population.h"
#include "gui/dashboard/seeding_tiles/dashboard_seeding_figures.h"
#include "gui/dashboard/seeding_tiles/seeding_tile_fixture.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "options/options.h"
#include "support/scoped_option.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

using Crop = veltrin::config::PlanterConfig_Crop;

// A singulation block with `rows` reporting rows at 100 %, no lowest or
// highest row yet.
SingulationBlock singulation_block(int status, float average, int rows = 0) {
  // Value-initialisation zeroes every field not set here, so the tests' `excluded`,
  // `sri_suppressed`, `paused` and drive-independent figures start at 0. `rows` must fit the
  // block's array, since the loop below writes without a check.
  SingulationBlock block{};
  block.status = static_cast<uint8_t>(status);
  block.average_singulation = average;
  block.row_count = static_cast<uint8_t>(rows);
  // Zero would name the first row, so "no row" has to be written explicitly after the zeroing.
  block.lowest_row = block.highest_row = kNoQualityRow;
  for (int i = 0; i < rows; ++i) {
    block.rows[i].status = 1;
    block.rows[i].singulation = 100.0f;
  }
  return block;
}

// Leaves `row_count` at 0 and every drive flag clear. A test that wants rows or an unstable drive
// fills them in before posting.
SpacingBlock spacing_block(int status, float average) {
  SpacingBlock block{};
  block.status = static_cast<uint8_t>(status);
  block.average_good_spacing = average;
  block.lowest_row = block.highest_row = kNoQualityRow;
  return block;
}

class SeedingFigureTest : public SeedingTileTest {
 protected:
  // Only posts the block. A tile shows it at its next place() or update(), so the order in the
  // tests is post first, then place, update or paint.
  void post_singulation(const SingulationBlock& block) { post_live(GUI_DATA_IN_ROW_SINGULATION, block); }
};

TEST_F(SeedingFigureTest, TheSingulationShowsOneDecimalAndOneHundredFromTheThreshold) {
  struct Case {
    float value;
    const char* text;
  };
  // 99.94 still rounds to 99.9, while 99.95 and above drop the decimal and read 100. 87.25 is
  // exact in binary, so the expected 87.2 shows a tie going to the even digit.
  const Case cases[] = {{99.96f, "100"}, {99.95f, "100"}, {99.94f, "99.9"}, {87.25f, "87.2"}, {0.0f, "0.0"}};
  DashboardSingulation tile;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    post_singulation(singulation_block(1, c.value));
    // The same tile is placed again for each case, so the text of the case before has to be
    // replaced as well.
    place(tile, kLargeCell);
    EXPECT_EQ(text_of(tile.box(4)), c.text);
    EXPECT_EQ(suffix_of(tile.box(4)), "%");
  }
}

TEST_F(SeedingFigureTest, TheBarStartsFourTimesTheLowestRowsWholeShortfallBelowOneHundred) {
  struct Case {
    float lowest;
    float low;
    const char* ticks[3];
  };
  // The low end is 100 - 4 x the whole shortfall, and the ticks stand at the quarters. For 91.3
  // that gives 100 - 4 x 8 = 68, a span of 32 and ticks every 8. The shortfall counts as at least
  // 1: 99.5 truncates to 0 and 100.4 is negative, yet both bars start at 96. Nothing stops the low
  // end from going below zero, as the row at 50 shows.
  const Case cases[] = {
      {91.3f, 68.0f, {"76%", "84%", "92%"}},  // 8.7 truncated to 8
      {99.0f, 96.0f, {"97%", "98%", "99%"}},   {99.5f, 96.0f, {"97%", "98%", "99%"}},
      {50.0f, -100.0f, {"-50%", "0%", "50%"}}, {100.4f, 96.0f, {"97%", "98%", "99%"}},
  };
  DashboardSingulation tile;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lowest);
    SingulationBlock block = singulation_block(1, 95.0f, 8);
    block.rows[3].singulation = c.lowest;
    // The figure and the index go together: the bar's low end comes from the row named here. Row 0
    // at 100 % serves as the highest.
    block.lowest_row = 3;
    block.highest_row = 0;
    post_singulation(block);
    place(tile, kLargeCell);
    EXPECT_FLOAT_EQ(tile.bar_low(), c.low);
    EXPECT_FLOAT_EQ(tile.bar_high(), 100.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text_of(tile.box(6 + i)), c.ticks[i]) << i;
  }
  // Without a lowest row the bar covers 96 to 100.
  post_singulation(singulation_block(1, 95.0f, 8));
  // All rows are at 100 % here, and the bar left by the last case has to give way to the default
  // one.
  place(tile, kLargeCell);
  EXPECT_FLOAT_EQ(tile.bar_low(), 96.0f);
}

TEST_F(SeedingFigureTest, TheMarkersSitOnTheGradientBarWhereTheFiguresLie) {
  // The pictures have to exist before the tile is painted. Without them the pixel at 10, 85 stays
  // in the body's green.
  GradientPictures pictures({"SingulationGradient"});
  SingulationBlock block = singulation_block(1, 97.5f, 6);
  block.rows[0].singulation = 99.0f;  // the lowest: the bar runs from 96
  block.rows[1].singulation = 97.0f;
  block.rows[2].excluded = 1;          // left off
  block.rows[3].status = 0;            // no figure: left off
  block.rows[4].singulation = 120.0f;  // kept on the bar's last pixel
  block.lowest_row = 1;
  block.highest_row = 5;
  // This is the figure the tile sees for row 1. Its shortfall of 1 starts the bar at 96, where 97
  // would start it at 100 - 4 x 3 = 88 and shift the markers.
  block.rows[1].singulation = 99.0f;
  post_singulation(block);
  DashboardSingulation tile;
  EXPECT_EQ(paint(tile, kLargeCell), 1);
  // (97.5 - 96) x 184 / 4 = 69; rows at 99 % and 100 %.
  EXPECT_EQ(tile.value_marker(), 69);
  // Six rows report, the excluded one and the one with status 0 drop out, and rows 0, 1, 4 and 5
  // remain.
  EXPECT_EQ(tile.row_markers().size(), 4u);
  // 99 % gives (99 - 96) x 184 / 4 = 138, twice. 100 % would give 184, one past the bar, so it is
  // held at 183 and shares that pixel with the row at 120 %.
  EXPECT_EQ(std::vector<int>(tile.row_markers().begin(), tile.row_markers().end()),
            (std::vector<int>{138, 138, 183, 183}));
  // at() counts from the tile's corner, while surface_.at() counts from the surface's. The bar
  // covers y 80 to 109 in this cell, so the pixels checked at 115 and below belong to the markers.
  EXPECT_EQ(at(tile, 10, 85), GradientPictures::kWide);  // the picture
  EXPECT_EQ(at(tile, 1, 90), kBlackPixel);               // its border
  EXPECT_EQ(at(tile, 92, 106), kBlackPixel);             // the middle tick
  EXPECT_EQ(at(tile, 92, 85), GradientPictures::kWide);  // above the tick
  EXPECT_EQ(at(tile, 69, 119), kBlackPixel);             // the value marker below the bar
  EXPECT_EQ(at(tile, 60, 120), kBlackPixel);             // its base, 9 to the left
  EXPECT_EQ(at(tile, 138, 115), kBlackPixel);            // a row marker
  EXPECT_EQ(at(tile, 182, 116), kBlackPixel);            // the last one, cut at the tile's edge
  EXPECT_EQ(at(tile, 172, 116), kGreenPixel);            // beyond its base
  EXPECT_EQ(at(tile, 150, 140), kGreenPixel);            // the body
}

TEST_F(SeedingFigureTest, TheSixAndTallCellsUseTheirOwnBarSurfaces) {
  GradientPictures pictures({"SingulationGradient"});
  post_singulation(singulation_block(1, 98.0f));
  DashboardSingulation six;
  paint(six, kSixCell);
  // The six cell's bar is as wide as the large one and uses the same wide picture. Only its height
  // differs, so its last line is 80 + 25 - 1 = 104.
  EXPECT_EQ(at(six, 10, 90), GradientPictures::kWide);
  EXPECT_EQ(at(six, 10, 104), kBlackPixel);  // the bar's lower border, 25 high
  EXPECT_EQ(at(six, 10, 106), kGreenPixel);
  DashboardSingulation tall;
  paint(tall, kTallCell);
  // The tall cell is too narrow for the 184 pixel bar. It has a surface of its own, 154 wide, with
  // the narrow picture.
  EXPECT_EQ(at(tall, 10, 90), GradientPictures::kNarrow);
  EXPECT_EQ(cairo_image_surface_get_width(tall.gradients().surface(6)), 154);
  EXPECT_EQ(cairo_image_surface_get_height(tall.gradients().surface(6)), 25);
}

TEST_F(SeedingFigureTest, WithoutPicturesTheBarIsItsBorderAndTicks) {
  post_singulation(singulation_block(1, 98.0f));
  DashboardSingulation tile;
  paint(tile, kLargeCell);
  EXPECT_EQ(at(tile, 10, 85), kGreenPixel);
  EXPECT_EQ(at(tile, 1, 85), kBlackPixel);
  EXPECT_EQ(at(tile, 44, 106), kBlackPixel);  // 184 / 4 - 2
}

TEST_F(SeedingFigureTest, OptionsLeaveOutThePictureOrTheWholeBar) {
  GradientPictures pictures({"SingulationGradient"});
  post_singulation(singulation_block(1, 97.5f));
  {
    // At 1 only the picture goes: the value marker stays at 69 and the surfaces are still made.
    // The braces end this option before the next block sets it to 2.
    ScopedOption no_picture(opt::disable_gradients, 1);
    DashboardSingulation tile;
    paint(tile, kLargeCell);
    EXPECT_EQ(at(tile, 10, 85), kGreenPixel);
    EXPECT_EQ(at(tile, 69, 119), kBlackPixel);
    EXPECT_TRUE(tile.gradients().made());
  }
  {
    ScopedOption no_bar(opt::disable_gradients, 2);
    DashboardSingulation tile;
    paint(tile, kLargeCell);
    EXPECT_EQ(at(tile, 69, 119), kGreenPixel);
    // At 2 the tile does not even make its surfaces, and the scale marks go with the bar, so the
    // middle one is empty.
    EXPECT_FALSE(tile.gradients().made());
    EXPECT_EQ(text_of(tile.box(7)), "");
  }
}

TEST_F(SeedingFigureTest, WithTheGradientRefreshLimitedTheBarWaitsForTheTwoSecondTick) {
  ScopedOption limited(opt::limit_gradient_refresh, 1);
  post_singulation(singulation_block(1, 97.5f));
  DashboardSingulation tile;
  place(tile, kLargeCell);  // forced
  // With no lowest row the bar runs from 96 to 100, so 97.5 lies at 69. The placing draws it in
  // spite of the limit.
  EXPECT_EQ(tile.value_marker(), 69);
  post_singulation(singulation_block(1, 99.0f));
  // An ordinary update brings the new figure into its box at once, but the marker stays at the old
  // position. For a while the two disagree by design of the option.
  tile.update(gui_data(), false);
  EXPECT_EQ(text_of(tile.box(4)), "99.0");
  EXPECT_EQ(tile.value_marker(), 69);
  // The bar follows only when the change bits of word 0 carry the two-second bit. Then (99 - 96) x
  // 184 / 4 = 138 is taken over.
  model().set_change_bits(0, kTwoSecondBit);
  tile.update(gui_data(), false);
  EXPECT_EQ(tile.value_marker(), 138);
}

TEST_F(SeedingFigureTest, StalePlantingFiguresShowDashesAndNoMarkers) {
  GradientPictures pictures({"SingulationGradient"});
  SingulationBlock block = singulation_block(1, 97.5f, 4);
  block.lowest_row = 0;
  block.highest_row = 1;
  post_singulation(block);
  // The block itself stays valid with status 1, so the dashes below come from the planting data
  // state alone. That is also why paint() still returns 1.
  post_planting_data_state(kReplayNothingRecorded);
  DashboardSingulation tile;
  EXPECT_EQ(paint(tile, kLargeCell), 1);
  EXPECT_EQ(text_of(tile.box(4)), "--");
  EXPECT_EQ(suffix_of(tile.box(4)), "");
  for (int i = 6; i <= 8; ++i) EXPECT_EQ(text_of(tile.box(i)), "") << i;
  EXPECT_TRUE(tile.row_markers().empty());
  EXPECT_FALSE(tile.rows_shown());
  EXPECT_EQ(text_of(tile.box(9)), "");
  // Both rows named above are at 100 %, which would start the bar at 96 and put the value marker
  // at 69. The pixel stays green because neither marker nor picture is drawn.
  EXPECT_EQ(at(tile, 69, 119), kGreenPixel);
  EXPECT_EQ(at(tile, 10, 85), kGreenPixel);

  post_planting_data_state(kReplayRecordFound);
  // The block is not posted again. The tile finds the old figures still there and shows them as
  // soon as the state allows it.
  tile.update(gui_data(), true);
  EXPECT_EQ(text_of(tile.box(4)), "97.5");
  EXPECT_EQ(tile.row_markers().size(), 4u);
  EXPECT_TRUE(tile.rows_shown());
}

TEST_F(SeedingFigureTest, WithTheDisplayOffOnlyTheTitleAndTheNoticeShowInAGreenFrame) {
  post_crop([](Crop& crop) { crop.set_singulation_spacing_display_mode(Crop::SINGULATION_SPACING_DISPLAY_OFF); });
  post_singulation(singulation_block(4, 80.0f));
  DashboardSingulation tile;
  // The return value tells which status the frame was painted in, not the tile's own. Here the
  // frame is 1, green, while status() below stays 4 and colours the body yellow.
  EXPECT_EQ(paint(tile, kLargeCell), 1);
  EXPECT_TRUE(tile.display_off());
  EXPECT_EQ(tile.status(), 4);
  EXPECT_TRUE(tile.box(1).is_visible());
  EXPECT_EQ(text_of(tile.box(1)), "Display\nDisabled");
  EXPECT_EQ(at(tile, 182, 178), kYellowPixel);  // the body in the status colour
  EXPECT_EQ(surface_.at(3, 100), kGreenPixel);  // the frame band
  EXPECT_EQ(at(tile, 3, 119), kYellowPixel);    // no bar, no marker (80 % lies at the bar's start)
  EXPECT_EQ(at(tile, 10, 85), kYellowPixel);
  EXPECT_EQ(tile.box(4).line_count(), 0);  // the value is not laid out, so not painted

  // An edit that sets nothing still ends the OFF mode, so each post_crop() call starts from a
  // fresh crop. A test that needs two settings has to make them in one call.
  post_crop([](Crop&) {});
  tile.update(gui_data(), false);
  EXPECT_FALSE(tile.display_off());
  EXPECT_FALSE(tile.box(1).is_visible());
  // With the display on again the frame follows the tile's status, so the same block now gives 4.
  // paint_placed() is used because the tile already has its place.
  EXPECT_EQ(paint_placed(tile, kLargeCell), 4);
}

TEST_F(SeedingFigureTest, AlwaysShownFiguresPaintTheFrameInAlarm) {
  post_crop([](Crop& crop) { crop.set_singulation_spacing_display_mode(Crop::SINGULATION_SPACING_DISPLAY_ALWAYS); });
  post_singulation(singulation_block(1, 99.0f));
  DashboardSingulation tile;
  // Status 1 keeps the body green, and only the frame changes: 6 stands for the red frame checked
  // on the surface below.
  EXPECT_EQ(paint(tile, kLargeCell), 6);
  EXPECT_EQ(at(tile, 182, 178), kGreenPixel);
  EXPECT_EQ(surface_.at(3, 100), (Pixel{255, 0, 0}));
}

TEST_F(SeedingFigureTest, ANoFigureStatusNamesItsReason) {
  struct Case {
    int status;
    uint8_t unstable;
    uint8_t too_fast;
    bool display_off;
    bool erratic_shown;
    bool high_population_shown;
  };
  // A reason appears only with status 0 and the display on. When both flags are set the erratic
  // notice wins and the other stays hidden, and without a flag neither box shows.
  const Case cases[] = {
      {0, 1, 0, false, true, false},  {0, 0, 1, false, false, true},  {0, 1, 1, false, true, false},
      {0, 0, 0, false, false, false}, {1, 1, 1, false, false, false}, {0, 1, 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << int{c.unstable} << " " << int{c.too_fast} << " "
                                    << c.display_off);
    post_crop([&](Crop& crop) {
      if (c.display_off) crop.set_singulation_spacing_display_mode(Crop::SINGULATION_SPACING_DISPLAY_OFF);
    });
    SingulationBlock block = singulation_block(c.status, 90.0f);
    // Both tiles take their reason from these two fields of the singulation block. The spacing
    // block posted below carries no reason of its own.
    block.sri_suppressed = c.unstable;
    block.paused = c.too_fast;
    post_singulation(block);
    DashboardSingulation singulation;
    DashboardSpacing spacing;
    place(singulation, kLargeCell);
    place(spacing, kLargeCell);  // the spacing block's status is 0 too
    if (c.status != 0) {
      // The spacing tile was placed before this block was posted, so it needs the update to see a
      // status other than 0.
      post_live(GUI_DATA_IN_ROW_SPACING, spacing_block(c.status, 90.0f));
      spacing.update(gui_data(), true);
    }
    // An initializer list needs one element type, hence the casts to the shared base. Boxes 2 and
    // 3 hold the same two notices in both tiles.
    for (DashboardSeedingBarTile* tile :
         {static_cast<DashboardSeedingBarTile*>(&singulation), static_cast<DashboardSeedingBarTile*>(&spacing)}) {
      EXPECT_EQ(tile->box(2).is_visible(), c.erratic_shown);
      EXPECT_EQ(tile->box(3).is_visible(), c.high_population_shown);
    }
  }
  DashboardSingulation singulation;
  DashboardSpacing spacing;
  place(singulation, kLargeCell);
  place(spacing, kSixCell);
  // The last case left the display off, which hides the notices. Their texts are set all the same,
  // so they can be read here.
  EXPECT_EQ(text_of(singulation.box(3)), "Singulation not available\ndue to high population");
  EXPECT_EQ(text_of(spacing.box(3)), "Good Spacing not available\ndue to high population");
  EXPECT_EQ(text_of(spacing.box(2)), "Disabled due to\nErratic Spacing");
  EXPECT_EQ(spacing.box(2).rect(), (Rect{5, 79, 184, 42}));  // 0, 74, 184 x 50 cut at the tile's bottom
}

// Rows 2 (lowest, in alert) and 7 (highest) of eight.
SingulationBlock block_with_rows(int tile_status) {
  SingulationBlock block = singulation_block(tile_status, 96.0f, 8);
  block.rows[2].singulation = 91.3f;
  block.rows[2].status = 4;
  block.rows[7].singulation = 99.8f;
  block.lowest_row = 2;
  block.highest_row = 7;
  return block;
}

TEST_F(SeedingFigureTest, TheLargeTileShowsTheLowestAndHighestRowsInTheirFrames) {
  post_singulation(block_with_rows(1));
  DashboardSingulation tile;
  paint(tile, kLargeCell);
  EXPECT_TRUE(tile.rows_shown());
  // Row indices count from 0 and the labels from 1, so row 2 reads "Low 3" and row 7 "High 8".
  EXPECT_EQ(text_of(tile.box(9)), "Low 3");
  EXPECT_EQ(text_of(tile.box(10)), "91.3");
  EXPECT_EQ(suffix_of(tile.box(10)), "%");
  EXPECT_EQ(text_of(tile.box(12)), "High 8");
  EXPECT_EQ(text_of(tile.box(13)), "99.8");
  EXPECT_EQ(at(tile, 4, 130), kYellowPixel);  // a green tile frames a row in alert yellow
  EXPECT_EQ(at(tile, 97, 130), kGreenPixel);

  // A tile in alert frames both rows in its own colour.
  post_singulation(block_with_rows(4));
  // The tile keeps its place and only takes in the new block, so paint_placed() follows instead of
  // paint().
  tile.update(gui_data(), true);
  paint_placed(tile, kLargeCell);
  EXPECT_EQ(at(tile, 4, 130), kYellowPixel);
  EXPECT_EQ(at(tile, 97, 130), kYellowPixel);
}

TEST_F(SeedingFigureTest, TheSmallerCellsNameTheRowsWithoutFrames) {
  post_singulation(block_with_rows(1));
  for (const CellRef cell : {kSixCell, kTallCell}) {
    DashboardSingulation tile;
    paint(tile, cell);
    SCOPED_TRACE(tile.size_class());
    EXPECT_FALSE(tile.rows_shown());
    // Boxes 11 and 14 take over the naming in these cells, with no figure beside it. Box 9, the
    // large tile's label, is left empty and without width.
    EXPECT_EQ(text_of(tile.box(11)), "Low 3");
    EXPECT_EQ(text_of(tile.box(14)), "High 8");
    EXPECT_EQ(text_of(tile.box(9)), "");
    EXPECT_EQ(tile.box(9).rect().w, 0);
  }
  // Without a highest row neither is named.
  SingulationBlock block = block_with_rows(1);
  // The lowest row is still valid here. The rows are named as a pair, so losing one takes both
  // labels away.
  block.highest_row = kNoQualityRow;
  post_singulation(block);
  DashboardSingulation tile;
  paint(tile, kSixCell);
  EXPECT_EQ(text_of(tile.box(11)), "");
  EXPECT_EQ(text_of(tile.box(14)), "");
}

TEST_F(SeedingFigureTest, DamagedRowFieldsAreKeptWithinTheRows) {
  SingulationBlock block = singulation_block(1, std::numeric_limits<float>::quiet_NaN(), 0);
  // The count and both indices point past the rows. Each has to be checked before it is used as an
  // index, or the tile would read beyond the block.
  block.row_count = 250;
  block.lowest_row = 54;
  block.highest_row = 200;
  for (SingulationRow& row : block.rows) {
    row.status = 1;
    row.singulation = std::numeric_limits<float>::infinity();
  }
  post_singulation(block);
  DashboardSingulation tile;
  paint(tile, kLargeCell);
  // The count of 250 is held to the array's size. The infinite figures still get a marker each,
  // because the position is limited to the bar.
  EXPECT_EQ(tile.row_markers().size(), static_cast<std::size_t>(kQualityRows));
  EXPECT_FALSE(tile.rows_shown());
  EXPECT_FLOAT_EQ(tile.bar_low(), 96.0f);
  // A NaN average goes to the bar's start instead of being turned into an integer.
  EXPECT_EQ(tile.value_marker(), 0);
  // This point lies on the lowest row's side, and its index names no row, so no screen opens.
  release_at(tile, 20, 150);
  EXPECT_TRUE(switches_.take().empty());
}

TEST_F(SeedingFigureTest, ReleasesOpenTheDetailsOrTheRowUnderTheTouch) {
  struct Case {
    int status;
    CellRef cell;
    double x;
    double y;
    std::vector<Switch> switches;
  };
  // 161 opens the details, and 5 opens a row with its index as the second value. On the large tile
  // the rows begin at y 122: 121 still means the details. Left of x 92 is the lowest row, 2, and
  // from 92 on the highest, 7. The six cell shows no row frames, so a low touch there opens the
  // details too. Statuses 0 and 13 open nothing.
  const Case cases[] = {
      {1, kLargeCell, 50, 50, {{161, 0, 0}}}, {1, kLargeCell, 50, 121, {{161, 0, 0}}},
      {1, kLargeCell, 40, 122, {{5, 2, 0}}},  {4, kLargeCell, 91.5, 170, {{5, 2, 0}}},
      {1, kLargeCell, 92, 150, {{5, 7, 0}}},  // the middle counts as right
      {1, kSixCell, 40, 110, {{161, 0, 0}}},  {0, kLargeCell, 50, 50, {}},
      {13, kLargeCell, 40, 150, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " at " << c.x << ", " << c.y);
    post_singulation(block_with_rows(c.status));
    DashboardSingulation tile;
    place(tile, c.cell);
    release_at(tile, c.x, c.y);
    // take() hands over the switches so far and leaves none behind, which keeps the cases apart.
    EXPECT_EQ(switches_.take(), c.switches);
  }
  // No lowest row: a release on its side opens nothing.
  SingulationBlock block = block_with_rows(1);
  block.lowest_row = kNoQualityRow;
  post_singulation(block);
  DashboardSingulation tile;
  place(tile, kLargeCell);
  release_at(tile, 20, 150);
  EXPECT_TRUE(switches_.take().empty());
  // The upper part does not depend on the rows, so the details still open.
  release_at(tile, 20, 20);
  EXPECT_EQ(switches_.take(), (std::vector<Switch>{{161, 0, 0}}));
}

TEST_F(SeedingFigureTest, TheSpacingTileReadsTheSpacingBlockAndOpensThePlacementDetails) {
  SpacingBlock block = spacing_block(1, 93.4f);
  block.row_count = 4;
  // The first value is the row's status and the fourth its good spacing. Rows 0 and 2 stay zeroed.
  // The shortfall of 10.1 truncates to 10, which gives the bar's low end of 60 below.
  block.rows[1] = {4, 0, {}, 89.9f, 0, 0};
  block.rows[3] = {1, 0, {}, 99.0f, 0, 0};
  block.lowest_row = 1;
  block.highest_row = 3;
  post_live(GUI_DATA_IN_ROW_SPACING, block);
  DashboardSpacing tile;
  paint(tile, kLargeCell);
  EXPECT_EQ(tile.tile_id(), 5u);
  EXPECT_EQ(text_of(tile.box(0)), "Good Spacing");
  EXPECT_EQ(text_of(tile.box(4)), "93.4");
  EXPECT_FLOAT_EQ(tile.bar_low(), 60.0f);  // 100 - 4 x 10
  EXPECT_EQ(text_of(tile.box(9)), "Low 2");
  EXPECT_EQ(text_of(tile.box(12)), "High 4");
  release_at(tile, 50, 50);
  release_at(tile, 150, 150);
  // The details screen is 164 here, not the singulation's 161. The row screen is the same 5,
  // called with the highest row's index 3.
  EXPECT_EQ(switches_.take(), (std::vector<Switch>{{164, 0, 0}, {5, 3, 0}}));
  DashboardSpacing six;
  place(six, kSixCell);
  EXPECT_EQ(text_of(six.box(0)), "Spacing");
}

TEST_F(SeedingFigureTest, AnUnstableDriveTurnsTheSpacingTitleIntoAYellowWarning) {
  struct Case {
    std::array<int32_t, 4> unstable;
    int16_t planting;
    int32_t state;
    CellRef cell;
    const char* title;
  };
  // The warning needs a flag of exactly 1, planting not 0 and a state other than
  // kReplayNothingRecorded; kReplayOff is good enough. With several unstable drives the first is
  // named, counted from 1: {0, 0, 1, 1} gives drive 3.
  const Case cases[] = {
      {{0, 0, 1, 1}, 1, kReplayRecordFound, kLargeCell, "Unstable Drive 3"},
      {{1, 0, 0, 0}, 1, kReplayOff, kSixCell, "Unstable Drive 1"},
      {{0, 0, 0, 2}, 1, kReplayRecordFound, kLargeCell, "Good Spacing"},  // only 1 is unstable
      {{0, 1, 0, 0}, 0, kReplayRecordFound, kLargeCell, "Good Spacing"},
      {{0, 1, 0, 0}, 1, kReplayNothingRecorded, kTallCell, "Spacing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SpacingBlock block = spacing_block(1, 95.0f);
    block.drive_unstable = c.unstable;
    post_live(GUI_DATA_IN_ROW_SPACING, block);
    post_system([&](system_info_data& info) { info.planting = c.planting; });
    post_planting_data_state(c.state);
    DashboardSpacing tile;
    paint(tile, c.cell);
    EXPECT_EQ(text_of(tile.box(0)), c.title);
    // The expected style and background follow from the title, so a new case needs only its text.
    // The foreground is the same in both.
    const bool warning = std::string(c.title).starts_with("Unstable");
    EXPECT_EQ(tile.box(0).style(), warning ? 1 : 0);
    EXPECT_EQ(tile.box(0).bg(), warning ? kYellow : kTileBoxGrey);
    EXPECT_EQ(tile.box(0).fg(), RgbColor{});
    if (warning) {
      EXPECT_EQ(at(tile, 2, 12), kYellowPixel);  // the title box's background
    }
  }
  // The warning ends when the drive is stable again.
  post_live(GUI_DATA_IN_ROW_SPACING, [] {
    SpacingBlock block = spacing_block(1, 95.0f);
    block.drive_unstable = {0, 1, 0, 0};
    return block;
  }());
  post_system([](system_info_data& info) { info.planting = 1; });
  post_planting_data_state(kReplayRecordFound);
  DashboardSpacing tile;
  place(tile, kLargeCell);
  EXPECT_EQ(text_of(tile.box(0)), "Unstable Drive 2");
  // A new block has all drive flags at 0. The same tile, on an ordinary update, has to give back
  // both the title and the style.
  post_live(GUI_DATA_IN_ROW_SPACING, spacing_block(1, 95.0f));
  tile.update(gui_data(), false);
  EXPECT_EQ(text_of(tile.box(0)), "Good Spacing");
  EXPECT_EQ(tile.box(0).style(), 0);
}

TEST_F(SeedingFigureTest, SkipsAndMultiplesShowWholePercentsFromTen) {
  SingulationBlock block = singulation_block(1, 90.0f);
  // 9.94 lies below ten and keeps one decimal, 9.9. 12.4 lies above and loses it, 12.
  block.average_skips = 9.94f;
  block.average_doubles = 12.4f;
  post_singulation(block);
  DashboardSkipsMults tile;
  paint(tile, kSmallCell);
  EXPECT_EQ(text_of(tile.box(1)), "9.9");
  EXPECT_EQ(text_of(tile.box(3)), "12");
  EXPECT_EQ(suffix_of(tile.box(3)), "%");
  EXPECT_EQ(text_of(tile.box(2)), "Mult's");
  // box().rect() is in surface coordinates, so these numbers contain the tile's own corner. The
  // wide cell sets the two figures side by side instead.
  EXPECT_EQ(tile.box(2).rect(), (Rect{397, 239, 70, 18}));  // stacked under the skips
  place(tile, kWideCell);
  EXPECT_EQ(tile.box(2).rect(), (Rect{474, 5, 76, 42}));
  release_at(tile, 10, 10);
  EXPECT_EQ(switches_.take(), (std::vector<Switch>{{161, 0, 0}}));
  post_planting_data_state(kReplayNothingRecorded);
  tile.update(gui_data(), false);
  EXPECT_EQ(text_of(tile.box(1)), "--");
  EXPECT_EQ(text_of(tile.box(3)), "--");
}

TEST_F(SeedingFigureTest, TheReleaseIndexTurnsYellowAboveTheCropsThreshold) {
  struct Case {
    int status;
    float index;
    int shown_status;
    Pixel body;
    const char* text;
  };
  // The comparison is strict: 20.1 is above the threshold of 20 and turns yellow, 20.0 is not. The
  // block's own alert does not count, so status 4 with an index of 3.0 becomes 1. Statuses 0 and
  // 13 pass through unchanged and show dashes, however high the index.
  const Case cases[] = {
      {1, 20.1f, 4, kYellowPixel, "20.1"}, {1, 20.0f, 1, kGreenPixel, "20.0"}, {4, 3.0f, 1, kGreenPixel, "3.0"},
      {0, 25.0f, 0, kGreenPixel, "--"},    {13, 25.0f, 13, kGreenPixel, "--"},
  };
  // The threshold is posted once, before the loop, and holds for all cases.
  post_crop([](Crop& crop) { crop.set_sri_alert_threshold(20.0f); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    SingulationBlock block = singulation_block(c.status, 90.0f);
    block.average_sri = c.index;
    post_singulation(block);
    DashboardSRI tile;
    EXPECT_EQ(paint(tile, kWideCell), c.shown_status);
    EXPECT_EQ(text_of(tile.box(1)), c.text);
    EXPECT_EQ(suffix_of(tile.box(1)), "");
    EXPECT_EQ(at(tile, 150, 80), c.body);
    release_at(tile, 10, 10);
    // A release opens one screen while there is a figure, and none for the two statuses that show
    // dashes.
    EXPECT_EQ(switches_.take().size(), c.shown_status == 0 || c.shown_status == 13 ? 0u : 1u);
  }
}

TEST_F(SeedingFigureTest, GoodRideShowsWholePercentsAndOpensItsDetails) {
  RideQualityBlock block{};
  block.status = 4;
  // Rounded to the nearest whole percent, not cut: 87.6 reads 88. Unlike the release index, the
  // ride's status 4 is taken as it comes and colours the body.
  block.average = 87.6f;
  post_live(GUI_DATA_IN_RIDE_QUALITY, block);
  DashboardRideQuality tile;
  EXPECT_EQ(paint(tile, kSmallCell), 4);
  EXPECT_EQ(text_of(tile.box(0)), "Good\nRide");
  EXPECT_EQ(text_of(tile.box(1)), "88");
  EXPECT_EQ(at(tile, 2, 80), kYellowPixel);
  release_at(tile, 10, 10);
  EXPECT_EQ(switches_.take(), (std::vector<Switch>{{162, 0, 0}}));
}

TEST_F(SeedingFigureTest, TheAverageSpacingIsShownOnlyBetweenZeroAndThreeHundredSixtyInches) {
  struct Case {
    int status;
    float inches;
    int units;
    const char* text;
    const char* suffix;
  };
  // Both ends are left out: 0 and 360 give dashes. The check uses the inches before rounding, so
  // 359.9 passes and then reads "360". In centimetres 6.5 x 2.54 = 16.51 reads "16.5". Status 0
  // gives dashes even for a good figure.
  const Case cases[] = {
      {1, 6.5f, 0, "6.5", " in"}, {1, 6.5f, 1, "16.5", " cm"},  {1, 120.0f, 0, "120", " in"}, {1, 0.0f, 0, "--", ""},
      {1, 360.0f, 0, "--", ""},   {1, 359.9f, 0, "360", " in"}, {0, 6.5f, 0, "--", ""},       {1, -3.0f, 0, "--", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inches);
    post_units(c.units);
    population_status_t record{};
    record.state = static_cast<uint8_t>(c.status);
    // The figure comes from the population record, always in inches. The spacing block plays no
    // part in this tile.
    record.average_spacing_in = c.inches;
    post_live(GUI_DATA_IN_ROW_POPULATION, record);
    DashboardAverageSpacing tile;
    paint(tile, kWideCell);
    EXPECT_EQ(text_of(tile.box(1)), c.text);
    EXPECT_EQ(suffix_of(tile.box(1)), c.suffix);
    release_at(tile, 10, 10);
    EXPECT_TRUE(switches_.take().empty());
  }
}

TEST_F(SeedingFigureTest, TheSmallMembersLayTheirBoxesOutInBothCellClasses) {
  DashboardSRI sri;
  DashboardRideQuality ride;
  DashboardAverageSpacing spacing;
  DashboardSkipsMults skips;
  struct Case {
    DashboardButton* tile;
    TextBox* title;
    TextBox* value;
    const char* wide_title;
    const char* small_title;
    Rect wide_value;  // relative to the tile
    Rect small_value;
    int small_font;
    Pixel body;
  };
  // Only the skips turn yellow, since they take the status 4 posted below. The ride and average
  // spacing tiles read other records, which this test does not fill, and stay green.
  const Case cases[] = {
      {&sri, &sri.box(0), &sri.box(1), "SRI", "SRI", {1, 38, 152, 42}, {0, 40, 70, 38}, 28, kGreenPixel},
      {&ride,
       &ride.box(0),
       &ride.box(1),
       "Good Ride",
       "Good\nRide",
       {1, 38, 152, 42},
       {0, 40, 70, 38},
       26,
       kGreenPixel},
      {&spacing,
       &spacing.box(0),
       &spacing.box(1),
       "Seed Spacing",
       "Seed\nSpacing",
       {1, 38, 152, 42},
       {0, 40, 70, 38},
       26,
       kGreenPixel},
      {&skips, &skips.box(0), &skips.box(1), "Skips", "Skips", {0, 38, 76, 42}, {0, 17, 70, 23}, 21, kYellowPixel},
  };
  post_singulation(singulation_block(4, 90.0f));  // the release index 0 is good
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wide_title);
    // Each tile is laid out wide first and then small, so the second layout has to replace titles,
    // boxes and fonts of the first.
    paint(*c.tile, kWideCell);
    EXPECT_EQ(text_of(*c.title), c.wide_title);
    EXPECT_EQ(c.value->rect(), placed_in(c.tile->rect(), c.wide_value));
    paint(*c.tile, kSmallCell);
    EXPECT_EQ(text_of(*c.title), c.small_title);
    EXPECT_EQ(c.value->rect(), placed_in(c.tile->rect(), c.small_value));
    EXPECT_EQ(c.value->font_size(), c.small_font);
    EXPECT_EQ(at(*c.tile, 1, 82), c.body);
  }
}

TEST_F(SeedingFigureTest, InSidedressModeEveryMemberIsVeiled) {
  post_singulation(singulation_block(1, 99.0f));
  post_system([](system_info_data& info) { info.system_mode = 2; });
  DashboardSingulation singulation;
  DashboardSkipsMults skips;
  paint(skips, kSmallCell);
  EXPECT_FALSE(skips.enabled());
  // The veil is blended over the body's green, so near() leaves room for rounding.
  EXPECT_TRUE(near(at(skips, 2, 80), {0, 128, 0})) << at(skips, 2, 80);
  paint(singulation, kLargeCell);
  EXPECT_FALSE(singulation.enabled());
  EXPECT_TRUE(near(at(singulation, 182, 178), {0, 128, 0})) << at(singulation, 182, 178);
  post_system([](system_info_data& info) { info.system_mode = 0; });
  // Leaving the mode needs no new placing: an ordinary update enables the tile again.
  singulation.update(gui_data(), false);
  EXPECT_TRUE(singulation.enabled());
}

TEST_F(SeedingFigureTest, EachMemberSubscribesForItsWindowWithItsMasks) {
  DashboardSingulation singulation;
  DashboardSpacing spacing;
  DashboardSkipsMults skips;
  DashboardSRI sri;
  DashboardRideQuality ride;
  DashboardAverageSpacing average;
  DashboardPopulation population;
  struct Case {
    DashboardButton* tile;
    uint32_t mask0;
    uint32_t mask1;
  };
  // All seven share 0x80000 in the first word and 0x40000 in the second. The spacing tile adds
  // 0x400000 to the singulation's first word, and the skips go without its 0x20. A tile that
  // starts reading another record needs its mask changed here too, or it misses that record's
  // changes.
  const Case cases[] = {{&singulation, 0x281020, 0x40000}, {&spacing, 0x681020, 0x40000}, {&skips, 0x281000, 0x40000},
                        {&sri, 0x280000, 0x40000},         {&ride, 0x2081000, 0x40000},   {&average, 0x181000, 0x40000},
                        {&population, 0x1181120, 0x440006}};
  for (const Case& c : cases) {
    // Window, rectangle and size class are the same for all tiles, because only the subscription
    // is checked.
    c.tile->place(7, nullptr, gui_data(), kLargeTileClass, {5, 5, 184, 180});
    const auto& entries = model().subscribers();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const SubscriberEntry& entry) { return entry.subscriber == c.tile; });
    // ASSERT ends the test here. With EXPECT the lines below would go on to read through the end
    // iterator.
    ASSERT_NE(found, entries.end()) << c.tile->tile_id();
    EXPECT_EQ(found->window, 7);
    EXPECT_EQ(found->masks, (std::array<uint32_t, kChangeWords>{c.mask0, c.mask1, 0, 0})) << c.tile->tile_id();
  }
}

TEST_F(SeedingFigureTest, TheFactoryBuildsTheFamilyIntoItsSlots) {
  DashboardButtonCollection::create_buttons();
  // The cast gives null for an empty slot as well as for a tile of another type, so one check
  // covers both.
  EXPECT_NE(dynamic_cast<DashboardPopulation*>(DashboardButtonCollection::button(2)), nullptr);
  EXPECT_NE(dynamic_cast<DashboardSingulation*>(DashboardButtonCollection::button(3)), nullptr);
  EXPECT_NE(dynamic_cast<DashboardSpacing*>(DashboardButtonCollection::button(5)), nullptr);
  EXPECT_NE(dynamic_cast<DashboardSkipsMults*>(DashboardButtonCollection::button(6)), nullptr);
  EXPECT_NE(dynamic_cast<DashboardSRI*>(DashboardButtonCollection::button(7)), nullptr);
  EXPECT_NE(dynamic_cast<DashboardRideQuality*>(DashboardButtonCollection::button(8)), nullptr);
  EXPECT_NE(dynamic_cast<DashboardAverageSpacing*>(DashboardButtonCollection::button(9)), nullptr);
}

TEST(GradientBarTest, PositionsAreWholePixelsWithinTheBar) {
  struct Case {
    double offset;
    double span;
    int width;
    int position;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The position is offset x width / span, cut to a whole pixel and held between 0 and width - 1:
  // 3.99 x 184 / 4 = 183.54 gives 183. The limit has to come before the conversion, since 1e300
  // does not fit an int. NaN, a span of 0 or less and a width of 0 all give 0.
  const Case cases[] = {
      {1.5, 4.0, 184, 69},   {0.0, 4.0, 184, 0},     {-2.0, 4.0, 184, 0}, {4.0, 4.0, 184, 183},
      {3.99, 4.0, 184, 183}, {1e300, 1.0, 154, 153}, {nan, 4.0, 184, 0},  {1.0, 0.0, 184, 0},
      {1.0, -4.0, 184, 0},   {1.0, nan, 184, 0},     {1.0, 4.0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gradient_bar_position(c.offset, c.span, c.width), c.position) << c.offset << " / " << c.span;
  }
  // Slots 0, 5 and 6 are the large, six and tall bars, all starting at y 80. A slot without a bar
  // gives an empty rectangle, and a class without a slot gives -1.
  EXPECT_EQ(gradient_bar_rect(0), (Rect{0, 80, 184, 30}));
  EXPECT_EQ(gradient_bar_rect(5), (Rect{0, 80, 184, 25}));
  EXPECT_EQ(gradient_bar_rect(6), (Rect{0, 80, 154, 25}));
  EXPECT_EQ(gradient_bar_rect(1), Rect{});
  EXPECT_EQ(gradient_bar_slot(11), -1);
}

class SeedingRedrawTest : public SeedingFigureTest {
 protected:
  void SetUp() override {
    SeedingFigureTest::SetUp();
    // The skip leaves SetUp before the probe is made, and the test body does not run. TearDown
    // still does, and resetting an empty pointer there does no harm.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    probe_ = std::make_unique<RedrawProbe>();
  }
  void TearDown() override {
    // The probe goes first, in the reverse order of SetUp, while the base fixture is still in
    // place.
    probe_.reset();
    SeedingFigureTest::TearDown();
  }

  // Held by pointer because it may be made only after the display has been opened.
  std::unique_ptr<RedrawProbe> probe_;
};

TEST_F(SeedingRedrawTest, ARefreshWithoutChangesQueuesNothingAndAMovedMarkerQueuesItsBand) {
  post_singulation(block_with_rows(1));
  SpacingBlock spacing = spacing_block(1, 95.0f);
  spacing.drive_unstable = {0, 1, 0, 0};
  post_live(GUI_DATA_IN_ROW_SPACING, spacing);
  post_system([](system_info_data& info) { info.planting = 1; });
  DashboardSingulation singulation;
  DashboardSpacing warned;
  place(singulation, kLargeCell, probe_->widget());
  place(warned, kSixCell, probe_->widget());
  EXPECT_EQ(text_of(warned.box(0)), "Unstable Drive 2");
  // Discards what the two placings queued, so the next call reports the refresh alone.
  probe_->take_area();
  singulation.update(gui_data(), true);
  warned.update(gui_data(), true);
  EXPECT_EQ(probe_->take_area(), Rect{});

  // A row marker moved: the bar with the triangles below it, 12 to each
  // side (cut at the area's left edge) and below.
  SingulationBlock block = block_with_rows(1);
  // Row 2 at 91.3 % remains the lowest, so the bar still runs from 68 to 100 and the scale marks
  // keep their texts. Only this marker moves, from 183 to (97 - 68) x 184 / 32 = 166.
  block.rows[4].singulation = 97.0f;
  post_singulation(block);
  singulation.update(gui_data(), true);
  // The bar begins at 5 + 80 = 85. Its left edge with the margin, 5 - 12 = -7, is cut to 0, and
  // the right edge is 5 + 184 + 12 = 201, which is therefore the width.
  EXPECT_EQ(probe_->take_area(), (Rect{0, 85, 5 - 12 + 184 + 24, 30 + 12}));
}

// A lowest row of 97.5 % puts the scale from 92 to 100: the marks read
// 94 %, 96 % and 98 % and are drawn in their boxes of each bar class.
TEST_F(SeedingFigureTest, TheScaleMarksAreDrawnInTheirBoxesOfEachBarClass) {
  struct Case {
    CellRef cell;
    Rect marks[3];  // relative to the tile
  };
  // Each mark is a quarter of the bar wide, 184 / 4 = 46 or 154 / 4 cut to 38, and centred on its
  // tick: 23 + 46 / 2 = 46. They begin right under the bar, at 80 + 30 = 110 or 80 + 25 = 105.
  const Case cases[] = {
      {kLargeCell, {{23, 110, 46, 12}, {69, 110, 46, 12}, {115, 110, 46, 12}}},
      {kSixCell, {{23, 105, 46, 11}, {69, 105, 46, 11}, {115, 105, 46, 11}}},
      {kTallCell, {{19, 105, 38, 11}, {58, 105, 38, 11}, {97, 105, 38, 11}}},
  };
  const char* const texts[] = {"94%", "96%", "98%"};
  // An average of 100 % puts the value marker at the bar's right end, clear of the last mark, so
  // its black is not counted as text.
  SingulationBlock block = singulation_block(1, 100.0f, 4);
  block.rows[2].singulation = 97.5f;
  // An excluded row loses its marker but still sets the bar's low end when it is named as the
  // lowest.
  block.rows[2].excluded = 1;  // no marker of its own over the marks
  block.lowest_row = 2;
  block.highest_row = 0;
  post_singulation(block);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.cell.layout << " slot " << c.cell.slot);
    DashboardSingulation tile;
    paint(tile, c.cell);
    EXPECT_FLOAT_EQ(tile.bar_low(), 92.0f);
    for (int i = 0; i < 3; ++i) {
      const Rect& mark = c.marks[i];
      EXPECT_EQ(tile.box(6 + i).rect(), placed_in(tile.rect(), mark)) << i;
      EXPECT_EQ(text_of(tile.box(6 + i)), texts[i]) << i;
      // Counts black pixels instead of comparing shapes, so the check does not depend on the font.
      // It only proves that something was drawn inside the box.
      int ink = 0;
      for (int y = mark.y; y < mark.y + mark.h; ++y) {
        for (int x = mark.x; x < mark.x + mark.w; ++x) ink += at(tile, x, y) == kBlackPixel ? 1 : 0;
      }
      EXPECT_GT(ink, 0) << "mark " << i;
    }
    EXPECT_EQ(at(tile, c.marks[0].x - 4, c.marks[0].y + 5), kGreenPixel);  // left of the first mark
  }
}

}  // namespace
}  // namespace Gui::test
