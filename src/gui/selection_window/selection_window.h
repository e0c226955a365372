// The editor of the configuration screens. While a setting is edited it
// covers the screen's content area as a grid of choice buttons (single or
// multiple choice), a picker of dashboard tiles, a table with columns, or
// an on-screen keyboard. The screen opens it in a mode, fills it, draws it
// on its expose, passes touches, arrows and keys on, and reads the outcome.
// Each change of its rows, page or size places the rows at once, so touches
// find them before the next drawing; it never draws when it changes: it
// queues redraws of its rectangle, or of one row's rectangle. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gui/selection_window/selection_window_source.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"
#include "i18n/text_arg.h"
#include "util/rgb_color.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventButton GdkEventButton;
typedef struct _GdkEventKey GdkEventKey;

namespace Gui {

// The presentations of SelectionWindow::open.
namespace selection_mode {
inline constexpr int32_t kGrid = 1;              // buttons 164x78, as many as fit
inline constexpr int32_t kGridMultiple = 2;      // as kGrid, touches toggle check marks
inline constexpr int32_t kGridSmall = 3;         // buttons 120x60, 4 x 5 a page
inline constexpr int32_t kGridTiny = 4;          // buttons 50x40, all rows on one page
inline constexpr int32_t kGridTinyMultiple = 5;  // as kGridTiny, touches toggle check marks
inline constexpr int32_t kTilesSmall = 6;        // dashboard tiles of size class 2
inline constexpr int32_t kTilesLarge = 7;        // size class 0
inline constexpr int32_t kTilesWide = 8;         // size class 5
inline constexpr int32_t kTilesMedium = 9;       // size class 6
inline constexpr int32_t kGridSized = 10;        // buttons of the size given to open
inline constexpr int32_t kList = 11;             // 32-pixel rows of one column
inline constexpr int32_t kTable = 12;            // the columns added, with a header row
inline constexpr int32_t kKeyboard = 13;         // full keyboard
inline constexpr int32_t kKeyboardTall = 14;     // full keyboard under a taller edit box
inline constexpr int32_t kNumberPad = 15;
inline constexpr int32_t kClosed = 16;
inline constexpr int32_t kDigitPad = 17;
}  // namespace selection_mode

class SelectionWindow {
 public:
  SelectionWindow();
  ~SelectionWindow();
  SelectionWindow(const SelectionWindow&) = delete;
  SelectionWindow& operator=(const SelectionWindow&) = delete;

  // Life and set-up.
  // Binds the window to a screen's show: stores the three, lays the title
  // and value boxes out against rect, empties the columns, returns to the
  // internal source and closes the window.
  void init(int32_t window_id, GtkWidget* widget, const Rect& rect);
  // The editor of one item in a mode (selection_mode); a null message has
  // no title. The button size is that of kGridSized. Nothing before init.
  void open(int32_t item, int32_t mode, const char* message, int32_t button_width, int32_t button_height);
  // The title text; the list area loses (or regains) the 42-pixel band above.
  void set_message(const char* text);
  // The title text, keeping the list area.
  void set_title_text(const char* text);
  // A keyboard's limit in bytes (-1 none) and, when not null, its starting text.
  void set_edit_text(int32_t max_length, const char* text);
  // Null selects the internal source; the window does not own the source.
  void set_source(SelectionWindowSource* source);
  // The box that shows the typed text; null selects the window's own.
  void set_edit_box(TextBox* box);
  void set_highlight_colour(RgbColor colour) { highlight_colour_ = colour; }
  void set_background_colour(RgbColor colour) { background_colour_ = colour; }
  // Gives the title a bordered background in these colours.
  void set_title_colours(RgbColor background, RgbColor text);

