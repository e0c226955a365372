/*
 * Picks the colour in one switch that the cairo setter also goes through, so both agree.
 */
#include "gui/shared/diagnostic_state/status_source_color.h"

namespace Gui {

RgbColor status_source_rgb(int status) {
  switch (status) {
    case 3:
    case 4:
      return {1, 1, 0};
    case 5:
    case 6:
    case 7:
      return {1, 0, 0};
    case 8:
    case 11:
      return {20 / 255.0, 20 / 255.0, 20 / 255.0};
    case 9:
      return {0.4, 27 / 255.0, 24 / 255.0};
    // Also takes 0 to 2, 10 and negative codes; a new code shows green until it gets a case.
    default:
      return {0, 1, 0};
  }
}

void set_status_source_color(cairo_t* cr, int status) {
  const RgbColor color = status_source_rgb(status);
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
}

}  // namespace Gui
