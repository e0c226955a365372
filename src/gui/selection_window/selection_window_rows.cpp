// The selection window's rows and columns: filling them, reading them from
// either source, check marks and sorting.
#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "gui/selection_window/selection_window.h"

namespace Gui {

namespace {

// Keeps the columns and stored rows in internal_source_ and reads rows through source_, which may
// be another source. Reading goes through cell_at(), which checks no index, so the public readers
// check row and column first. Adding, setting, clearing and sorting work on the stored rows only.
// Columns must be added before rows, because add_item() does nothing without one, and all columns
// are kept equally long. Changes to the number or order of rows are followed by a new layout, so
// that places and touches match them.
constexpr int32_t kClearedChecks = 64;
// The bool form of get_checks() takes no count, so this is the most entries it writes and the room
// its caller must provide.
constexpr int32_t kBoolChecks = 54;
constexpr int32_t kMaskRows = 64;
// A plain column's font, and the smallest one a text too wide shrinks to.
constexpr int32_t kColumnFont = 24;
constexpr int32_t kColumnMinFont = 14;

std::string text_or_empty(const char* text) { return text != nullptr ? text : ""; }

// The collation key of the case-folded text (made valid UTF-8 first).
std::string sort_key(const std::string& text) {
  // Either branch gives a terminated copy owned here. Folding and collating need valid UTF-8, so
  // broken text is repaired instead of being left out of the sort.
  gchar* valid = g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)
                     ? g_strndup(text.data(), text.size())
                     : g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  // Folding comes before the key is made, so upper and lower case sort together.
  gchar* folded = g_utf8_casefold(valid, -1);
  gchar* key = g_utf8_collate_key(folded, -1);
  std::string result = key;
  g_free(key);
  g_free(folded);
  g_free(valid);
  return result;
}

}  // namespace

void SelectionWindow::add_column(int32_t width, TextArg header) {
  add_column(width, kAlignLeft, kColumnMinFont, kColumnFont, header);
}

void SelectionWindow::add_column(int32_t width, int32_t halign, int32_t min_font, int32_t font, TextArg header) {
  auto& columns = internal_source_.columns();
  SelectionColumn column;
  column.width = width;
  column.halign = halign;
  column.min_font = min_font;
  column.font = font;
  column.header_min_font = min_font;
  column.header_font = font;
  column.header = text_or_empty(header.text());
  // A column added late gets a blank cell for each existing row. Otherwise reading it at those
  // rows would run past its end.
  column.rows.resize(columns.empty() ? 0 : columns.front().rows.size());
  columns.push_back(std::move(column));
  lay_out();
  redraw();
}

void SelectionWindow::add_item(int32_t value, const char* text, const char* suffix, int32_t suffix_shrink,
                               RgbColor text_colour, RgbColor button_colour, cairo_surface_t* image,
                               int32_t image_position) {
  auto& columns = internal_source_.columns();
  // Empty text adds no row at all, so a caller counting its own calls can get out of step with the
  // row numbers.
  if (text == nullptr || text[0] == '\0' || columns.empty()) return;
  // Every column grows by one blank cell, but only the first is filled here.
  // set_item_in_last_row() can then fill the others.
  for (SelectionColumn& column : columns) column.rows.emplace_back();
  SelectionCell& cell = columns.front().rows.back();
  cell.text = text;
  cell.suffix = text_or_empty(suffix);
  cell.suffix_shrink = suffix_shrink;
  cell.value = value;
  cell.text_colour = text_colour;
  cell.button_colour = button_colour;
  // No reference is taken here on the surface, and drawing uses it on each paint.
  cell.image = image;
  cell.image_position = image_position;
  lay_out();
  // A row added beyond the shown page changes nothing visible, so filling a long list does not ask
  // for a redraw per row.
  if (!place_of(static_cast<int32_t>(columns.front().rows.size()) - 1).empty()) redraw();
}

