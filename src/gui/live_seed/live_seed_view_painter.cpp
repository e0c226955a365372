/*
 * Adapts the painter signature of the tiles and test-stand screens to draw_live_seed_view,
 * settling first which rectangle to draw in. It passes paused as false, so views drawn this way
 * are running ones.
 */
#include "gui/live_seed/live_seed_view_painter.h"

#include <gtk/gtk.h>

#include "gui/live_seed/live_seed_view.h"

namespace Gui {

void live_seed_view_painter(cairo_t* cr, GtkWidget* drawing_area, const Rect* rect, int index, int form, int offset,
                            cairo_t*, int layout) {
  Rect lane;
  if (rect != nullptr) {
    lane = *rect;
  } else if (drawing_area != nullptr) {
    // The allocation's own x and y are dropped: the lane starts at 0, 0.
    GtkAllocation allocation;
    gtk_widget_get_allocation(drawing_area, &allocation);
    lane = {0, 0, allocation.width, allocation.height};
  } else {
    return;
  }
  draw_live_seed_view(cr, drawing_area, lane, index, form, offset, false, layout);
}

}  // namespace Gui
