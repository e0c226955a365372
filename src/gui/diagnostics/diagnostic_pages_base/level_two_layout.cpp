/*
 * Turns the counts and flags a screen answers into pixel rectangles, keeping no state between
 * calls. compute_level_two_layout first settles lines, columns and gaps, then places the buttons
 * and bottom boxes. The main area comes next, and the extra table is cut from its top before the
 * information box is fitted above. Line height and column width follow from what is left, and
 * headers, labels and cells from those. The steps pass their results on through one
 * LevelTwoLayout, so their order matters.
 */
#include "gui/diagnostics/diagnostic_pages_base/level_two_layout.h"

#include <algorithm>

namespace Gui {

namespace {

constexpr int kDetailsX = 1;
constexpr int kDetailsWidth = 538;
// Positions are kept as fractions and rounded per button: the title buttons land at x = 11, 117
// and 224.
constexpr double kTitleButtonStart = 10.684;
constexpr double kTitleButtonStep = 106.524;
constexpr int kTitleButtonY = 61;
constexpr int kTitleButtonWidth = 97;
constexpr int kTitleButtonHeight = 32;
constexpr double kControlButtonRight = 539.0;
// Control buttons are counted from the right edge: index 0 is at x = 442, then 345 and 248. Each
// is 97 wide, so neighbours touch.
constexpr double kControlButtonStep = 96.84;
constexpr int kControlButtonY = 51;
constexpr int kControlButtonWidth = 97;
constexpr int kControlButtonHeight = 42;
constexpr int kBottomY = 437;
constexpr int kBottomHeight = 32;
constexpr double kBottomGap = 9.684;
constexpr int kBottomMinimumLayout = 5;
constexpr double kDiagramHeaderGap = 7.532;
constexpr double kDiagramLineGap = 4.304;
constexpr double kDiagramColumnGap = 4.304;
constexpr int kInfoLineSpace = 39;
constexpr int kExtraTableSeparation = 21;
// A header is 1.6 lines high. The line height, the first line's position and the extra table's
// share all use this figure and must agree.
constexpr double kHeaderLines = 1.6;
constexpr double kTableLocationWidth = 1.8;
constexpr double kDiagramLocationWidth = 1.4;
constexpr double kMostLocationShare = 0.25;

void place_main_area(const LevelTwoLayoutInput& input, LevelTwoLayout& layout) {
  // With bottom boxes the area ends at 103 + 326 = 429, just above them at 437; without them it
  // runs on to 470.
  Rect area{11, 103, 519, input.bottom_count > 0 ? 326 : 367};
  if (input.mode != kLevelTwoTableMode) {
    // Top and height change together, so the bottom edge stays put. The wide case below likewise
    // keeps the right edge at 530.
    area.y += 10;
    area.h -= 10;
    if (layout.columns >= kLevelTwoNarrowColumns) {
      area.x = 21;
      area.w = 509;
    }
  }
  const int title_bottom = kTitleButtonY + kTitleButtonHeight;
  // The information line needs 39 pixels under the title buttons, so the area starts no higher
  // than 93 + 39 = 132. Table mode moves down by 29 and diagram mode by 19; the bottom edge does
  // not move.
  if (input.has_info_text && area.y < title_bottom + kInfoLineSpace) {
    const int shift = title_bottom + kInfoLineSpace - area.y;
    area.y += shift;
    area.h -= shift;
  }
  layout.main_area = area;
}

// Splits the main area between both tables by their line counts, each with its header. Table mode
// with 3 extra rows, 14 lines and height 326 leaves 305 after the separation; the extra table gets
// 305 * 4.6 / 20.2 = 69, and the main area moves down by 90.
void place_extra_area(LevelTwoLayout& layout) {
  if (layout.extra_rows <= 0) return;
  Rect& main = layout.main_area;
  const double rows = layout.extra_rows;
  const double lines = layout.lines;
  // The gaps between lines number (rows - 1) + (lines - 1), hence rows - 2 + lines.
  const double usable = static_cast<int>(main.h - level_two_round((rows - 2 + lines) * layout.line_gap) -
                                         level_two_round(2 * layout.header_gap) - kExtraTableSeparation);
  const int height = static_cast<int>(
      usable * (rows + kHeaderLines) / ((lines + kHeaderLines) + (rows + kHeaderLines)) + layout.header_gap);
  layout.extra_area = {main.x, main.y, main.w, height};
  main.y += height + kExtraTableSeparation;
  main.h -= height + kExtraTableSeparation;
}

// Fills the space from the title buttons down to whichever table comes first, so it has to run
// after place_extra_area.
void place_info_box(const LevelTwoLayoutInput& input, LevelTwoLayout& layout) {
  if (!input.has_info_text) return;
  const int top = kTitleButtonY + kTitleButtonHeight;
  const int bottom = layout.extra_rows > 0 ? layout.extra_area.y : layout.main_area.y;
  Rect box{kDetailsX, top, kDetailsWidth, bottom - top};
  // In diagram mode the box starts at the middle of the second title button, 117 + 48 = 165, and
  // keeps the right edge of the details area.
  if (input.mode != kLevelTwoTableMode) {
    const Rect& second = layout.title_rects[1];
    box.x = second.x + second.w / 2;
    box.w = kDetailsX + kDetailsWidth - box.x;
  }
  layout.info_box = box;
  layout.info_text_rect = level_two_inset(box, 2);
}

// The used width of a table of `columns` columns with `breaks` breaks.
double table_width(const LevelTwoLayout& layout, double location_width, int columns, int breaks) {
  return location_width + columns * layout.column_width + (breaks + columns) * layout.column_gap;
}

void centre(Rect& area, double used) {
  const int half = static_cast<int>((area.w - used) / 2);
  // A table as wide as its area is left alone, and the upper limit keeps the width from shrinking
  // to nothing.
  if (half > 0 && half < area.w / 2) {
    area.x += half;
    area.w -= 2 * half;
  }
}

// Headers along the top of an area; table mode closes the gaps from
// close_from on.
void place_headers(const LevelTwoLayout& layout, const Rect& area, int columns, const int* breaks,
                   std::array<Rect, kLevelTwoMaxColumns>& headers, int close_from) {
  const int location_width = level_two_round(layout.location_width);
  const int header_height = level_two_round(layout.line_height * kHeaderLines);
  for (int k = 0; k < columns; ++k) {
    // The extra table passes no breaks, so its columns are evenly spaced.
    const int breaks_so_far = breaks != nullptr ? breaks[k] : 0;
    Rect& header = headers[static_cast<std::size_t>(k)];
    header = {level_two_round(location_width + area.x + layout.column_gap + k * layout.column_width +
                              (breaks_so_far + k) * layout.column_gap),
              area.y, level_two_round(layout.column_width), header_height};
    // Rounding x and width separately can leave a pixel between neighbours or make them overlap.
    // With columns 40.4 wide, the third header starts at 81 while the second ends at 80; it is
    // stretched to start at 80 and its right edge stays.
    if (layout.table_look == 0 || k < close_from) continue;
    const int left = k == 0 ? area.x + location_width
                            : headers[static_cast<std::size_t>(k - 1)].x + headers[static_cast<std::size_t>(k - 1)].w;
    header.w += header.x - left;
    header.x = left;
  }
}

// Cells copy x and width from the headers, so place_headers must have run for the same table.
void place_lines(const LevelTwoLayout& layout, const Rect& area, int lines, int columns,
                 const std::array<Rect, kLevelTwoMaxColumns>& headers, std::array<Rect, kLevelTwoMaxLines>& labels,
                 std::array<std::array<Rect, kLevelTwoMaxColumns>, kLevelTwoMaxLines>& cells) {
  const double location_width = layout.location_width;
  const double header_bottom = area.y + layout.line_height * kHeaderLines;
  for (int line = 0; line < lines && line < kLevelTwoMaxLines; ++line) {
    Rect& label = labels[static_cast<std::size_t>(line)];
    // Each line is computed from the top in fractions and rounded once, so rounding errors do not
    // add up down the table.
    label = {area.x, level_two_round(header_bottom + layout.header_gap + line * (layout.line_height + layout.line_gap)),
             level_two_round(location_width), level_two_round(layout.line_height)};
    for (int k = 0; k < columns; ++k) {
      const Rect& header = headers[static_cast<std::size_t>(k)];
      cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(k)] = {header.x, label.y, header.w, label.h};
    }
  }
}

}  // namespace

