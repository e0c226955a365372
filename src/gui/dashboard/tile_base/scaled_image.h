// A picture of the tiles read once from a PNG file and scaled into a
// surface of its own size (a gradient bar, say).
#pragma once

#include <cairo.h>

namespace Gui {

// A new width x height image surface with the PNG at path drawn to fill
// it; left transparent when the file cannot be read as a PNG. The caller
// destroys it.
cairo_surface_t* create_scaled_image(const char* path, int width, int height);

}  // namespace Gui
