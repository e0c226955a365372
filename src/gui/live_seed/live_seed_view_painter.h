// The live-seed view as the tiles and the test-stand screens ask for it:
// the seedlings of one row (or test-stand meter) moving through a soil
// coloured panel, drawn by the shared live-seed player (live_seed_view.h).
// GTK thread only.
#pragma once

#include <cairo.h>

#include "gui/widgets/rect.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

// The live-seed view in rect, or in the drawing area's whole allocation
// when rect is null (nothing without either): index is the row or meter,
// form the zoom index, offset the distance scrolled back in feet and
// layout 1 the titled form of the tiles. The second context is not used.
void live_seed_view_painter(cairo_t* cr, GtkWidget* drawing_area, const Rect* rect, int index, int form, int offset,
                            cairo_t* second, int layout);

}  // namespace Gui
