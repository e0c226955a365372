/*
 * Fills one rectangle with a fixed colour, preferring the given rect to the widget's size; with
 * neither it draws nothing.
 */
#include "gui/test_stand/live_seed_view_painter.h"

#include <gtk/gtk.h>

namespace Gui {

void live_seed_view_painter(cairo_t* cr, GtkWidget* drawing_area, const Rect* rect, int, int, int, cairo_t*, int) {
  Rect lane;
  if (rect != nullptr) {
    lane = *rect;
  } else if (drawing_area != nullptr) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(drawing_area, &allocation);
    // Only the size is used, because the allocation's x and y place the widget within its parent.
    lane = {0, 0, allocation.width, allocation.height};
  } else {
    return;
  }
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.4, 27 / 255.0, 24 / 255.0);
  cairo_rectangle(cr, lane.x, lane.y, lane.w, lane.h);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace Gui
