// Painting one dashboard tile centred on a point, as the tile pickers of
// the selection window and a few screens show them. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/widgets/rect.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

// The size of the frame of a tile of size class 0 (192x188), 2 (79x92),
// 5 (192x124), 6 (162x124) or 7 (78x92); {0, 0} for any other class. The
// tile inside is 8 narrower and lower.
Point dashboard_tile_size(int size_class);

// Paints tile tile_id of the table in the size class centred on centre:
// placed on the widget for the window (only when its placement differs),
// updated from the process-wide model and drawn, then framed in the status
// it returned. A tile id outside 0..85 or without a tile paints a green
// tile in a frame of status 1. Nothing for a size class without a size.
void draw_dashboard_tile(int32_t window_id, GtkWidget* widget, cairo_t* cr, Point centre, int size_class,
                         int32_t tile_id);

}  // namespace Gui
