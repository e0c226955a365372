// The seven key pictures, read from "./images/" together by the first
// keyboard drawn and kept as image surfaces for the rest of the process. A
// picture that cannot be read is left out of the drawing. GTK thread only.
#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace Gui {

// The picture of a key kind (0..6); null for another kind or a picture that
// could not be read.
cairo_surface_t* key_image(int kind);
// Frees the pictures; the next drawing reads them again (for a new images
// folder).
void release_key_images();

}  // namespace Gui
