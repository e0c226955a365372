/*
 * Loads a PNG and stretches it over a new image surface.
 */
#include "gui/dashboard/tile_base/scaled_image.h"

namespace Gui {

cairo_surface_t* create_scaled_image(const char* path, int width, int height) {
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // On failure cairo returns an error surface, not null, so the status test and the destroy below
  // work either way.
  cairo_surface_t* picture = cairo_image_surface_create_from_png(path);
  const int picture_width = cairo_image_surface_get_width(picture);
  const int picture_height = cairo_image_surface_get_height(picture);
  if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS && picture_width > 0 && picture_height > 0) {
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, static_cast<double>(width) / picture_width, static_cast<double>(height) / picture_height);
    cairo_set_source_surface(cr, picture, 0, 0);
    // Repeats the edge pixels outward; otherwise scaling would blend the borders with
    // transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  cairo_surface_destroy(picture);
  return target;
}

}  // namespace Gui
