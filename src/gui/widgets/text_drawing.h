// The text font of every box, the mapping of nominal font sizes onto the
// sizes of this platform, and the one-off helpers that paint a text box
// without keeping one (they draw through one scratch box that has no
// widget, so nothing is queued for redraw). GTK thread only.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "gui/widgets/rect.h"
#include "i18n/text_arg.h"
#include "util/rgb_color.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

// The bold "Sans" face, created on the first call; it draws with each
// surface's own glyph options, whichever surface it met first.
cairo_font_face_t* text_font_face(cairo_t* cr);
// At exit, once no screen draws any more: drops the face and the font
// caches of cairo, pango and fontconfig, so nothing they hold is left.
void release_fonts();
// The platform size of nominal size n (1..96); n itself when the mapping is
// off (without the option x86) or n is outside 1..96.
int map_font_size(cairo_t* cr, int n);
// Sets the platform size of nominal size n on cr, never below 1.
void set_mapped_font_size(cairo_t* cr, int n);

// Fits line (and the suffix after it, suffix_shrink sizes smaller) into
// rect's width: shrinks from size towards min_size, then cuts UTF-8
// characters, the suffix's first. Returns the width in pixels; *size_out
// is the size reached.
int fit_text_line(cairo_t* cr, const Rect& rect, std::string& line, std::string& suffix, int* size_out, int size,
                  int min_size, int suffix_shrink);
// Removes the last UTF-8 character (nothing for an empty text).
void remove_last_char(std::string& text);
// With the option d_gui_text_cut, tells in the debug log, once at start-up,
// that each text box whose text is cut at its smallest font is logged.
void announce_cut_text_log();

void draw_text_box(cairo_t* cr, const Rect* rect, int style, const TextArg* text, const TextArg* suffix, int halign,
                   int font_size, int min_font_size, int suffix_shrink, RgbColor bg, RgbColor fg);
void draw_label(cairo_t* cr, const Rect* rect, int style, const TextArg* text, int halign, int font_size,
                int min_font_size, RgbColor bg, RgbColor fg);
// Centred, no background, no border.
void draw_text_box_plain(cairo_t* cr, const Rect* rect, int fit_height, const TextArg* text, const TextArg* suffix,
                         int font_size, int min_font_size, RgbColor bg, RgbColor fg);
// No background, no border; halign as a box's (0 centres).
void draw_label_plain(cairo_t* cr, const Rect* rect, int fit_height, const TextArg* text, int font_size,
                      int min_font_size, RgbColor bg, RgbColor fg, int halign = 0);
// rect moved by parent's origin and cut to its right and bottom edges.
void draw_text_box_in(cairo_t* cr, const Rect& parent, const Rect& rect, const TextArg* text, const TextArg* suffix,
                      int halign, int font_size, int min_font_size, int suffix_shrink, RgbColor bg, RgbColor fg);
// Sets the scratch box's rectangle, layout bytes and colours without drawing.
void configure_scratch_text_box(const Rect& rect, int style, int halign, int font_size, int min_font_size,
                                int suffix_shrink, RgbColor bg, RgbColor fg);
// While one is alive, every text the one-off helpers draw is appended to
// its list, so a screen that paints its picture directly can tell what it
// shows, and each text they had to cut to its box to the second list, if
// given. One at a time; GTK thread only.
class DrawnTextRecorder {
 public:
  explicit DrawnTextRecorder(std::vector<std::string>* texts, std::vector<std::string>* cut_texts = nullptr);
  ~DrawnTextRecorder();
  DrawnTextRecorder(const DrawnTextRecorder&) = delete;
  DrawnTextRecorder& operator=(const DrawnTextRecorder&) = delete;
};

// Fills the widget's allocation with (9, 100, 33)/255 and draws the label.
void fill_and_draw_label(GtkWidget* widget, const Rect* rect, int style, const TextArg* text, int halign, int font_size,
                         int min_font_size, RgbColor bg, RgbColor fg);

}  // namespace Gui