void SelectionWindow::add_item(const char* text) {
  add_item(0, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

void SelectionWindow::set_item(int32_t row, int32_t column, const char* text, const char* suffix, RgbColor text_colour,
                               RgbColor button_colour) {
  if (row < 0 || row >= internal_source_.row_count() || column < 0 || column >= column_count()) return;
  SelectionCell& cell = internal_source_.stored_cell(row, column);
  cell.text = text_or_empty(text);
  cell.suffix = text_or_empty(suffix);
  // The shrink is reset along with the texts and colours, while the cell's value, picture and
  // check mark stay.
  cell.suffix_shrink = 0;
  cell.text_colour = text_colour;
  cell.button_colour = button_colour;
  redraw_row(row);
}

void SelectionWindow::set_item_in_last_row(int32_t column, const char* text, const char* suffix, RgbColor text_colour,
                                           RgbColor button_colour) {
  // With no rows the index is -1, which set_item() rejects.
  set_item(internal_source_.row_count() - 1, column, text, suffix, text_colour, button_colour);
}

void SelectionWindow::reserve_rows(int32_t count) {
  if (count <= 0) return;
  // Only columns that already exist get the room, so this is of use after add_column(). The row
  // count does not change.
  for (SelectionColumn& column : internal_source_.columns()) column.rows.reserve(static_cast<std::size_t>(count));
}

void SelectionWindow::clear_rows() {
  // The columns stay, and selected_row_ is not reset here.
  for (SelectionColumn& column : internal_source_.columns()) column.rows.clear();
  lay_out();
  redraw();
}

void SelectionWindow::sort(int32_t column, int32_t pinned_row) {
  if (!uses_internal_source() || column < 0 || column >= column_count()) return;
  auto& columns = internal_source_.columns();
  const auto n = static_cast<std::size_t>(internal_source_.row_count());
  // Each key is made once, not again at every comparison. Keys stay indexed by the old row number
  // while only order is rearranged.
  std::vector<std::string> keys(n);
  for (std::size_t row = 0; row < n; ++row)
    keys[row] = sort_key(columns[static_cast<std::size_t>(column)].rows[row].text);
  std::vector<int32_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  // The pinned row goes first whatever its neighbours' keys.
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    // The second test makes the pinned row not less than itself, as the sort requires. For pear,
    // Apple, fig with row 2 pinned, order becomes 2, 1, 0. A pinned row of -1 matches nothing.
    if (a == pinned_row || b == pinned_row) return a == pinned_row && b != pinned_row;
    return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
  });
  // The same order is applied to every column, so the cells of a row stay together. Each old row
  // occurs once in order, so no cell is moved from twice.
  for (SelectionColumn& each : columns) {
    std::vector<SelectionCell> sorted;
    sorted.reserve(n);
    for (const int32_t row : order) sorted.push_back(std::move(each.rows[static_cast<std::size_t>(row)]));
    each.rows = std::move(sorted);
  }
  if (selected_row_ >= 0 && static_cast<std::size_t>(selected_row_) < n) {
    // The selection follows its row to the new position: with order 2, 1, 0, a selected row 0
    // becomes 2.
    selected_row_ = static_cast<int32_t>(std::find(order.begin(), order.end(), selected_row_) - order.begin());
  }
  lay_out();
  redraw();
}

SelectionCell& SelectionWindow::cell_at(int32_t row, int32_t column) {
  if (uses_internal_source()) return internal_source_.stored_cell(row, column);
  // For an external source the cell is kept here and filled again on each call, so the returned
  // reference has something to refer to.
  SelectionCell& held = fetched_cells_[row][column];
  source_->cell(held, row, column);
  return held;
}

int32_t SelectionWindow::row_count() { return source_->row_count(); }

int32_t SelectionWindow::column_count() const { return static_cast<int32_t>(internal_source_.columns().size()); }

bool SelectionWindow::row_in_range(int32_t row) { return row >= 0 && row < row_count(); }

std::string SelectionWindow::text_at(int32_t row, int32_t column) {
  if (!row_in_range(row) || column < 0 || column >= column_count()) return {};
  return cell_at(row, column).text;
}

int32_t SelectionWindow::item_value(int32_t row) {
  if (column_count() == 0 || !row_in_range(row)) return 0;
  return cell_at(row, 0).value;
}

