// The test stand's spacing histogram: its scale and bar heights, the bars
// and marks it paints in the strip, an all-empty histogram, the body alone
// in other cells, and the strip moving on from a histogram of another test.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard/test_stand_tiles/calvex_ultra_tile_fixture.h"
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra_histogram.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

constexpr Pixel kHistogramBarGreen{0, 255, 0};
// Colour of the marks at zero, twice and 2.5 times the target; the mark at the target itself has
// the darker grey below, which lets a test tell the two apart.
constexpr Pixel kHistogramMarkGrey{128, 128, 128};
constexpr Pixel kHistogramTargetGrey{64, 64, 64};

// Posts a run and a histogram as the data processing side would, then checks the tile through its
// computed figures and through the pixels it paints. The run supplies the seed count and target,
// the histogram the bins; their test numbers have to agree for the histogram to keep the strip.
class CalvexUltraHistogramTest : public CalvexUltraTileTest {
 protected:
  void post_histogram(int32_t test_id, const std::vector<std::pair<int, int16_t>>& bins) {
    CalvexUltraHistogram histogram{};
    histogram.test_number = test_id;
    // Bins not listed stay 0 from the value initialisation above.
    for (const auto& [bin, count] : bins) histogram.bins[bin] = static_cast<uint16_t>(count);
    post_record(GUI_DATA_IN_CXULTRA_HISTOGRAM, histogram);
  }
  void post_test(int32_t test_id, int16_t seeds, float target_spacing) {
    CalvexUltraTestRecord run{};
    run.test_number = static_cast<uint32_t>(test_id);
    run.seed_count = seeds;
    // In feet: 0.5 is a target of 6 inches. With 0 there is no target, and neither marks nor
    // labels are drawn.
    run.set_nominal_spacing_distance = target_spacing;
    post_run(run);
  }
  void show_in_strip() {
    place_in_cell(tile_, kTestStandLayout, kBottomStripSlot);
    EXPECT_EQ(paint_in_cell(tile_, kTestStandLayout, kBottomStripSlot), 9);
  }
  // The test stand's run screen with `strip` in its strip.
  void show_test_stand(int32_t strip) {
    // The mode and the chosen strip are set first, so that they are in place when the window's
    // tiles are placed.
    post_info(system_info_with_mode(kTestStandMode));
    bottom_strip_state().strip_tile = strip;
    dashboard_collection().place_for_window(kTestStandDashboardWindow, nullptr, strip, gui_data(), nullptr, false, 0,
                                            0);
  }
  static system_info_data system_info_with_mode(int mode) {
    system_info_data info{};
    info.system_mode = static_cast<uint8_t>(mode);
    return info;
  }
  // Green pixels in the column of a bin inside the plot frame, whose white
  // lines cover the top and bottom row of the plot (y + 1 and y + 67).
  int green_in_bin(int bin) const {
    // Bars repeat every 9 pixels and are 7 wide, leaving a gap of 2: bin 0 covers x + 8 to x + 14
    // and bin 1 starts at x + 17. The 65 rows run from y + 2 to y + 66.
    const Rect column{tile_.rect().x + 9 * bin + 8, tile_.rect().y + 2, 7, 65};
    int count = 0;
    for (int y = column.y; y < column.y + column.h; ++y) {
      for (int x = column.x; x < column.x + column.w; ++x) count += surface_.at(x, y) == kHistogramBarGreen ? 1 : 0;
    }
    return count;
  }

  DashboardCalvexUltraHistogram tile_;
};