  // Rows and columns of the internal source.
  // Left-aligned, fonts 24; a cell or header too wide shrinks down to 14.
  void add_column(int32_t width, TextArg header);
  void add_column(int32_t width, int32_t halign, int32_t min_font, int32_t font, TextArg header);
  // A new row whose first cell takes the arguments (null suffix: none);
  // nothing for an empty text or without columns.
  void add_item(int32_t value, const char* text, const char* suffix, int32_t suffix_shrink, RgbColor text_colour,
                RgbColor button_colour, cairo_surface_t* image, int32_t image_position);
  void add_item(const char* text);
  // Nothing for a row or column out of range.
  void set_item(int32_t row, int32_t column, const char* text, const char* suffix, RgbColor text_colour,
                RgbColor button_colour);
  void set_item_in_last_row(int32_t column, const char* text, const char* suffix, RgbColor text_colour,
                            RgbColor button_colour);
  void reserve_rows(int32_t count);
  void clear_rows();
  // Orders the rows by the collation of their case-folded texts in column
  // (equal texts keep their order), pinned_row (-1 none) first; the
  // selection moves with its row. Internal source and existing column only.
  void sort(int32_t column, int32_t pinned_row);

  // Rows, from whichever source. cell_at needs a valid row and column; an
  // external source's cell is fetched at every call and held by the window.
  SelectionCell& cell_at(int32_t row, int32_t column);
  int32_t row_count();
  int32_t column_count() const;
  int32_t active_item() const { return active_item_; }
  int32_t mode() const { return mode_; }
  bool is_open() const { return mode_ != selection_mode::kClosed; }
  // Empty for a row or column out of range.
  std::string text_at(int32_t row, int32_t column);
  // The first cell's value; 0 out of range.
  int32_t item_value(int32_t row);
  int32_t selected_row() const { return selected_row_; }
  int32_t selected_value();
  // Selects a row, to be shown mid-page at the next drawing, and redraws.
  void select_row(int32_t row);
  // The same for the last row, without a redraw.
  void select_last();
  // The selected row's first text in the list modes, the typed text in the
  // keyboard modes, else empty.
  std::string selected_text();
  std::size_t selected_text_length();
  const std::string& edit_text() const { return edit_text_; }
  int edit_int() const;
  float edit_float() const;
  double edit_double() const;

  // Check marks of the rows' first cells; rows out of range are ignored.
  void set_check_mark(int32_t row, int32_t value);
  bool has_check_mark(int32_t row);
  // The first 64 rows at most.
  void clear_checks();
  // Whether each of the first 54 rows at most has its check mark.
  void get_checks(bool* out);
  // The check marks of the first min(count, rows) rows.
  void get_checks(int32_t* out, int32_t count);
  void get_checks(uint8_t* out, int32_t count);
  // Bit i-1 for the check mark of row i, rows 1 to 64; 0 with fewer than two rows.
  void get_checks_mask(uint64_t* out);

  // Routing of the screen's cells (the configuration screen acts on them).
  void set_enter_to_screen(int32_t on) { enter_to_screen_ = on; }
  void set_up_to_screen(int32_t on) { up_to_screen_ = on; }
  void set_down_to_screen(int32_t on) { down_to_screen_ = on; }
  int32_t enter_to_screen() const { return enter_to_screen_; }
  int32_t up_to_screen() const { return up_to_screen_; }
  int32_t down_to_screen() const { return down_to_screen_; }
  void clear_routing_flags();
  void set_arrows_scroll_screen() { arrows_scroll_screen_ = 1; }
  int32_t arrows_scroll_screen() const { return arrows_scroll_screen_; }

  // Navigation state of the screen's cells: 8 lit, 0 plain.
  bool can_scroll_up();
  bool can_scroll_down();
  int enter_style() const;
  int up_style() { return can_scroll_up() ? 8 : 0; }
  int down_style() { return can_scroll_down() ? 8 : 0; }

  // Drawing and input.
  // Paints the window where the rows are placed; true when the row count or
  // the first row shown changed since the last drawing.
  bool draw(cairo_t* cr);
  // Open, and the event's point inside the rectangle (edges included).
  bool contains(const GdkEventButton* event) const;
  // A press on the keyboard of the keyboard modes; always -1.
  int press(GtkWidget* widget, GdkEventButton* event);
  // The row a release touched in the list modes, or -1, on the list as it
  // is now. Multiple-choice modes toggle the check mark instead; tables
  // also select the row.
  int32_t row_at(const GdkEventButton* event);
  // Arrows: by one grid row, table row or page; 1 when the mode scrolls.
  int scroll(bool down, bool by_page);
  // A physical key in the keyboard modes: 1 when the keyboard took it, else 0.
  int key_press(GtkWidget* widget, GdkEventKey* event);
  void redraw();
  // Only when the row is on the page shown.
  void redraw_row(int32_t row);

