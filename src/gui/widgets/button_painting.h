// The bevelled buttons of the screens, painted with cairo in one of the
// button styles 0 to 13: green, yellow and red with blinking variants, dark
// grey, dark red and dark green, and a deep-bevel frame. Styles 3 and 5
// blink: the caller alternates the blink flag, and flag 0 paints them green.
#pragma once

#include <cairo.h>

#include "gui/widgets/rect.h"
#include "util/rgb_color.h"

namespace Gui {

// The five colours of a bevel: face, light edge, left edge of the deep
// bevel, dark inner edge and centre square (painted only when it differs
// from the face).
struct ColorScheme {
  RgbColor face;
  RgbColor light;
  RgbColor deep_left;
  RgbColor dark;
  RgbColor centre;
};

// Paints the button of that style; styles 2, 12 and above, and 3 or 5 with
// a flag other than 0 or 1, paint nothing.
void draw_button(cairo_t* cr, const Rect& rect, int style, int blink);
// draw_button with the rectangle moved by origin and blink flag 0.
void draw_button_at(cairo_t* cr, const Point& origin, const Rect& rect, int style);
// The painter under draw_button: style 11 is the deep bevel, every other
// style the plain one.
void draw_bevel_box(cairo_t* cr, const Rect& rect, int style, const ColorScheme& scheme);

// The fill and text colours of a text box in a button style.
struct BoxStatus {
  RgbColor bg;
  RgbColor fg;
};
BoxStatus box_status(int style);

class TextBox;
// Colours (or, with style 13, hides) a text box to match a button style.
void set_text_box_status(TextBox& box, int style);

}  // namespace Gui
