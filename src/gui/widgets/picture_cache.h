// Pictures of a screen read from PNG files on first use and kept: each slot
// is tried once until it is let go, and a file that cannot be read gives
// null. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

namespace Gui {

class PictureCache {
 public:
  explicit PictureCache(std::size_t count);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture of slot index, read from path at its first call; null for
  // a slot out of range or a file that could not be read.
  cairo_surface_t* get(std::size_t index, const char* path);
  // The slot's picture let go, to be read again at the next get.
  void release(std::size_t index);
  void release_all();
  bool holds_any() const;

 private:
  std::vector<cairo_surface_t*> pictures_;
  std::vector<bool> tried_;
};

}  // namespace Gui
