// The selection window's life, opening, title and typed text.
#include "gui/selection_window/selection_window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string_view>

#include "debuglog/debug_log.h"
#include "gui/keyboard/on_screen_keyboard.h"
#include "gui/selection_window/selection_grid_layout.h"
#include "gui/widgets/palette.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr Rect kSelectionTitleRect{0, 0, 528, 40};
constexpr Rect kSelectionValueRect{10, 42, 508, 40};
constexpr Rect kTallValueRect{10, 42, 508, 120};
// Without a title the tall box starts higher and gains the room: it ends at 161, against 162 for
// the titled one.
constexpr Rect kTallValueRectUntitled{10, 7, 508, 154};
constexpr int32_t kSelectionTitleBand = 42;
// The taller edit box wraps a long text into this many lines at most.
constexpr int kTallValueLines = 8;

}  // namespace

SelectionWindow::SelectionWindow() {
  title_box_.set_geometry(&rect_, &kSelectionTitleRect, kAlignCentre, 22, 10, 3);
  title_box_.set_style_colors(0, kBoxGrey, kWhite);
  lay_out_value_box(kSelectionValueRect, kAlignCentre);
  value_box_.set_style_border_colors(1, 1, kWhite, kBlack);
}

SelectionWindow::~SelectionWindow() = default;

void SelectionWindow::lay_out_value_box(const Rect& box_rect, int halign) {
  value_box_.set_geometry(&rect_, &box_rect, halign, 20, 10, 3);
  // Only the two tall boxes, 120 and 154 high, wrap; the 40-pixel box gets 0 lines.
  value_box_.set_wrap_lines(box_rect.h > kSelectionValueRect.h ? kTallValueLines : 0, WrapMode::kRunning);
}

void SelectionWindow::init(int32_t window_id, GtkWidget* widget, const Rect& rect) {
  window_id_ = window_id;
  widget_ = widget;
  rect_ = rect;
  title_box_.set_geometry(&rect_, &kSelectionTitleRect, kAlignCentre, 22, 10, 3);
  // The title is emptied and list_rect_ reset to the whole window before open(), because
  // set_message() moves the list only when a title appears or goes and needs the two to agree at
  // the start.
  title_box_.set_text(widget_, nullptr, nullptr);
  if (edit_box_ == &value_box_) {
    lay_out_value_box(kSelectionValueRect, kAlignCentre);
    value_box_.set_text(widget_, nullptr, nullptr);
  }
  list_rect_ = rect_;
  internal_source_.columns().clear();
  set_source(nullptr);
  open(0, selection_mode::kClosed, "", -1, -1);
  // Cleared here only; open() leaves it, so a screen's choice lasts until the next init().
  arrows_scroll_screen_ = 0;
}

// Resets the source, columns, typed text, edit box, length limit, highlight colour and selection,
// so a screen must set its own after this call.
void SelectionWindow::open(int32_t item, int32_t mode, const char* message, int32_t button_width,
                           int32_t button_height) {
  if (widget_ == nullptr) return;
  if (opt::d_window != 0) debug_printf(DLOG_TS "Active Setting %d\n", get_current_time_us(), item);
  internal_source_.columns().clear();
  set_source(nullptr);
  button_width_ = button_width;
  button_height_ = button_height;
  top_y_ = -1;
  if (message == nullptr) {
    message_lines_ = 0;
  } else {
    const std::string_view lines(message);
    // Counts lines, not breaks: "a\nb" gives 2 and an empty message 1, while a null one gives 0.
    message_lines_ = 1 + static_cast<int32_t>(std::count(lines.begin(), lines.end(), '\n'));
  }
  title_box_.set_geometry(&rect_, &kSelectionTitleRect, kAlignCentre, 22, 10, 3);
  // Gives add_item() a column to fill in every mode but kTable, whose columns the screen adds
  // itself.
  if (mode != selection_mode::kTable) add_column(list_rect_.w, kAlignLeft, 20, 20, TextArg());
  active_item_ = item;
  mode_ = mode;
  set_message(message != nullptr ? message : "");
  title_box_.set_style_colors(0, kBoxGrey, kWhite);
  edit_text_.clear();
  // Switched back before show_edit_text(), so that clearing the text does not blank a box the
  // screen had lent.
  edit_box_ = &value_box_;
  const Rect& box_rect = mode != selection_mode::kKeyboardTall ? kSelectionValueRect
                         : message != nullptr                  ? kTallValueRect
                                                               : kTallValueRectUntitled;
  // The three rectangles differ in height, so the height tells whether the box has to be laid out
  // again.
  if (value_box_.rect().h != box_rect.h) lay_out_value_box(box_rect, kAlignLeft);
  show_edit_text();
  highlight_colour_ = {1, 1, 0};
  max_length_ = -1;
  clear_on_first_key_ = 1;
  selected_row_ = -1;
  first_visible_ = 0;
  drawn_first_visible_ = 0;
  drawn_row_count_ = 0;
  lay_out();
  // Draws nothing, but arms Shift afresh for the next text.
  draw_full_keyboard(nullptr, -1, nullptr, nullptr);
}

