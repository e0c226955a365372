// The custom-drawn text element of every screen, button, section, selection
// window and tile: a rectangle, colours, font sizes and alignment, a text
// and an optional suffix (a unit drawn smaller after the last line). It can
// format a number into its text with printf formats, a unit scale for the
// second display-unit system and a threshold from which a second format
// takes over. A box never draws when it changes: a change marks its layout
// stale and asks GTK to redraw the box's area; the screen's expose handler
// then draws it. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/rect.h"
#include "i18n/text_arg.h"
#include "util/rgb_color.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

// Horizontal alignment values of a box (any other value centres).
inline constexpr uint8_t kAlignLeft = 255;
inline constexpr uint8_t kAlignRight = 1;
inline constexpr uint8_t kAlignCentre = 0;

// How a box shows a value: the printf formats (format2 from the threshold
// on), the scale and unit texts of the two display-unit systems, and the
// text shown until a value comes. Part of the static descriptor tables.
struct TextBoxFormat {
  TextArg format;
  TextArg format2;
  float threshold;
  float scale;
  TextArg units_text;
  TextArg alt_units_text;
  TextArg placeholder;
};

// Where word wrap breaks a line: at the space nearest the middle of what
// fits (two balanced lines for a label), or at the last space that fits
// (running text, at the largest font that shows it whole; a word longer
// than the line breaks inside it).
enum class WrapMode : uint8_t { kBalanced, kRunning };

// One row of a screen's static table of text boxes.
struct TextBoxDescriptor {
  int32_t id;    // must equal the row's index; a row whose id differs is skipped
  TextArg text;  // set (with an empty suffix) only when it has a character
  Rect rect;
  int32_t halign;
  int32_t font_size;
  int32_t min_font_size;
  int32_t suffix_shrink;
  int32_t style;  // also the border flag
  RgbColor bg;
  RgbColor fg;
  TextBoxFormat value_format;
};

class TextBox;

// Appends the box's text and suffix when the box is drawn (not hidden, a
// rectangle of some size) and holds a text.
void append_shown_text(TextBox& box, std::vector<std::string>* texts);
// The texts separated by " | ".
std::string joined_texts(const std::vector<std::string>& texts);

class TextBox {
 public:
  // One displayed text: the argument as given, and a private copy of a
  // plain text so that callers may pass temporary buffers.
  class TextSlot {
   public:
    TextSlot() = default;
    TextSlot(const TextSlot&) = delete;  // the argument may point into the copy
    TextSlot& operator=(const TextSlot&) = delete;

    // Nothing when t equals the current argument; otherwise stores it (a
    // plain text as a copy) and marks the slot changed.
    void set(const TextArg& t);
    // The plain text, else the translation (translated and kept on first use).
    const char* text();
    bool empty() const;
    bool take_changed();
    const TextArg& arg() const { return arg_; }

   private:
    bool changed_ = false;
    TextArg arg_;
    std::string copy_;
  };

  TextBox() = default;
  TextBox(const TextBox&) = delete;
  TextBox& operator=(const TextBox&) = delete;

  // Geometry, fonts and flags. `parent`, when given, moves the rectangle by
  // its origin and cuts it to the parent's right and bottom edges; a null
  // rect gives an all-zero rectangle. No redraw.
  void set_geometry(const Rect* parent, const Rect* rect, int halign, int font_size, int min_font_size,
                    int suffix_shrink);
  void set_rect(const Rect* parent, const Rect* rect);
  void set_fonts(int font_size, int min_font_size, int suffix_shrink);
  void set_fit_height(int flag) { fit_height_ = flag; }
  void set_widget(GtkWidget* widget) { widget_ = widget; }
  void set_wrap_lines(int lines, WrapMode mode = WrapMode::kBalanced) {
    wrap_lines_ = static_cast<int8_t>(lines);
    wrap_mode_ = mode;
  }
  void set_suffix_shrink(int shrink) { suffix_shrink_ = static_cast<int8_t>(shrink); }
  void set_vcenter(bool on) { vcenter_ = on ? 1 : 0; }
  void set_hidden(bool hidden);
  void show();
  bool is_visible() const { return hidden_ == 0; }
  void set_valid();
  void set_invalid();
  bool is_valid() const { return valid_ == 1; }
  // Stores a non-null widget and queues a redraw.
  void redraw(GtkWidget* widget);
  // The baseline start of line i of the last layout, or (0, 0).
  Point line_position(int i) const;

