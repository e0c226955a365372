// How the selection window's tile pickers paint a dashboard tile in a cell:
// the tile tile_id of the table in the size class, centred on centre. Given at
// start-up by the GUI's set-up; until then the cells paint no tile. GTK
// thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/widgets/rect.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

using TileCellPainter = void (*)(int32_t window_id, GtkWidget* widget, cairo_t* cr, Point centre, int size_class,
                                 int32_t tile_id);

// Null while none is set.
TileCellPainter tile_cell_painter();
void set_tile_cell_painter(TileCellPainter painter);

}  // namespace Gui
