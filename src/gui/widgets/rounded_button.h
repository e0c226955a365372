// The rounded buttons of the level-two diagnostics screens.
#pragma once

#include <cairo.h>

#include "gui/widgets/rect.h"
#include "i18n/text_arg.h"
#include "util/rgb_color.h"

namespace Gui {

// The rectangle filled in the button style's box colour, outlined in its
// text colour with corners of radius 4 and a line 2 pixels wide, and the
// text centred in it at size 19, 11 at least.
void draw_default_rounded_button(cairo_t* cr, const TextArg& text, const Rect& rect, int style);

// The outline's path of those buttons (corners of radius 4 on the middle of
// a 2-pixel line inside rect), for a box filled in other colours.
void rounded_button_outline(cairo_t* cr, const Rect& rect);
// The same outline and fill in given colours, with the text centred in
// `text_rect` (the whole rectangle when it is empty).
void draw_rounded_cell(cairo_t* cr, const TextArg& text, const Rect& rect, const Rect& text_rect, RgbColor border,
                       RgbColor fill, RgbColor text_colour);

}  // namespace Gui
