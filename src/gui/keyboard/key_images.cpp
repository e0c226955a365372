/*
 * Caches one cairo surface per key kind: the first valid request loads the whole set, and later
 * ones only index the array. The cache owns the surfaces, so callers borrow the pointers and must
 * not destroy them.
 */
#include "gui/keyboard/key_images.h"

#include <cairo.h>

#include <array>
#include <cstddef>

namespace Gui {

namespace {

// The position is the key kind, so the order must match the width table in key_tables.cpp.
constexpr std::array<const char*, 7> kKeyImagePaths = {
    "./images/Key.png",       "./images/Key125pct.png",   "./images/Key2x.png",  "./images/Key7x.png",
    "./images/NumberKey.png", "./images/NumberKey2x.png", "./images/KeyMid.png",
};

std::array<cairo_surface_t*, kKeyImagePaths.size()> key_surfaces{};
bool key_images_loaded = false;

void load_key_images() {
  // Set even if files fail to load, so a missing picture isn't read again at each drawing.
  key_images_loaded = true;
  for (std::size_t i = 0; i < kKeyImagePaths.size(); ++i) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(kKeyImagePaths[i]);
    // An unreadable file gives an error surface, which must never be painted.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      surface = nullptr;
    }
    key_surfaces[i] = surface;
  }
}

}  // namespace

cairo_surface_t* key_image(int kind) {
  if (kind < 0 || kind >= static_cast<int>(key_surfaces.size())) return nullptr;
  if (!key_images_loaded) load_key_images();
  return key_surfaces[static_cast<std::size_t>(kind)];
}

void release_key_images() {
  for (cairo_surface_t*& surface : key_surfaces) {
    // Null entries are fine here: cairo ignores a null surface.
    cairo_surface_destroy(surface);
    surface = nullptr;
  }
  key_images_loaded = false;
}

}  // namespace Gui
