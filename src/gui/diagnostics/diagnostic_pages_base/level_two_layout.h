// The geometry of a level-two diagnostic screen: the title and control
// buttons, the bottom value boxes, the extra table above the location
// table, the information line and every header, label and value cell, in
// whole pixels inside the details area (1, 51, 538 x 428). A pure
// computation from what the screen's hooks answer, so it is tested
// without drawing. Any thread.
#pragma once

#include <array>
#include <cstdint>

#include "gui/widgets/rect.h"

namespace Gui {

inline constexpr int kLevelTwoMaxColumns = 10;
inline constexpr int kLevelTwoMaxLines = 18;
inline constexpr int kLevelTwoTableLines = 18;
inline constexpr int kLevelTwoDiagramLines = 11;
inline constexpr int kLevelTwoMaxBottomValues = 8;
inline constexpr int kLevelTwoTitleButtons = 3;
inline constexpr int kLevelTwoControlButtons = 3;
inline constexpr int kLevelTwoNarrowColumns = 6;

// Bottom value identifiers the base draws itself; 8 and up belong to the
// screen.
inline constexpr int kBottomGpsSpeed = 0;
inline constexpr int kBottomLiftState = 1;
inline constexpr int kBottomMasterPlant = 2;
inline constexpr int kBottomRadarSpeed = 3;
inline constexpr int kBottomForwardAcceleration = 4;
inline constexpr int kBottomGyro = 5;
inline constexpr int kBottomActiveCells = 6;
inline constexpr int kBottomSpacer = 7;
inline constexpr int kBottomFirstScreenValue = 8;

// Diagram mode and table mode.
inline constexpr int kLevelTwoDiagramMode = 0;
inline constexpr int kLevelTwoTableMode = 1;

// What the screen answers that shapes its layout.
struct LevelTwoLayoutInput {
  int mode = kLevelTwoDiagramMode;
  int column_count = 0;
  // Sub-lines of each main column (1 when not given).
  std::array<int, kLevelTwoMaxColumns> column_sub_lines{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int extra_row_count = 0;
  int extra_column_count = 0;
  // The bottom value identifiers in order; only the first count are used.
  std::array<int, kLevelTwoMaxBottomValues> bottom_ids{};
  int bottom_count = 0;
  bool bottom_values_joined = false;
  bool gyro_fitted = false;
  bool has_info_text = false;
  // The width the widest location label needs; the location column is at
  // least this wide (at most a quarter of the table).
  double location_label_width = 0.0;
};

struct LevelTwoLayout {
  int table_look = 0;
  int lines = kLevelTwoDiagramLines;  // lines for locations
  int page_lines = kLevelTwoDiagramLines - 2;
  int extra_rows = 0;
  int extra_columns = 0;
  int columns = 0;       // main columns drawn (the screen's count, at most 10)
  int laid_columns = 0;  // columns the widths are computed for (at least 6)
  bool narrow = false;
  double header_gap = 0.0;
  double line_gap = 0.0;
  double column_gap = 0.0;
  double line_height = 0.0;
  double location_width = 0.0;
  double column_width = 0.0;
  std::array<int, kLevelTwoMaxColumns> breaks_before{};  // column breaks up to and including each column

  std::array<Rect, kLevelTwoTitleButtons> title_rects{};
  std::array<Rect, kLevelTwoControlButtons> control_rects{};
  int bottom_box_count = 0;  // boxes laid out (the gyro left out when none is fitted)
  std::array<Rect, kLevelTwoMaxBottomValues> bottom_rects{};

  Rect main_area;
  Rect extra_area;
  Rect info_box;
  Rect info_text_rect;
  Rect location_header_rect;
  std::array<Rect, kLevelTwoMaxColumns> header_rects{};
  std::array<Rect, kLevelTwoMaxLines> line_rects{};
  std::array<std::array<Rect, kLevelTwoMaxColumns>, kLevelTwoMaxLines> cell_rects{};
  std::array<Rect, kLevelTwoMaxColumns> extra_header_rects{};
  std::array<Rect, kLevelTwoMaxLines> extra_row_rects{};
  std::array<std::array<Rect, kLevelTwoMaxColumns>, kLevelTwoMaxLines> extra_cell_rects{};
};

// x + 0.5 truncated: how every layout double becomes a pixel.
int level_two_round(double value);
// The rectangle inside a border b: b plus 2 % of the width (3 % of the
// height), at least 1 pixel, off each side.
Rect level_two_inset(const Rect& rect, int border);
// x <= px < x + w and y <= py < y + h.
bool point_in_rect(int px, int py, const Rect& rect);

LevelTwoLayout compute_level_two_layout(const LevelTwoLayoutInput& input);

// The bottom value boxes alone: n boxes spread over the 538 pixels, laid
// out as at least 5 and centred; joined boxes touch and are taller.
// Returns the number of boxes laid out (at most 8).
int layout_bottom_boxes(const LevelTwoLayoutInput& input, std::array<Rect, kLevelTwoMaxBottomValues>& rects);

}  // namespace Gui