int32_t SelectionWindow::selected_value() { return item_value(selected_row_); }

void SelectionWindow::select_row(int32_t row) {
  selected_row_ = row;
  // The negative value lets the layout choose a page around the new selection.
  first_visible_ = -1;
  lay_out();
  redraw();
}

void SelectionWindow::select_last() {
  // An empty list gives -1, which the readers treat as no row.
  selected_row_ = row_count() - 1;
  first_visible_ = -1;
  lay_out();
}

std::string SelectionWindow::selected_text() {
  switch (mode_) {
    case selection_mode::kKeyboard:
    case selection_mode::kKeyboardTall:
    case selection_mode::kNumberPad:
    case selection_mode::kDigitPad:
      return edit_text_;
    case selection_mode::kClosed:
      return {};
    default:
      // The grid and table modes are tested as a range, so their constants must stay in one run
      // from kGrid to kTable.
      return mode_ >= selection_mode::kGrid && mode_ <= selection_mode::kTable ? text_at(selected_row_, 0)
                                                                               : std::string();
  }
}

std::size_t SelectionWindow::selected_text_length() { return selected_text().size(); }

// Text that does not start with a number gives 0.
int SelectionWindow::edit_int() const { return std::atoi(edit_text_.c_str()); }

// g_strtod accepts the decimal point of the C locale as well as that of the user's locale.
float SelectionWindow::edit_float() const { return static_cast<float>(g_strtod(edit_text_.c_str(), nullptr)); }

double SelectionWindow::edit_double() const { return g_strtod(edit_text_.c_str(), nullptr); }

void SelectionWindow::set_check_mark(int32_t row, int32_t value) {
  if (column_count() == 0 || !row_in_range(row)) return;
  // No redraw is requested here, so the new mark shows at the next paint.
  cell_at(row, 0).check_mark = value;
}

bool SelectionWindow::has_check_mark(int32_t row) {
  if (column_count() == 0 || !row_in_range(row)) return false;
  return cell_at(row, 0).check_mark != 0;
}

void SelectionWindow::clear_checks() {
  // Marks from row 64 on are left as they are.
  const int32_t n = column_count() == 0 ? 0 : std::min(row_count(), kClearedChecks);
  for (int32_t row = 0; row < n; ++row) cell_at(row, 0).check_mark = 0;
}

void SelectionWindow::get_checks(bool* out) {
  const int32_t n = column_count() == 0 ? 0 : std::min(row_count(), kBoolChecks);
  // Only a mark of exactly 1 counts here, while has_check_mark() accepts any nonzero value.
  for (int32_t row = 0; row < n; ++row) out[row] = cell_at(row, 0).check_mark == 1;
}

void SelectionWindow::get_checks(int32_t* out, int32_t count) {
  // Entries of out beyond the row count are not written, so the caller must preset them if it
  // reads them.
  const int32_t n = column_count() == 0 ? 0 : std::min(row_count(), count);
  for (int32_t row = 0; row < n; ++row) out[row] = cell_at(row, 0).check_mark;
}

void SelectionWindow::get_checks(uint8_t* out, int32_t count) {
  const int32_t n = column_count() == 0 ? 0 : std::min(row_count(), count);
  // Only the low eight bits are kept, so a mark of 256 would arrive as 0.
  for (int32_t row = 0; row < n; ++row) out[row] = static_cast<uint8_t>(cell_at(row, 0).check_mark);
}

void SelectionWindow::get_checks_mask(uint64_t* out) {
  uint64_t mask = 0;
  const int32_t n = column_count() == 0 ? 0 : row_count();
  if (n >= 2) {
    // Row 0 has no bit, and row 1 is bit 0: marks on rows 1 and 3 give 1 + 4 = 5. The limit keeps
    // the shift at 63 or less, since shifting a 64-bit value by 64 is undefined.
    const int32_t last = std::min(n - 1, kMaskRows);
    for (int32_t row = 1; row <= last; ++row) {
      if (cell_at(row, 0).check_mark != 0) mask |= uint64_t{1} << (row - 1);
    }
  }
  *out = mask;
}

}  // namespace Gui
