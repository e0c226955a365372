// Painters that several screens' panels share: a rounded tile filled with
// the colour of a status code and captioned, and a captioned value box that
// shows its value in the display units. They keep no state. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/widgets/rect.h"
#include "i18n/text_arg.h"

namespace Gui {

// Corners of radius 5; status 0 fills grey, any other code its status
// colour; a black 2-pixel outline; the caption (when given) centred, white
// on the red and dark codes, else black.
void draw_rounded_tile(cairo_t* cr, const Rect& rect, int32_t status, const TextArg* caption, int32_t font_size,
                       int32_t min_font_size);
// Fonts 16, smallest 12.
void draw_rounded_tile_default(cairo_t* cr, const Rect& rect, int32_t status, const TextArg* caption);

// What a value box shows; the value is stored in imperial units and shown
// in metric as value x metric_scale + metric_offset.
struct ValueBoxRecord {
  TextArg caption;
  float value = 0;
  TextArg units;
  TextArg metric_units;
  TextArg format;  // empty: no value box
  double metric_scale = 1;
  double metric_offset = 0;
};

// The caption left-aligned in white in caption_rect, and the formatted value
// with its unit text as a boxed grey text in value_rect; either rectangle
// may be null to leave that part out. display_units 1 is metric.
void draw_value_box(cairo_t* cr, const Rect* caption_rect, const Rect* value_rect, const ValueBoxRecord& record,
                    int32_t display_units);

}  // namespace Gui