TEST_F(CalvexUltraHistogramTest, TheScaleIsATenthOfTheSeedsOrTheLargestBin) {
  struct Case {
    int16_t seeds;
    int16_t largest;
    int32_t scale;
    int32_t height;
  };
  // The scale is the larger of seeds / 10 and the largest bin, in whole numbers: 1000 seeds give
  // 100 against a bin of 40, while 9 seeds give 0, so the bin of 3 decides.
  const Case cases[] = {
      {1000, 40, 100, 26},  // 40 x 67 / 100
      {100, 40, 40, 67},
      {9, 3, 3, 67},
      {1000, 100, 100, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seeds << " seeds, largest bin " << c.largest);
    post_test(1, c.seeds, 0.0f);
    post_histogram(1, {{7, c.largest}, {30, 1}});
    show_in_strip();
    EXPECT_EQ(tile_.scale_maximum(), c.scale);
    EXPECT_EQ(tile_.bar_height(7), c.height);
    // A bin of one seed, cut to whole pixels: 0 at scale 100, 1 at scale 40 and 22 at scale 3.
    EXPECT_EQ(tile_.bar_height(30), 67 / c.scale);
    EXPECT_EQ(tile_.bar_height(8), 0);
    // The frame hides the bar's bottom row, and the top row too when the bar is full. A height of
    // 26 shows 25 rows, or 175 pixels; a height of 67 shows 65 rows, or 455 pixels.
    EXPECT_EQ(green_in_bin(7), 7 * std::min(c.height - 1, 65));
    EXPECT_EQ(green_in_bin(8), 0);
  }
}

TEST_F(CalvexUltraHistogramTest, TheBarsStandOnThePlotFloorOnADarkRedBody) {
  post_test(1, 1000, 0.0f);
  post_histogram(1, {{0, 40}, {49, 100}});
  show_in_strip();
  const Rect& tile = tile_.rect();
  EXPECT_EQ(tile.w, 464);
  EXPECT_EQ(surface_.at(tile.x + 8, tile.y + 66), kHistogramBarGreen);
  EXPECT_EQ(surface_.at(tile.x + 8, tile.y + 67), (Pixel{255, 255, 255})) << "the frame over the floor";
  // At scale 100 the bin of 40 is 26 high. Counted up from the floor at y + 67 its top row is y +
  // 42, and the row above must be body.
  EXPECT_EQ(surface_.at(tile.x + 14, tile.y + 42), kHistogramBarGreen);
  EXPECT_EQ(surface_.at(tile.x + 14, tile.y + 41), status_pixel(9));
  // Bin 49 holds the full 100 and is 67 high; y + 2 is the highest of its rows that the frame
  // leaves visible.
  EXPECT_EQ(surface_.at(tile.x + 9 * 49 + 8, tile.y + 2), kHistogramBarGreen);
  EXPECT_EQ(surface_.at(tile.x + 15, tile.y + 60), status_pixel(9)) << "the gap between bars";
  // The white plot frame and the body below it.
  EXPECT_EQ(surface_.at(tile.x + 5, tile.y + 30), (Pixel{255, 255, 255}));
  EXPECT_EQ(surface_.at(tile.x + 459, tile.y + 30), (Pixel{255, 255, 255}));
  EXPECT_EQ(surface_.at(tile.x + 200, tile.y + 83), status_pixel(9));
}

TEST_F(CalvexUltraHistogramTest, AnEmptyHistogramWithFewSeedsDrawsNoBars) {
  post_test(1, 1000, 0.5f);
  post_histogram(1, {{12, 50}});
  show_in_strip();
  // Makes sure a bar was painted first, so that the missing bars further down are a real change.
  ASSERT_GT(green_in_bin(12), 0);
  // Every bin empty and fewer than 10 seeds: the scale is 0.
  post_test(1, 9, 0.5f);
  post_histogram(1, {});
  tile_.update(gui_data(), false);
  paint_in_cell(tile_, kTestStandLayout, kBottomStripSlot);
  // 9 / 10 is 0 in whole numbers and the largest bin is 0 too. Bar heights divide by the scale, so
  // this case has to give 0 for each bin without dividing.
  EXPECT_EQ(tile_.scale_maximum(), 0);
  for (int bin = 0; bin < DashboardCalvexUltraHistogram::kBins; ++bin) {
    EXPECT_EQ(tile_.bar_height(bin), 0) << bin;
    EXPECT_EQ(green_in_bin(bin), 0) << bin;
  }
  EXPECT_EQ(surface_.at(tile_.rect().x + 187, tile_.rect().y + 30), kHistogramTargetGrey) << "the marks stay";
}

