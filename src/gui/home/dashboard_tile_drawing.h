// Painting one dashboard tile, as the tile pickers of the selection window
// show them. For now a tile is its frame of the size class's size with its
// tile id inside. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/widgets/rect.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

// The size of a tile of size class 0 (192x188), 2 (79x92), 5 (192x124),
// 6 (162x124) or 7 (78x92); {0, 0} for any other class.
Point dashboard_tile_size(int size_class);

// Paints tile tile_id (0..85) of the size class centred on centre, with its
// frame; nothing for a size class without a size.
void draw_dashboard_tile(int32_t window_id, GtkWidget* widget, cairo_t* cr, Point centre, int size_class,
                         int32_t tile_id);

}  // namespace Gui
