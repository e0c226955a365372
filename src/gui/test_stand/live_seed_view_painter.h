// The live-seed view: the seed drops of one row (or test-stand meter)
// falling through a dark red lane. The seed player that animates the drops
// is not built yet, so the view paints its lane only, as it does when the
// player cannot be created. GTK thread only.
#pragma once

#include <cairo.h>

#include "gui/widgets/rect.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

// Fills rect, or the drawing area's whole allocation when rect is null,
// dark red (0.4, 27/255, 24/255). The row or meter index, the form (2: the
// small form of the tiles), the offset, the second context and the
// animated flag choose the drops the player draws; without the player they
// change nothing.
void live_seed_view_painter(cairo_t* cr, GtkWidget* drawing_area, const Rect* rect, int index, int form, int offset,
                            cairo_t* second, int animated);

}  // namespace Gui
