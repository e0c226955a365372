// The colour of a status code as the tiles and the Lintrel screens fill
// with it: 3 and 4 yellow, 5 to 7 red, 8 and 11 near-black grey (20/255),
// 9 dark red (0.4, 27/255, 24/255), any other code green.
#pragma once

#include <cairo.h>

#include "util/rgb_color.h"

namespace Gui {

RgbColor status_source_rgb(int status);

// Sets the cairo source to the colour of the status.
void set_status_source_color(cairo_t* cr, int status);

}  // namespace Gui