TEST_F(CalvexUltraHistogramTest, MarksStandAtTheirShareOfTheTargetAndNoneWithoutATarget) {
  post_test(1, 1000, 0.5f);
  post_histogram(1, {});
  show_in_strip();
  const Rect& tile = tile_.rect();
  // v = 0 at x + 7, the target at x + 187, twice the target at x + 367,
  // 2.5 targets at x + 457 (two pixels wide, left of the line's centre).
  EXPECT_EQ(surface_.at(tile.x + 7, tile.y + 30), kHistogramMarkGrey);
  EXPECT_EQ(surface_.at(tile.x + 186, tile.y + 30), kHistogramTargetGrey);
  EXPECT_EQ(surface_.at(tile.x + 187, tile.y + 30), kHistogramTargetGrey);
  EXPECT_EQ(surface_.at(tile.x + 366, tile.y + 30), kHistogramMarkGrey);
  EXPECT_EQ(surface_.at(tile.x + 456, tile.y + 30), kHistogramMarkGrey);
  EXPECT_EQ(surface_.at(tile.x + 187, tile.y + 69), status_pixel(9)) << "lines end at the plot floor";

  // "Mults" would be cut at the tile's left edge if centred: it starts at
  // its line.
  const Rect left_of_line{tile.x, tile.y + 70, 7, 14};
  const Rect right_of_line{tile.x + 7, tile.y + 70, 30, 14};
  // A point of plain body between the labels, used as the reference for finding label pixels.
  const uint32_t body = surface_.raw(tile.x + 200, tile.y + 83);
  EXPECT_EQ(surface_.count_changed(left_of_line, body, true), 0);
  EXPECT_GT(surface_.count_changed(right_of_line, body, true), 0);

  // The same tile is updated with a target of 0, so marks already painted must disappear as well,
  // along with their labels.
  post_test(1, 1000, 0.0f);
  tile_.update(gui_data(), false);
  paint_in_cell(tile_, kTestStandLayout, kBottomStripSlot);
  for (const int x : {7, 187, 366, 456}) EXPECT_EQ(surface_.at(tile.x + x, tile.y + 30), status_pixel(9)) << x;
  EXPECT_EQ(surface_.count_changed({tile.x + 7, tile.y + 70, 450, 14}, body, true), 0) << "no labels";
}

TEST_F(CalvexUltraHistogramTest, AChangedBarQueuesItsColumnAndAChangedScaleOrTargetTheTile) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  RedrawProbe probe;
  const DashboardCell cell = dashboard_cell(kTestStandLayout, kBottomStripSlot);
  post_test(1, 1000, 0.5f);
  post_histogram(1, {{3, 50}});
  tile_.place(0, probe.widget(), gui_data(), cell.size_class, tile_rect_of_cell(cell.rect));
  tile_.update(gui_data(), true);
  // Drops the area queued by the forced update, so the checks that follow see just their own
  // change.
  probe.take_area();
  const Rect& tile = tile_.rect();
  const Rect whole = cell.rect;  // the tile with its frame

  // 60 is still below the 100 that comes from the seeds, so the scale holds and no other bar
  // moves. The area is the full 67 rows of the column, which also clears a bar that shrinks.
  post_histogram(1, {{3, 60}});
  tile_.update(gui_data(), false);
  EXPECT_EQ(probe.take_area(), (Rect{tile.x + 9 * 3 + 8, tile.y + 1, 7, 67})) << "the bar's own column";
  tile_.update(gui_data(), false);
  EXPECT_EQ(probe.take_area(), Rect{}) << "nothing changed";
  // 200 exceeds 100 and becomes the scale. That changes the height of bar 3 as well, though its
  // count stayed the same, so a single column would not do.
  post_histogram(1, {{3, 60}, {4, 200}});
  tile_.update(gui_data(), false);
  EXPECT_EQ(probe.take_area(), whole) << "a new scale";
  post_test(1, 1000, 0.75f);
  tile_.update(gui_data(), false);
  EXPECT_EQ(probe.take_area(), whole) << "a new target";
  post_units(1);
  tile_.update(gui_data(), false);
  EXPECT_EQ(probe.take_area(), whole) << "other units";
}