  // What the window holds, for its screen and tests.
  int32_t window_id() const { return window_id_; }
  GtkWidget* widget() const { return widget_; }
  const Rect& rect() const { return rect_; }
  const Rect& list_rect() const { return list_rect_; }
  int32_t first_visible() const { return first_visible_; }
  // Where a row's button or band lies on the page placed now, before the
  // hit offset; empty for a row off the page.
  Rect place_of(int32_t row) const;
  int32_t page_size() const { return page_size_; }
  int32_t columns() const { return columns_; }
  int32_t rows() const { return rows_; }
  int32_t top_y() const { return top_y_; }
  int32_t max_length() const { return max_length_; }
  int32_t message_lines() const { return message_lines_; }
  Point hit_offset() const { return {hit_offset_x_, hit_offset_y_}; }
  RgbColor highlight_colour() const { return highlight_colour_; }
  RgbColor background_colour() const { return background_colour_; }
  TextBox& title_box() { return title_box_; }
  TextBox& value_box() { return value_box_; }
  TextBox* edit_box() const { return edit_box_; }
  bool uses_internal_source() const { return source_ == &internal_source_; }

 private:
  bool row_in_range(int32_t row);
  void show_edit_text();
  void lay_out_value_box(const Rect& box_rect, int halign);
  // Layout (selection_window_layout.cpp): the page shown and its rows'
  // places for the rows, mode and list area held now. The first row and
  // selection asked for stay as asked (a refill may follow) until the page
  // is drawn or the operator moves on it (keep_shown_page).
  void lay_out();
  void lay_out_grid();
  void lay_out_table();
  bool has_table_header() const;
  void keep_shown_page();
  void set_hit_offsets();
  // Drawing (selection_window_drawing.cpp).
  void draw_grid(cairo_t* cr);
  void draw_grid_button(cairo_t* cr, const SelectionCell& cell, bool selected, const Rect& button);
  void draw_table(cairo_t* cr);
  void draw_keyboard(cairo_t* cr);
  void place_title_above_buttons();

  int32_t window_id_ = -1;
  GtkWidget* widget_ = nullptr;
  Rect rect_;
  Rect list_rect_;
  int32_t button_width_ = 0;
  int32_t button_height_ = 0;
  TextBox title_box_;
  int32_t active_item_ = 0;
  int32_t mode_ = selection_mode::kClosed;
  std::string edit_text_;
  TextBox value_box_;
  TextBox* edit_box_ = &value_box_;
  int32_t max_length_ = -1;
  int32_t clear_on_first_key_ = 1;
  InternalSelectionWindowSource internal_source_;
  SelectionWindowSource* source_ = &internal_source_;
  std::map<int32_t, std::map<int32_t, SelectionCell>> fetched_cells_;
  int32_t selected_row_ = -1;
  RgbColor highlight_colour_{1, 1, 0};
  RgbColor background_colour_{9 / 255.0, 100 / 255.0, 33 / 255.0};
  int32_t first_visible_ = 0;  // -1: the page that centres the selection
  int32_t shown_first_ = 0;
  int32_t shown_selected_ = -1;
  std::vector<Rect> places_;  // of rows shown_first_ onwards
  int32_t page_size_ = 0;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  int32_t top_y_ = -1;
  int32_t message_lines_ = 0;
  int32_t drawn_first_visible_ = 0;
  int32_t drawn_row_count_ = 0;
  int32_t enter_to_screen_ = 0;
  int32_t up_to_screen_ = 0;
  int32_t down_to_screen_ = 0;
  int32_t arrows_scroll_screen_ = 0;
  int32_t hit_offset_x_ = 0;
  int32_t hit_offset_y_ = 0;
};

}  // namespace Gui