// Rounds to nearest for values from zero up only: the cast cuts toward zero, so -1.2 becomes 0.
int level_two_round(double value) { return static_cast<int>(value + 0.5); }

Rect level_two_inset(const Rect& rect, int border) {
  // The percentage is taken of what the border leaves. A 538 x 39 box with border 2 loses 12
  // pixels at each side and 3 at top and bottom, giving 514 x 33.
  const int dx = border + std::max(1, (rect.w - 2 * border) * 2 / 100);
  const int dy = border + std::max(1, (rect.h - 2 * border) * 3 / 100);
  return {rect.x + dx, rect.y + dy, rect.w - 2 * dx, rect.h - 2 * dy};
}

bool point_in_rect(int px, int py, const Rect& rect) {
  return rect.x <= px && px < rect.x + rect.w && rect.y <= py && py < rect.y + rect.h;
}

int layout_bottom_boxes(const LevelTwoLayoutInput& input, std::array<Rect, kLevelTwoMaxBottomValues>& rects) {
  rects = {};
  const int count = std::clamp(input.bottom_count, 0, kLevelTwoMaxBottomValues);
  int n = count;
  bool has_spacer = false;
  for (int i = 0; i < count; ++i) {
    const int id = input.bottom_ids[static_cast<std::size_t>(i)];
    // A gyro value that is not fitted takes no box, and the remaining boxes close up, so box
    // numbers can differ from positions in bottom_ids.
    if (id == kBottomGyro && !input.gyro_fitted) --n;
    if (id == kBottomSpacer) has_spacer = true;
  }
  if (n <= 0) return 0;
  // With a spacer among them, joined boxes still get the gap here, and the widening in the loop
  // closes it again.
  const double gap = input.bottom_values_joined && !has_spacer ? 0.0 : kBottomGap;
  // Fewer than five boxes keep the width of five and are centred. Three separate boxes are 95 wide
  // and start at 116, 222 and 328.
  const int m = std::max(n, kBottomMinimumLayout);
  const double width = (kDetailsWidth - (m + 1) * gap) / m;
  const double start = (kDetailsWidth - ((n - 1) * gap + n * width)) * 0.5 + 1;
  for (int j = 0; j < n; ++j) {
    Rect& box = rects[static_cast<std::size_t>(j)];
    box = {level_two_round(j * (width + gap) + start), kBottomY, static_cast<int>(width), kBottomHeight};
    if (!input.bottom_values_joined) continue;
    box.x = static_cast<int>(box.x - gap / 2);
    box.w = static_cast<int>(box.w + gap);
    box.h = static_cast<int>(box.h + kBottomGap);
  }
  return n;
}