  // Colours. set_appearance queues a redraw when the style or a colour
  // changed (not for border or strike alone).
  void set_appearance(int style, int border, int strike, RgbColor bg, RgbColor fg);
  void set_colors(RgbColor bg, RgbColor fg);
  void set_style_colors(int style, RgbColor bg, RgbColor fg);
  void set_style_border_colors(int style, int border, RgbColor bg, RgbColor fg);
  // The colours used while the value is not valid.
  void set_alternate_colors(RgbColor alt_bg, RgbColor alt_fg);
  void set_alternate_colors(int strike_placeholder, RgbColor alt_bg, RgbColor alt_fg);

  // Texts. A null argument, or one without text, sets the empty plain text.
  void set_text(GtkWidget* widget, const TextArg* text, const TextArg* suffix);
  // The text with no suffix.
  void set_text(GtkWidget* widget, const TextArg& text) { set_text(widget, &text, nullptr); }
  void append_text(GtkWidget* widget, const char* text);
  bool has_text();
  // The text, or null when has_text is false.
  const char* text();
  const char* suffix() { return suffix_.text(); }
  // Stores the value formats and texts; the box shows its placeholder until
  // a value comes. Always invalidates and queues a redraw.
  void set_format(const char* format, const char* format2, float scale, float threshold, const TextArg& units_text,
                  const TextArg& alt_units_text, const TextArg& placeholder);
  void set_format(const TextBoxFormat& value_format);
  void setup(const Rect* parent, const Rect* rect, int style, int halign, int font_size, int min_font_size,
             int suffix_shrink, RgbColor bg, RgbColor fg, const char* format, const char* format2, float threshold,
             float scale, const char* units, const char* alt_units, const char* placeholder);
  // Applies a descriptor row: appearance, formats, geometry (relative to
  // `parent` when given), then the row's text.
  void apply(const TextBoxDescriptor& row, const Rect* parent);

  // Values; each returns 1 when the box changed and a redraw was queued.
  // display_units 1 scales the value and shows the second unit text.
  int set_int_value(GtkWidget* widget, int display_units, int valid, int32_t value);
  int set_float_value(GtkWidget* widget, int display_units, int valid, float value);
  int set_double_value(GtkWidget* widget, int display_units, double value);

  // One debug-log line of the box's state.
  void dump();

  // Layout and drawing on a cairo context (text_box_layout.cpp).
  void layout(cairo_t* cr);
  void draw(cairo_t* cr);

  // What the box holds, for its owners and tests.
  const Rect& rect() const { return rect_; }
  const Rect& inner_rect() const { return inner_rect_; }
  int style() const { return style_; }
  int border() const { return border_; }
  bool hidden() const { return hidden_ != 0; }
  bool layout_valid() const { return layout_valid_ != 0; }
  RgbColor bg() const { return bg_; }
  RgbColor fg() const { return fg_; }
  RgbColor alt_bg() const { return alt_bg_; }
  RgbColor alt_fg() const { return alt_fg_; }
  bool alt_colors() const { return alt_colors_ != 0; }
  int halign() const { return halign_; }
  int font_size() const { return font_size_; }
  int min_font_size() const { return min_font_size_; }
  int suffix_shrink() const { return suffix_shrink_; }
  int fitted_size() const { return fitted_size_; }
  int line_count() const { return line_count_; }
  // Whether the last layout cut the text: letters left off at the smallest
  // font, or lines that reach beyond the box's height.
  bool cut() const { return cut_ != 0; }
  // Line i of the last layout, as shown; empty beyond the line count.
  const std::string& line(int i) const;
  const std::string& shown_suffix() const { return shown_suffix_; }
  GtkWidget* widget() const { return widget_; }

