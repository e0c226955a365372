// The selection window's touches, arrows and keys, and what the screen's
// navigation cells show for them.
#include <gtk/gtk.h>

#include <algorithm>

#include "gui/keyboard/on_screen_keyboard.h"
#include "gui/selection_window/selection_grid_layout.h"
#include "gui/selection_window/selection_window.h"

namespace Gui {

namespace {

// Turns touches, arrow cells and keys into changes of the window's state. In grid and table modes
// row_at() matches a touch against the places of a fresh layout, and scroll() moves
// first_visible_, in tables also the selection, then lays out again. The can_scroll methods read
// shown_first_ as the last layout left it and do not lay out themselves. In keyboard modes press()
// and key_press() edit edit_text_, sharing clear_on_first_key_, which makes the first entry
// replace the old text.
bool is_multiple_choice(int32_t mode) {
  return mode == selection_mode::kGridMultiple || mode == selection_mode::kGridTinyMultiple;
}

// Modes 4 and 5 show every row at once.
bool is_scrolling_grid(int32_t mode) {
  return is_grid_mode(mode) && mode != selection_mode::kGridTiny && mode != selection_mode::kGridTinyMultiple;
}

}  // namespace

int32_t SelectionWindow::row_at(const GdkEventButton* event) {
  if (!is_grid_mode(mode_) && !is_table_mode(mode_)) return -1;
  // An external source may have changed its rows since the last change.
  lay_out();
  // Without columns there is no cell 0 to read or toggle, though a table could still have places.
  if (column_count() == 0) return -1;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    const int32_t row = shown_first_ + static_cast<int32_t>(i);
    const Rect& place = places_[i];
    // Places are in drawing coordinates, and the offsets move them to where the event reports the
    // touch.
    const Rect hit{place.x + hit_offset_x_, place.y + hit_offset_y_, place.w, place.h};
    // Both edges count as inside. Where two table bands meet, the upper row wins because the loop
    // returns at its first hit.
    if (event->x < hit.x || event->x > hit.x + hit.w || event->y < hit.y || event->y > hit.y + hit.h) continue;
    if (is_multiple_choice(mode_)) {
      SelectionCell& cell = cell_at(row, 0);
      // A multiple-choice touch only flips the mark and goes on, so the method ends with -1 and
      // the caller gets no chosen row.
      cell.check_mark = cell.check_mark != 0 ? 0 : 1;
      redraw_row(row);
      continue;
    }
    if (is_table_mode(mode_)) {
      // The page stays where the operator touched it.
      keep_shown_page();
      // The old row is redrawn while selected_row_ still names it. Otherwise its band would stay
      // on the screen.
      redraw_row(selected_row_);
      selected_row_ = row;
      redraw_row(row);
      lay_out();
    }
    return row;
  }
  return -1;
}

int SelectionWindow::scroll(bool down, bool by_page) {
  const int32_t n = row_count();
  lay_out();
  keep_shown_page();
  const int32_t sign = down ? 1 : -1;
  if (is_scrolling_grid(mode_)) {
    first_visible_ += sign * (by_page ? page_size_ : columns_);
    if (first_visible_ > n - page_size_ && columns_ > 0) {
      // The last page starts on a whole grid row, rounded up so the final cells can be reached.
      // With 30 rows, 4 columns and a page of 12, a move to 24 is brought back to 20, which shows
      // 20 to 29.
      first_visible_ = columns_ * ((columns_ + n - page_size_ - 1) / columns_);
    }
    first_visible_ = std::max(first_visible_, 0);
  } else if (is_table_mode(mode_) && n > 0) {
    const int32_t page = std::max(page_size_, 1);
    if (by_page) {
      first_visible_ += sign * page;
      if (first_visible_ >= n) selected_row_ = n - 1;
      first_visible_ = std::min(first_visible_, n - page);
      if (first_visible_ <= -page) selected_row_ = 0;
      first_visible_ = std::max(first_visible_, 0);
      // A selection below the new page goes to its last row, any other to its first. With 25 rows,
      // a page of 10, first row 15 and selection 24, paging up gives first row 5 and selection 14.
      selected_row_ = selected_row_ < first_visible_ + page ? first_visible_ : first_visible_ + page - 1;
    } else {
      selected_row_ = std::clamp(selected_row_ + sign, 0, n - 1);
      // The page follows the selection only as far as needed: moving from row 9 to 10 on a page of
      // 10 starting at 0 makes it start at 1.
      if (selected_row_ < first_visible_) first_visible_ = selected_row_;
      if (selected_row_ >= first_visible_ + page) first_visible_ = selected_row_ - page + 1;
      first_visible_ = std::max(std::min(first_visible_, n - page), 0);
    }
  } else if (!is_table_mode(mode_)) {
    // Only modes without scrolling end here. An empty table passes on and still returns 1.
    return 0;
  }
  lay_out();
  redraw();
  return 1;
}

bool SelectionWindow::can_scroll_up() {
  if (active_item_ < 0 || (!is_scrolling_grid(mode_) && !is_table_mode(mode_))) return false;
  return row_count() >= 1 && shown_first_ > 0;
}

bool SelectionWindow::can_scroll_down() {
  if (active_item_ < 0) return false;
  const int32_t n = row_count();
  if (is_table_mode(mode_)) return shown_first_ + page_size_ < n;
  if (!is_scrolling_grid(mode_)) return false;
  const int32_t fixed = fixed_page_size(mode_);
  const int32_t page = fixed > 0 ? fixed : page_size_;
  return n > page && shown_first_ < n - page;
}

int SelectionWindow::enter_style() const {
  if (active_item_ < 0) return 0;
  return mode_ == selection_mode::kGridTinyMultiple || is_table_mode(mode_) || is_keyboard_mode(mode_) ? 8 : 0;
}

int SelectionWindow::press(GtkWidget* widget, GdkEventButton* event) {
  // GDK sends an extra event for a double click besides the two presses, so other event types are
  // dropped to count each tap once.
  if (event->type != GDK_BUTTON_PRESS || !is_keyboard_mode(mode_)) return -1;
  const auto limit = static_cast<uint32_t>(max_length_);
  const bool replace = clear_on_first_key_ != 0;
  switch (mode_) {
    case selection_mode::kNumberPad:
      press_number_pad(event, edit_text_, limit, replace);
      break;
    case selection_mode::kDigitPad:
      press_digit_pad(event, edit_text_, limit, replace);
      break;
    default:
      press_full_keyboard(widget, event, edit_text_, limit, replace);
      break;
  }
  show_edit_text();
  // Any press ends the replacing, while key_press() ends it only if the key was used.
  clear_on_first_key_ = 0;
  return -1;
}

int SelectionWindow::key_press(GtkWidget* widget, GdkEventKey* event) {
  if (!is_keyboard_mode(mode_)) return 0;
  const bool used =
      keyboard_key_typed(widget, event, edit_text_, static_cast<uint32_t>(max_length_), clear_on_first_key_ != 0);
  show_edit_text();
  if (used) clear_on_first_key_ = 0;
  return used ? 1 : 0;
}

}  // namespace Gui