LevelTwoLayout compute_level_two_layout(const LevelTwoLayoutInput& input) {
  LevelTwoLayout layout;
  const bool table = input.mode == kLevelTwoTableMode;
  layout.table_look = table ? 1 : 0;
  layout.lines = table ? kLevelTwoTableLines : kLevelTwoDiagramLines;
  if (input.extra_row_count > 0) {
    // The extra table costs its rows plus one line. The cap leaves at least one location line: in
    // table mode 16 extra rows leave 18 - 17 = 1.
    layout.extra_rows = std::min(input.extra_row_count, layout.lines - 2);
    layout.lines -= layout.extra_rows + 1;
    layout.extra_columns = std::clamp(input.extra_column_count, 0, kLevelTwoMaxColumns);
  }
  layout.columns = std::clamp(input.column_count, 0, kLevelTwoMaxColumns);
  const int widest = std::max(layout.columns, layout.extra_columns);
  layout.narrow = widest < kLevelTwoNarrowColumns;
  // Widths are computed for at least six columns, so a table with few columns does not get
  // stretched ones; it is centred later instead.
  layout.laid_columns = layout.narrow ? kLevelTwoNarrowColumns : widest;
  layout.page_lines = layout.lines - 2;
  // Table mode keeps all three gaps at their default of zero.
  if (!table) {
    layout.header_gap = kDiagramHeaderGap;
    layout.line_gap = kDiagramLineGap;
    layout.column_gap = kDiagramColumnGap;
  }

  for (int i = 0; i < kLevelTwoTitleButtons; ++i) {
    layout.title_rects[static_cast<std::size_t>(i)] = {level_two_round(kTitleButtonStart + i * kTitleButtonStep),
                                                       kTitleButtonY, kTitleButtonWidth, kTitleButtonHeight};
  }
  for (int i = 0; i < kLevelTwoControlButtons; ++i) {
    layout.control_rects[static_cast<std::size_t>(i)] = {
        level_two_round(kControlButtonRight - (i + 1) * kControlButtonStep), kControlButtonY, kControlButtonWidth,
        kControlButtonHeight};
  }
  layout.bottom_box_count = layout_bottom_boxes(input, layout.bottom_rects);

  // The main area is placed for the widest table it holds.
  const int placed_columns = layout.columns;
  // place_main_area reads layout.columns to choose the diagram's inset, so the larger count is
  // lent to it and then put back.
  layout.columns = widest;
  place_main_area(input, layout);
  layout.columns = placed_columns;
  place_extra_area(layout);
  place_info_box(input, layout);

  // A break falls wherever the sub-line count changes, counted from 1 before the first column: 1,
  // 1, 2, 2, 1 gives 0, 0, 1, 1, 2.
  int breaks = 0;
  int previous_sub_lines = 1;
  for (int k = 0; k < layout.columns; ++k) {
    const int sub_lines = input.column_sub_lines[static_cast<std::size_t>(k)];
    if (sub_lines != previous_sub_lines) ++breaks;
    previous_sub_lines = sub_lines;
    layout.breaks_before[static_cast<std::size_t>(k)] = breaks;
  }

  const Rect& main = layout.main_area;
  const int lines = layout.lines;
  // Uses the height left after the extra table was cut off. In table mode, 18 lines in 326 pixels
  // give 326 / 19.6 = 16.6 each.
  layout.line_height = (main.h - layout.header_gap - (lines - 1) * layout.line_gap) / (lines + kHeaderLines);
  // The upper limit is never below the lower one, which std::clamp requires; a quarter of a narrow
  // area alone could fall short of it.
  const double location_width =
      std::clamp(input.location_label_width, layout.line_height * (table ? kTableLocationWidth : kDiagramLocationWidth),
                 std::max(main.w * kMostLocationShare, layout.line_height * kTableLocationWidth));
  layout.location_width = location_width;
  layout.column_width =
      (main.w - location_width - (breaks + layout.laid_columns) * layout.column_gap) / layout.laid_columns;

  // Centring waits until the column width is known from the full area. Three table columns of 81.5
  // beside a location column of 29.9 use 274.5 of 519, so the area moves in by 122 on each side.
  // The rectangles below then read the moved area.
  if (layout.narrow) {
    if (layout.extra_rows > 0) centre(layout.extra_area, table_width(layout, location_width, layout.extra_columns, 0));
    centre(layout.main_area, table_width(layout, location_width, layout.columns, breaks));
  }

  layout.location_header_rect = {main.x, main.y, level_two_round(location_width),
                                 level_two_round(layout.line_height * kHeaderLines)};
  place_headers(layout, main, layout.columns, layout.breaks_before.data(), layout.header_rects, 0);
  place_lines(layout, main, lines, layout.columns, layout.header_rects, layout.line_rects, layout.cell_rects);
  if (layout.extra_rows > 0) {
    // Line height and column width are the main table's. Closing starts at column 1, so the first
    // header keeps its computed place.
    place_headers(layout, layout.extra_area, layout.extra_columns, nullptr, layout.extra_header_rects, 1);
    place_lines(layout, layout.extra_area, layout.extra_rows, layout.extra_columns, layout.extra_header_rects,
                layout.extra_row_rects, layout.extra_cell_rects);
  }
  return layout;
}

}  // namespace Gui