 private:
  enum class ValueType : uint8_t { kInt, kFloat, kDouble };

  void invalidate() { layout_valid_ = 0; }
  void queue_redraw() const;
  void clear_value_flags() { float_set_ = double_set_ = int_set_ = 0; }
  // Whether the widget, the units or the validity differ from the stored ones.
  bool settings_differ(GtkWidget* widget, int display_units, int valid) const;
  void store_settings(GtkWidget* widget, int display_units, int valid);
  // Checks both formats against one value of the type (logging a mismatch)
  // and notes which of them may format it.
  void check_formats(ValueType type);
  void set_value_flag(ValueType type);
  bool shows_value() const { return valid_ == 1 && format_ != nullptr; }
  // format2 from the threshold on, else format; null when that one was refused.
  const char* usable_format(bool at_threshold) const;
  // Suffix and text after the value is stored: the formatted text, the
  // placeholder (while invalid, or when the format was refused) or "".
  // 1 when something changed (then invalidated and redrawn).
  int finish_value(bool changed, const std::string* formatted, bool refused);
  // Layout steps: lines from newlines or word wrap, the height shrink and
  // width fit (the size and width of each line), and the line positions.
  void add_line_slot();
  void split_at_newlines();
  void wrap_words(cairo_t* cr);
  // Running text: the largest font from the box's own down to one below its
  // smallest at which the lines take all of the text within its height.
  void wrap_running(cairo_t* cr);
  // Lines of text broken at size; true when they fit the box whole.
  bool wrap_running_at(cairo_t* cr, const std::string& text, int size);
  void fit_lines(cairo_t* cr, int* line_sizes, int* line_widths);
  void place_lines(cairo_t* cr, const int* line_sizes, int* line_widths);

  uint8_t style_ = 0;
  uint8_t border_ = 0;
  uint8_t strike_ = 0;
  uint8_t strike_placeholder_ = 0;
  uint8_t valid_ = 1;
  uint8_t alt_colors_ = 0;
  uint8_t float_set_ = 0;
  uint8_t double_set_ = 0;
  uint8_t int_set_ = 0;
  uint8_t halign_ = 0;
  uint8_t font_size_ = 0;
  uint8_t min_font_size_ = 0;
  int8_t suffix_shrink_ = 0;
  int8_t wrap_lines_ = 0;
  WrapMode wrap_mode_ = WrapMode::kBalanced;
  uint8_t cut_ = 0;
  uint8_t display_units_ = 0;
  uint8_t hidden_ = 0;
  uint8_t layout_valid_ = 0;
  uint8_t fitted_size_ = 0;
  uint8_t vcenter_ = 1;
  uint8_t line_count_ = 0;
  int32_t fit_height_ = 0;
  GtkWidget* widget_ = nullptr;
  RgbColor bg_;
  RgbColor fg_;
  RgbColor alt_bg_;
  RgbColor alt_fg_;
  double double_value_ = -1234567.0;
  float float_value_ = 0;
  int32_t int_value_ = -1234567;
  const char* format_ = nullptr;
  const char* format2_ = nullptr;
  uint8_t format_usable_ = 0;
  uint8_t format2_usable_ = 0;
  float threshold_ = 0;
  float scale_ = 1.0f;
  TextArg units_text_;
  TextArg alt_units_text_;
  TextArg placeholder_;
  Rect rect_;
  TextSlot text_;
  TextSlot suffix_;
  Rect inner_rect_;
  std::vector<Point> line_pos_;
  std::vector<std::string> lines_;
  std::string shown_suffix_;
};

}  // namespace Gui