TEST(CalvexUltraHistogramMarkTest, NumericMarksShowInchesOrCentimetres) {
  struct Case {
    double feet;
    bool metric;
    const char* text;
  };
  // Feet times 12 for inches or times 30.48 for centimetres, to one decimal: 0.5 gives 6.0 or
  // 15.24, shown as 15.2.
  const Case cases[] = {
      {0.5, false, "6.0"}, {0.5, true, "15.2"}, {0.175, false, "2.1"}, {1.25, true, "38.1"}, {0.0, false, "0.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(cx_histogram_mark_text(c.feet, c.metric), c.text) << c.feet;
}

TEST_F(CalvexUltraHistogramTest, TheLastLabelIsCentredUnlessItWouldPassTheTilesRightEdge) {
  post_test(1, 1000, 0.5f);
  post_histogram(1, {});
  struct Case {
    int layout;
    int width;
    bool centred;
  };
  // The six-tile layout's strip is 546 wide; beside the test stand's
  // start button it is 464 wide, too narrow for "15.0" centred on x + 457.
  const Case cases[] = {{4, 546, true}, {kTestStandLayout, 464, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    place_in_cell(tile_, c.layout, kBottomStripSlot);
    EXPECT_EQ(paint_in_cell(tile_, c.layout, kBottomStripSlot), 9);
    const Rect& tile = tile_.rect();
    ASSERT_EQ(tile.w, c.width);
    const uint32_t body = surface_.raw(tile.x + 200, tile.y + 83);
    // Five columns from two pixels right of the last line up to the edge of the 464 wide tile. A
    // centred label leaves ink here; one moved left ends before it. The label is 2.5 x 0.5 feet,
    // or 15.0 inches.
    const Rect right_of_line{tile.x + 459, tile.y + 70, 5, 14};
    const Rect left_of_line{tile.x + 430, tile.y + 70, 26, 14};
    EXPECT_EQ(surface_.count_changed(right_of_line, body, true) > 0, c.centred);
    EXPECT_GT(surface_.count_changed(left_of_line, body, true), 0);
  }
}

TEST_F(CalvexUltraHistogramTest, OutsideTheStripOnlyTheBodyIsDrawn) {
  post_test(1, 1000, 0.5f);
  post_histogram(1, {{3, 60}});
  place_in_cell(tile_, kTestStandLayout, 0);
  EXPECT_EQ(paint_in_cell(tile_, kTestStandLayout, 0), 9);
  // The tile's own corner is the reference, and no pixel of the tile may differ from it: no frame,
  // bars, marks or labels.
  const uint32_t body = surface_.raw(tile_.rect().x, tile_.rect().y);
  EXPECT_EQ(surface_.at(tile_.rect().x, tile_.rect().y), status_pixel(9));
  EXPECT_EQ(surface_.count_changed(tile_.rect(), body, true), 0);
}

TEST_F(CalvexUltraHistogramTest, AHistogramOfAnotherTestMovesTheStripOn) {
  show_test_stand(kTestStandHistogramStrip);
  post_test(4, 1000, 0.5f);
  post_histogram(4, {{3, 60}});
  tile_.update(gui_data(), false);
  EXPECT_EQ(bottom_strip_state().strip_tile, kTestStandHistogramStrip);
  // The run is now test 5 while the histogram still belongs to test 4; this mismatch is what moves
  // the strip on.
  post_test(5, 0, 0.5f);
  tile_.update(gui_data(), false);
  EXPECT_NE(bottom_strip_state().strip_tile, kTestStandHistogramStrip);
  // 60 x 67 / 100 is 40, still on the scale of test 4's 1000 seeds: the update that moved the
  // strip on left the figures alone.
  EXPECT_EQ(tile_.bar_height(3), 40) << "nothing else happens";
  // Not the strip tile: it keeps its bars.
  tile_.update(gui_data(), false);
  // No longer in the strip, the tile does take the new run. Its 0 seeds leave the largest bin, 60,
  // as the scale, so bar 3 grows to the full 67.
  EXPECT_EQ(tile_.bar_height(3), 67);
  // A touch moves the strip on.
  show_test_stand(kTestStandHistogramStrip);
  release_at(tile_, 300, 420);
  EXPECT_NE(bottom_strip_state().strip_tile, kTestStandHistogramStrip);
}

}  // namespace
}  // namespace Gui::test
