// The live-seed view of one planter row inside a strip: the dark red lane
// with the one live-seed player of the process, created on first use,
// which keeps the row it last showed. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/widgets/rect.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

// Fills the strip dark red, creates the player on first use, makes row its
// current row and lets it paint the row's lane. zoom (0..3: 5, 10, 20 or
// 30 feet), offset and paused choose the seeds the player shows.
void draw_live_seed_view(cairo_t* cr, GtkWidget* drawing_area, const Rect& strip, int32_t row, int zoom,
                         double offset_ft, bool paused, int mode);
bool live_seed_player_exists();
// The player's current row (0 without a player), first moved on to an
// active row of the planter shown when it is not one.
int32_t live_seed_current_row();
// Drops the player (shut-down and tests).
void reset_live_seed_player();

}  // namespace Gui