void SelectionWindow::set_message(const char* text) {
  const bool had_text = title_box_.has_text();
  const TextArg shown(text != nullptr ? text : "");
  title_box_.set_text(widget_, &shown, nullptr);
  const bool has_text = title_box_.has_text();
  // The area moves only on a change, so a second title does not take the band twice. For a window
  // at y = 60, 400 high, a first title gives a list at y = 102, 358 high.
  if (!had_text && has_text) list_rect_.y = rect_.y + kSelectionTitleBand;
  if (had_text && !has_text) list_rect_.y = rect_.y;
  list_rect_.h = rect_.y + rect_.h - list_rect_.y;
  lay_out();
}

void SelectionWindow::set_title_text(const char* text) {
  const TextArg shown(text != nullptr ? text : "");
  // set_message() compares with the text now in the box, so after a title set here on an untitled
  // window it would not reserve the band.
  title_box_.set_text(widget_, &shown, nullptr);
}

void SelectionWindow::set_title_colours(RgbColor background, RgbColor text) {
  title_box_.set_style_border_colors(1, 1, background, text);
}

void SelectionWindow::set_edit_text(int32_t max_length, const char* text) {
  // The limit is only stored; a longer starting text is not cut here.
  max_length_ = max_length;
  if (text != nullptr) edit_text_ = text;
  show_edit_text();
}

void SelectionWindow::show_edit_text() {
  const TextArg shown(edit_text_.c_str());
  edit_box_->set_text(widget_, &shown, nullptr);
  if (opt::d_window != 0 && is_keyboard_mode(mode_)) {
    debug_printf(DLOG_TS "Edit text: \"%s\"\n", get_current_time_us(), edit_text_.c_str());
  }
}

void SelectionWindow::set_source(SelectionWindowSource* source) {
  source_ = source != nullptr ? source : &internal_source_;
  // Cells fetched from the previous source are dropped, so references obtained through cell_at()
  // to those cells must not be kept across this call.
  fetched_cells_.clear();
  lay_out();
}

// Redirects later output only. The text held now reaches the new box at the next show_edit_text(),
// for instance through set_edit_text() with a null text.
void SelectionWindow::set_edit_box(TextBox* box) { edit_box_ = box != nullptr ? box : &value_box_; }

void SelectionWindow::clear_routing_flags() {
  enter_to_screen_ = 0;
  up_to_screen_ = 0;
  down_to_screen_ = 0;
}

bool SelectionWindow::contains(const GdkEventButton* event) const {
  if (!is_open()) return false;
  return event->x >= rect_.x && event->x <= rect_.x + rect_.w && event->y >= rect_.y && event->y <= rect_.y + rect_.h;
}

void SelectionWindow::redraw() {
  // Takes in one more pixel on each side of the rectangle. This only queues the area; the painting
  // follows in a later expose.
  if (widget_ != nullptr) gtk_widget_queue_draw_area(widget_, rect_.x - 1, rect_.y - 1, rect_.w + 2, rect_.h + 2);
}

void SelectionWindow::redraw_row(int32_t row) {
  const Rect place = place_of(row);
  // A row off the page has an empty place and needs no redraw.
  if (widget_ == nullptr || place.empty()) return;
  gtk_widget_queue_draw_area(widget_, place.x - 1, place.y - 1, place.w + 2, place.h + 2);
}

}  // namespace Gui
