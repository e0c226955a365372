// Where the selection window's rows lie: the page its grid or table shows
// for the rows, mode and list area held now, and the place of each row on
// it. Every change of rows, page or size lays the list out again, so a
// touch finds the rows where the next drawing will paint them.
#include <gtk/gtk.h>

#include <algorithm>

#include "gui/selection_window/selection_grid_layout.h"
#include "gui/selection_window/selection_window.h"

namespace Gui {

// Computes the page from two requests, first_visible_ and selected_row_, and leaves the result in
// shown_first_, shown_selected_ and places_. The requests stay as they are until keep_shown_page()
// copies the result back, so laying out repeatedly is harmless to them. A negative first_visible_
// asks for a page around the selection. Entry i of places_ belongs to row shown_first_ + i, and
// place_of() relies on that. All results are reset first, so an empty list or a keyboard mode
// leaves no places behind.
void SelectionWindow::lay_out() {
  page_size_ = 0;
  columns_ = 0;
  rows_ = 0;
  top_y_ = -1;
  places_.clear();
  shown_first_ = first_visible_;
  shown_selected_ = selected_row_;
  if (is_grid_mode(mode_)) {
    lay_out_grid();
  } else if (is_table_mode(mode_)) {
    lay_out_table();
  }
  set_hit_offsets();
}

void SelectionWindow::lay_out_grid() {
  const int32_t n = row_count();
  if (n <= 0 || column_count() == 0) return;
  const GridLayout grid = grid_layout(mode_, n, list_rect_, button_width_, button_height_);
  columns_ = grid.columns;
  rows_ = grid.rows;
  page_size_ = grid.page_size;
  // The divisions below need at least one column.
  if (columns_ < 1 || rows_ < 1) return;
  shown_selected_ = std::min(selected_row_, n - 1);
  int32_t first = first_visible_;
  // Half a page is put before the selection, then cut to a whole grid row. With selection 17, 4
  // columns and a page of 12, (17 - 6) / 4 is 2, so the page starts at 8.
  if (first < 0) first = columns_ * ((shown_selected_ - page_size_ / 2) / columns_);
  // This is the same rounding as in scroll(). If the two differed, a scrolled page would shift
  // again here.
  if (first > n - page_size_) first = columns_ * ((n + columns_ - page_size_ - 1) / columns_);
  if (first < 0 || page_size_ >= n) first = 0;
  shown_first_ = first;
  // left and top are the centre of the first cell, with the whole block centred in the list area.
  // A width of 528 with 4 cells of 120 gives 24 + 60 = 84 from the left edge.
  const int32_t left = (list_rect_.w - columns_ * grid.cell_w) / 2 + grid.cell_w / 2 + list_rect_.x;
  const int32_t top = (list_rect_.h - rows_ * grid.cell_h) / 2 + list_rect_.y + grid.cell_h / 2 - 1;
  for (int32_t i = 0; i < page_size_ && shown_first_ + i < n; ++i) {
    const Point centre{(i % columns_) * grid.cell_w + left, (i / columns_) * grid.cell_h + top};
    places_.push_back({centre.x - grid.button_w / 2, centre.y - grid.button_h / 2, grid.button_w, grid.button_h});
  }
  // The first button is the highest; tiles are no buttons.
  if (tile_size_class(mode_) < 0 && !places_.empty()) top_y_ = places_.front().y;
}

void SelectionWindow::lay_out_table() {
  const bool header = has_table_header();
  // A band that fits only in part is dropped, and the headers use one. A list 5.5 bands high with
  // headers shows 4 rows.
  page_size_ = std::max(list_rect_.h / kSelectionBandHeight - (header ? 1 : 0), 0);
  const int32_t n = row_count();
  if (n > 0) shown_selected_ = std::clamp(selected_row_, 0, n - 1);
  int32_t first = first_visible_;
  if (first < 0) first = shown_selected_ - page_size_ / 2;
  // The order of the limits matters: with 3 rows and a page of 10 the minimum is -7, and the outer
  // limit brings it back to 0.
  shown_first_ = std::max(std::min(first, n - page_size_), 0);
  const int32_t top = list_rect_.y + (header ? kSelectionBandHeight : 0);
  for (int32_t k = 0; k < page_size_ && shown_first_ + k < n; ++k) {
    places_.push_back({list_rect_.x, top + k * kSelectionBandHeight, list_rect_.w, kSelectionBandHeight});
  }
}

// One column with a header is enough to reserve the band for all of them.
bool SelectionWindow::has_table_header() const {
  const auto& columns = internal_source_.columns();
  return std::any_of(columns.begin(), columns.end(), [](const SelectionColumn& c) { return !c.header.empty(); });
}

void SelectionWindow::keep_shown_page() {
  first_visible_ = shown_first_;
  selected_row_ = shown_selected_;
}

// A row off the page gives an empty rectangle, which callers can test instead of checking the
// range themselves.
Rect SelectionWindow::place_of(int32_t row) const {
  if (row < shown_first_ || shown_first_ < 0) return {};
  const auto index = static_cast<std::size_t>(row - shown_first_);
  return index < places_.size() ? places_[index] : Rect{};
}

void SelectionWindow::set_hit_offsets() {
  hit_offset_x_ = 0;
  hit_offset_y_ = 0;
  if (widget_ == nullptr) return;
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget_, &allocation);
  if (allocation.x < 1 || allocation.y < 1) return;
  GtkAllocation parent{};
  GtkWidget* parent_widget = gtk_widget_get_parent(widget_);
  if (parent_widget != nullptr) gtk_widget_get_allocation(parent_widget, &parent);
  // The offset is the widget's position within its parent: x 30 in a parent at x 10 gives 20.
  hit_offset_x_ = allocation.x - parent.x;
  hit_offset_y_ = allocation.y - parent.y;
}

}  // namespace Gui
