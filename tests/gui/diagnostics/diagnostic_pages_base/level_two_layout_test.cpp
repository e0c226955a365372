// The level-two screens' geometry without drawing: the fixed buttons, the
// bottom boxes (spread, centred, joined), the areas in both modes, the
// narrow tables, the extra table and the column breaks.
#include "gui/diagnostics/diagnostic_pages_base/level_two_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace Gui::test {
namespace {

// Builds an input of six columns, the smallest count that is not laid out as narrow. The copy
// stops at the capacity of bottom_ids while bottom_count takes the size of the whole list, so a
// list passed here must fit the array. The mode keeps the struct's default unless the test sets
// it.
LevelTwoLayoutInput with_bottom(std::vector<int> ids, bool joined = false, bool gyro = true) {
  LevelTwoLayoutInput input;
  input.column_count = 6;
  input.bottom_count = static_cast<int>(ids.size());
  for (std::size_t i = 0; i < ids.size() && i < input.bottom_ids.size(); ++i) input.bottom_ids[i] = ids[i];
  input.bottom_values_joined = joined;
  input.gyro_fitted = gyro;
  return input;
}

// Reads bottom_box_count entries, not the whole array, so comparing the result with an expected
// vector checks the number of boxes along with their places.
std::vector<int> xs(const LevelTwoLayout& layout) {
  std::vector<int> result;
  for (int j = 0; j < layout.bottom_box_count; ++j)
    result.push_back(layout.bottom_rects[static_cast<std::size_t>(j)].x);
  return result;
}

TEST(LevelTwoLayoutTest, TitleAndControlButtonsSitAtTheirFixedPlaces) {
  // The same numbers must hold in both modes. Title buttons end at 61 + 32 = 93 and control
  // buttons at 51 + 42 = 93, which is where the information box begins. The control buttons run
  // from right to left and touch: 345 + 97 = 442.
  for (const int mode : {kLevelTwoDiagramMode, kLevelTwoTableMode}) {
    LevelTwoLayoutInput input;
    input.mode = mode;
    input.column_count = 3;
    const LevelTwoLayout layout = compute_level_two_layout(input);
    EXPECT_EQ(layout.title_rects[0], (Rect{11, 61, 97, 32}));
    EXPECT_EQ(layout.title_rects[1], (Rect{117, 61, 97, 32}));
    EXPECT_EQ(layout.title_rects[2], (Rect{224, 61, 97, 32}));
    EXPECT_EQ(layout.control_rects[0], (Rect{442, 51, 97, 42}));
    EXPECT_EQ(layout.control_rects[1], (Rect{345, 51, 97, 42}));
    EXPECT_EQ(layout.control_rects[2], (Rect{248, 51, 97, 42}));
  }
}

TEST(LevelTwoLayoutTest, BottomBoxesSpreadOverTheAreaAndFewerThanFiveAreCentredInTheLayoutOfFive) {
  struct Case {
    std::vector<int> ids;
    bool gyro;
    std::vector<int> x;
    int width;
  };
  // Six boxes step by about 88 pixels: 78 of box and a gap of nearly 10. Three boxes take the
  // middle places of the row of five, so they start at its second x, 116, and a single box takes
  // the third, 222. Id 5 is the gyro box: without a gyro the four ids give three boxes, placed
  // exactly like {0, 1, 2}.
  const Case cases[] = {
      {{0, 1, 2, 3, 4, 5}, true, {11, 99, 187, 275, 363, 451}, 78},
      {{0, 1, 2, 3, 4}, true, {11, 116, 222, 328, 433}, 95},
      {{0, 1, 2}, true, {116, 222, 328}, 95},
      {{0}, true, {222}, 95},
      // Without a gyro its box is left out of the count.
      {{0, 1, 5, 2}, false, {116, 222, 328}, 95},
      {{0, 1, 2, 3, 4, 5, 6, 8}, true, {11, 77, 143, 209, 275, 341, 407, 473}, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.size());
    const LevelTwoLayout layout = compute_level_two_layout(with_bottom(c.ids, false, c.gyro));
    EXPECT_EQ(xs(layout), c.x);
    for (int j = 0; j < layout.bottom_box_count; ++j) {
      EXPECT_EQ(layout.bottom_rects[static_cast<std::size_t>(j)].y, 437);
      EXPECT_EQ(layout.bottom_rects[static_cast<std::size_t>(j)].w, c.width);
      EXPECT_EQ(layout.bottom_rects[static_cast<std::size_t>(j)].h, 32);
    }
  }
}

TEST(LevelTwoLayoutTest, ThreeBoxesAreCentredBetweenTheEdgesOfTheDetailsArea) {
  const LevelTwoLayout layout = compute_level_two_layout(with_bottom({0, 1, 2}));
  // The details area runs from x 1 to x 539. The boxes start at 116 and end at 328 + 95 = 423, so
  // the margins are 115 and 116; the pixel of difference comes from cutting positions to whole
  // numbers.
  const int left_margin = layout.bottom_rects[0].x - 1;
  const int right_margin = 539 - (layout.bottom_rects[2].x + layout.bottom_rects[2].w);
  EXPECT_LE(std::abs(left_margin - right_margin), 1);
}

TEST(LevelTwoLayoutTest, JoinedBoxesTouchAndAreTallerUnlessASpacerKeepsTheGaps) {
  const LevelTwoLayout joined = compute_level_two_layout(with_bottom({0, 1, 2, 3, 4, 8}, true));
  // An assertion, not an expectation, because the loop below reads six rectangles whatever the
  // count is.
  ASSERT_EQ(joined.bottom_box_count, 6);
  for (int j = 0; j < 6; ++j) {
    const Rect& box = joined.bottom_rects[static_cast<std::size_t>(j)];
    EXPECT_EQ(box.h, 41);
    if (j > 0) {
      const Rect& left = joined.bottom_rects[static_cast<std::size_t>(j - 1)];
      // One pixel is allowed because x and width are whole numbers cut separately from fractional
      // values, so a box's right edge can fall just short of its neighbour's left edge.
      EXPECT_LE(std::abs(left.x + left.w - box.x), 1) << "box " << j << " touches its neighbour";
    }
  }
  EXPECT_EQ(joined.bottom_rects[0].x, 1);
  // The joined row covers the full 538 pixels from x 1 instead of starting at 11. Shared by six
  // that is 89.67, cut to 89.
  EXPECT_EQ(joined.bottom_rects[0].w, 89);

  // A spacer: the gaps stay 9.684 and each box is widened by them.
  const LevelTwoLayout spaced = compute_level_two_layout(with_bottom({0, 1, 7, 2, 3, 8}, true));
  const LevelTwoLayout plain = compute_level_two_layout(with_bottom({0, 1, 7, 2, 3, 8}, false));
  for (int j = 0; j < 6; ++j) {
    const Rect& box = spaced.bottom_rects[static_cast<std::size_t>(j)];
    const Rect& unjoined = plain.bottom_rects[static_cast<std::size_t>(j)];
    // Half a gap is added on either side, so the box keeps its centre. A plain box at 11 with
    // width 78 would become x 6 (from 6.158) and width 87 (from 87.684). The height is the joined
    // 41 even though the gaps remain.
    EXPECT_EQ(box.x, static_cast<int>(unjoined.x - 9.684 / 2));
    EXPECT_EQ(box.w, static_cast<int>(unjoined.w + 9.684));
    EXPECT_EQ(box.h, 41);
  }
}

TEST(LevelTwoLayoutTest, TheMainAreaDependsOnModeColumnsBottomValuesAndTheInformationLine) {
  struct Case {
    int mode;
    int columns;
    bool bottom;
    bool info;
    Rect main;
  };
  // Bottom values take 41 pixels: the area then ends at 103 + 326 = 429 instead of 470. Diagram
  // mode moves the left and top edges in by 10 but keeps the right edge at 530 and the same
  // bottom. With the information line both modes start at 93 + 39 = 132, so the table loses 29
  // pixels of height and the diagram 19. Counts of six and more columns do not change the area.
  const Case cases[] = {
      {kLevelTwoTableMode, 6, false, false, {11, 103, 519, 367}},
      {kLevelTwoTableMode, 6, true, false, {11, 103, 519, 326}},
      {kLevelTwoDiagramMode, 6, true, false, {21, 113, 509, 316}},
      {kLevelTwoDiagramMode, 10, false, false, {21, 113, 509, 357}},
      // The information line needs 39 pixels below the title buttons.
      {kLevelTwoTableMode, 6, true, true, {11, 132, 519, 297}},
      {kLevelTwoDiagramMode, 7, true, true, {21, 132, 509, 297}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.columns << " " << c.bottom << " " << c.info);
    LevelTwoLayoutInput input = c.bottom ? with_bottom({0, 1}) : LevelTwoLayoutInput{};
    input.mode = c.mode;
    input.column_count = c.columns;
    input.has_info_text = c.info;
    const LevelTwoLayout layout = compute_level_two_layout(input);
    EXPECT_EQ(layout.main_area, c.main);
    // The line count depends on the mode, not on the height left over: an information line makes
    // the lines lower, not fewer. A page step is two lines less, 16 or 9.
    EXPECT_EQ(layout.lines, c.mode == kLevelTwoTableMode ? 18 : 11);
    EXPECT_EQ(layout.page_lines, layout.lines - 2);
  }
}

TEST(LevelTwoLayoutTest, TheInformationBoxFillsTheSpaceAboveTheTable) {
  LevelTwoLayoutInput input = with_bottom({0});
  input.has_info_text = true;
  input.mode = kLevelTwoTableMode;
  LevelTwoLayout layout = compute_level_two_layout(input);
  EXPECT_EQ(layout.info_box, (Rect{1, 93, 538, 39}));
  // Two pixels of border plus an inset of 10 across and 1 down, taken from both sides: {13, 96,
  // 514, 33}. The horizontal 12 matches what level_two_inset gives for a width of 538.
  EXPECT_EQ(layout.info_text_rect, (Rect{1 + 2 + 10, 93 + 2 + 1, 538 - 24, 39 - 6}));
  input.mode = kLevelTwoDiagramMode;
  layout = compute_level_two_layout(input);
  // Diagram mode moves the left edge to 165 but keeps the right one: 165 + 374 = 539.
  EXPECT_EQ(layout.info_box, (Rect{165, 93, 374, 39}));
}

TEST(LevelTwoLayoutTest, TableModeCellsTouchAndDiagramModeCellsKeepTheirGaps) {
  LevelTwoLayoutInput input = with_bottom({0, 1});
  input.column_count = 8;
  input.mode = kLevelTwoTableMode;
  const LevelTwoLayout table = compute_level_two_layout(input);
  EXPECT_EQ(table.header_rects[0].x, table.location_header_rect.x + table.location_header_rect.w);
  for (int k = 1; k < 8; ++k) {
    const Rect& left = table.header_rects[static_cast<std::size_t>(k - 1)];
    // Exact equality, unlike the joined bottom boxes: in table mode a column must begin on the
    // very pixel where the one before it ends, or the grid would show seams or overlaps.
    EXPECT_EQ(table.header_rects[static_cast<std::size_t>(k)].x, left.x + left.w) << k;
    EXPECT_EQ(table.cell_rects[3][static_cast<std::size_t>(k)].x, table.header_rects[static_cast<std::size_t>(k)].x);
  }
  EXPECT_EQ(table.line_rects[0].y, table.location_header_rect.y + table.location_header_rect.h);
  // The last of 18 lines and of 8 columns. Its edges show whether rounding has added up over the
  // table: it may pass the area's bottom by one pixel and stop up to two short of its right edge.
  const Rect& last_cell = table.cell_rects[17][7];
  EXPECT_LE(last_cell.y + last_cell.h, table.main_area.y + table.main_area.h + 1);
  EXPECT_GE(last_cell.x + last_cell.w, table.main_area.x + table.main_area.w - 2);

  input.mode = kLevelTwoDiagramMode;
  const LevelTwoLayout diagram = compute_level_two_layout(input);
  for (int k = 1; k < 8; ++k) {
    const Rect& left = diagram.header_rects[static_cast<std::size_t>(k - 1)];
    const int gap = diagram.header_rects[static_cast<std::size_t>(k)].x - (left.x + left.w);
    // A range, because the fractional gap comes out as different whole numbers depending on where
    // a column falls.
    EXPECT_GE(gap, 3) << k;
    EXPECT_LE(gap, 5) << k;
  }
  const int line_gap = diagram.line_rects[1].y - (diagram.line_rects[0].y + diagram.line_rects[0].h);
  EXPECT_GE(line_gap, 3);
  EXPECT_LE(line_gap, 5);
  const Rect& last = diagram.cell_rects[10][7];
  EXPECT_LE(last.y + last.h, diagram.main_area.y + diagram.main_area.h + 1);
}

TEST(LevelTwoLayoutTest, FewerThanSixColumnsKeepTheWidthOfSixAndAreCentred) {
  for (const int mode : {kLevelTwoDiagramMode, kLevelTwoTableMode}) {
    SCOPED_TRACE(mode);
    LevelTwoLayoutInput input = with_bottom({0});
    input.mode = mode;
    input.column_count = 6;
    const LevelTwoLayout six = compute_level_two_layout(input);
    input.column_count = 3;
    const LevelTwoLayout three = compute_level_two_layout(input);
    EXPECT_TRUE(three.narrow);
    EXPECT_EQ(three.laid_columns, 6);
    // The width is that of a six-column table, not of three columns stretched over the area.
    // Diagram mode is given two pixels of tolerance, table mode practically none.
    EXPECT_NEAR(three.column_width, six.column_width, mode == kLevelTwoDiagramMode ? 2.0 : 0.001);
    const int left = three.main_area.x - 1;
    const Rect& last = three.header_rects[2];
    const int right = 539 - (last.x + last.w);
    EXPECT_LE(std::abs(left - right), 12) << "left " << left << " right " << right;
    // Equal margins alone would also pass if three columns were stretched over the full width, so
    // the left edge must have moved well in from its usual 11 or 21.
    EXPECT_GT(three.main_area.x, 60);
  }
}

TEST(LevelTwoLayoutTest, ColumnsWithOtherSubLineCountsStartABreakOfOneMoreGap) {
  LevelTwoLayoutInput input = with_bottom({0});
  input.column_count = 6;
  input.column_sub_lines = {1, 1, 2, 2, 1, 1, 1, 1, 1, 1};
  const LevelTwoLayout layout = compute_level_two_layout(input);
  EXPECT_EQ(layout.breaks_before[1], 0);
  EXPECT_EQ(layout.breaks_before[2], 1);
  EXPECT_EQ(layout.breaks_before[3], 1);
  EXPECT_EQ(layout.breaks_before[4], 2);
  // Measures the space to the left of column k, so k must be at least 1.
  const auto gap = [&](int k) {
    const Rect& left = layout.header_rects[static_cast<std::size_t>(k - 1)];
    return layout.header_rects[static_cast<std::size_t>(k)].x - (left.x + left.w);
  };
  EXPECT_GE(gap(2) - gap(1), 3);
  EXPECT_LE(std::abs(gap(3) - gap(1)), 1);
  EXPECT_GE(gap(4) - gap(1), 3);
}

TEST(LevelTwoLayoutTest, AnExtraTableTakesLinesAndSitsAboveTheMainTable) {
  for (const int mode : {kLevelTwoDiagramMode, kLevelTwoTableMode}) {
    SCOPED_TRACE(mode);
    LevelTwoLayoutInput input = with_bottom({0, 1});
    input.mode = mode;
    input.column_count = 8;
    input.extra_row_count = 1;
    input.extra_column_count = 7;
    const LevelTwoLayout layout = compute_level_two_layout(input);
    const int lines = mode == kLevelTwoTableMode ? 18 : 11;
    EXPECT_EQ(layout.extra_rows, 1);
    EXPECT_EQ(layout.extra_columns, 7);
    // One extra row costs two lines, one more than the row itself: 18 becomes 16 and 11 becomes 9.
    EXPECT_EQ(layout.lines, lines - 2);
    EXPECT_EQ(layout.extra_area.x, layout.main_area.x);
    EXPECT_EQ(layout.extra_area.y + layout.extra_area.h + 21, layout.main_area.y);
    EXPECT_GT(layout.extra_area.h, 0);
    // The extra row fits its area, and the main lines keep the line height.
    const Rect& extra_row = layout.extra_row_rects[0];
    EXPECT_GE(extra_row.y, layout.extra_area.y);
    EXPECT_LE(extra_row.y + extra_row.h, layout.extra_area.y + layout.extra_area.h + 1);
    EXPECT_EQ(extra_row.h, layout.line_rects[0].h);
    // The extra table has seven columns and the main one eight, yet their cells are equally wide:
    // the extra table follows the main column width instead of spreading over the area.
    EXPECT_EQ(layout.extra_cell_rects[0][6].w, layout.cell_rects[0][6].w);

    input.extra_row_count = 40;
    // Forty rows are cut to 16 in table mode and 9 in diagram mode.
    EXPECT_EQ(compute_level_two_layout(input).extra_rows, lines - 2) << "at most the lines less 2";
  }
}

TEST(LevelTwoLayoutTest, InsetTakesTheBorderAndAFewPercent) {
  // The inset beyond the border grows with the side: 1 pixel for a width of 100, 10 for 538, 5 for
  // a height of 200. Sides of 10 still lose 1 pixel beyond the border, so it does not vanish on
  // small boxes.
  EXPECT_EQ(level_two_inset(Rect{10, 20, 100, 50}, 2), (Rect{10 + 3, 20 + 3, 94, 44}));
  EXPECT_EQ(level_two_inset(Rect{0, 0, 538, 200}, 2), (Rect{12, 7, 514, 186}));
  EXPECT_EQ(level_two_inset(Rect{0, 0, 10, 10}, 1), (Rect{2, 2, 6, 6}));
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: x 10 to 14 is
// inside, 15 is outside. Table cells that touch therefore never both claim a tap on their shared
// edge.
TEST(LevelTwoLayoutTest, PointInRectIsHalfOpen) {
  const Rect rect{10, 20, 5, 4};
  EXPECT_TRUE(point_in_rect(10, 20, rect));
  EXPECT_TRUE(point_in_rect(14, 23, rect));
  EXPECT_FALSE(point_in_rect(15, 20, rect));
  EXPECT_FALSE(point_in_rect(10, 24, rect));
  EXPECT_FALSE(point_in_rect(9, 21, rect));
}

}  // namespace
}  // namespace Gui::test
