// The live-seed view of one planter row (or test-stand meter) inside a
// rectangle: the soil-coloured panel with the one live-seed player of the
// process, created on first use, its moving strip of seedlings, the
// planter, and either a distance scale or a title. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/widgets/rect.h"

typedef struct _GtkWidget GtkWidget;

class LiveSeedRowPlayer;

namespace Gui {

// Fills the rectangle with soil, creates the player on first use, renders
// row's strip over 5, 10, 20, 30 or 40 feet by zoom (0..4) and paints the
// panel: layout 1 with a title, any other with the distance scale. While
// paused the strip stands still, scrolled back by offset_ft.
void draw_live_seed_view(cairo_t* cr, GtkWidget* drawing_area, const Rect& rect, int32_t row, int zoom,
                         double offset_ft, bool paused, int mode);
bool live_seed_player_exists();
// The player's current row (0 without a player), first moved on to an
// active row of the planter shown when it is not one.
int32_t live_seed_current_row();
// Posts the stop of the player's stream when there is a player (a window
// change).
void stop_live_seed_view();
// Drops the player (shut-down and tests).
void reset_live_seed_player();
// The player, null before the first draw.
LiveSeedRowPlayer* live_seed_player();

}  // namespace Gui
