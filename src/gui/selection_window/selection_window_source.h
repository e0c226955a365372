// Where the selection window's rows come from: its own columns (the
// internal source) or an external row source that hands out one cell at a
// time, for lists too long to copy. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/rgb_color.h"

namespace Gui {

inline constexpr RgbColor kSelectionTextColour{1, 1, 1};
inline constexpr RgbColor kSelectionButtonColour{20 / 255.0, 20 / 255.0, 20 / 255.0};

// One cell of a row: what a button or table cell shows.
struct SelectionCell {
  std::string text;
  std::string suffix;  // drawn after the text, suffix_shrink sizes smaller
  int32_t suffix_shrink = 0;
  int32_t value = 0;       // the caller's value of the row
  int32_t check_mark = 0;  // multiple-choice modes
  RgbColor text_colour = kSelectionTextColour;
  RgbColor button_colour = kSelectionButtonColour;
  cairo_surface_t* image = nullptr;  // borrowed; the caller keeps it alive
  int32_t image_position = 0;        // -1 top of the button, 1 bottom, 0 centred
};

struct SelectionColumn {
  int32_t width = 0;
  int32_t halign = -1;  // 255 or -1 left, 1 right, other centred
  int32_t min_font = 24;
  int32_t font = 24;
  int32_t header_min_font = 24;
  int32_t header_font = 24;
  std::string header;  // empty: no header
  std::vector<SelectionCell> rows;
};

class SelectionWindowSource {
 public:
  SelectionWindowSource() = default;
  SelectionWindowSource(const SelectionWindowSource&) = delete;
  SelectionWindowSource& operator=(const SelectionWindowSource&) = delete;
  virtual ~SelectionWindowSource() = default;

  virtual int32_t row_count() = 0;
  // Fills out with the cell of (row, column); both are in range.
  virtual void cell(SelectionCell& out, int32_t row, int32_t column) = 0;
  // Told before a table is drawn which rows it is about to ask for.
  virtual void prepare(int32_t /*first_row*/, int32_t /*count*/) {}
};

// The window's own columns. Rows and columns out of range are the caller's
// error: the window checks them first.
class InternalSelectionWindowSource final : public SelectionWindowSource {
 public:
  // Rows of column 0; 0 without columns.
  int32_t row_count() override;
  void cell(SelectionCell& out, int32_t row, int32_t column) override;

  std::vector<SelectionColumn>& columns() { return columns_; }
  const std::vector<SelectionColumn>& columns() const { return columns_; }
  SelectionCell& stored_cell(int32_t row, int32_t column);

 private:
  std::vector<SelectionColumn> columns_;
};

}  // namespace Gui
