/*
 * Reads pictures on demand and owns their surfaces until release or destruction, so a pointer from
 * get must not be used after that. The tried_ flag, kept apart from the pointer, stops a failed
 * file from being read again at each call.
 */
#include "gui/widgets/picture_cache.h"

#include <algorithm>

namespace Gui {

PictureCache::PictureCache(std::size_t count) : pictures_(count, nullptr), tried_(count, false) {}

PictureCache::~PictureCache() { release_all(); }

cairo_surface_t* PictureCache::get(std::size_t index, const char* path) {
  if (index >= pictures_.size()) return nullptr;
  if (!tried_[index]) {
    tried_[index] = true;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
    // Cairo reports failure through the surface's status, not by returning null.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
      pictures_[index] = surface;
    } else {
      cairo_surface_destroy(surface);
    }
  }
  return pictures_[index];
}

void PictureCache::release(std::size_t index) {
  if (index >= pictures_.size()) return;
  if (pictures_[index] != nullptr) cairo_surface_destroy(pictures_[index]);
  pictures_[index] = nullptr;
  tried_[index] = false;
}

void PictureCache::release_all() {
  for (std::size_t i = 0; i < pictures_.size(); ++i) release(i);
}

bool PictureCache::holds_any() const {
  return std::any_of(pictures_.begin(), pictures_.end(), [](cairo_surface_t* s) { return s != nullptr; });
}

}  // namespace Gui
