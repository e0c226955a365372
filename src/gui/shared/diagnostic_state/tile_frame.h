// The status colours of the tiles and the bevelled frame painted around a
// tile, shared by the dashboard and the screens that show single tiles.
// Status codes: 1 good (green), 3 and 4 alert (yellow), 5 to 7 alarm
// (red), 8 and 11 neutral (grey 20/255), 9 dark red; any other code green.
#pragma once

#include <cairo.h>

#include "gui/shared/diagnostic_state/status_source_color.h"
#include "gui/widgets/rect.h"
#include "util/rgb_color.h"

namespace Gui {

inline constexpr int kTileStatusDarkRed = 9;

// The fill of a status; the shadow edge is half of it, the highlight edge
// nine tenths.
RgbColor tile_status_fill(int status);
RgbColor tile_status_shadow(int status);
RgbColor tile_status_highlight(int status);

// Set the cairo source to the shadow or the highlight colour (the fill:
// set_status_source_color).
void set_frame_shadow_colour(cairo_t* cr, int status);
void set_frame_highlight_colour(cairo_t* cr, int status);

// The bevelled frame between outer and inner: a black and a shadow line at
// the bottom and right, a highlight line at the left and top, and the band
// in the fill colour (the whole outer rect less 1 when inner has no
// width). Not solid: each stroke and the fill once more in black at alpha
// 0.5. Phase 0 paints statuses 3 and 5 as 1; phase 1 puts a green square
// inside a blinking status when inner has no width; -1 neither.
void draw_tile_frame(cairo_t* cr, const Rect& outer, const Rect& inner, int status, bool solid, int phase);

// The frame of a status cell as the run screen names it: draw_tile_frame,
// disabled cells veiled.
inline void draw_status_cell(cairo_t* cr, const Rect& outer, const Rect& inner, int status, bool enabled, int phase) {
  draw_tile_frame(cr, outer, inner, status, enabled, phase);
}

}  // namespace Gui
