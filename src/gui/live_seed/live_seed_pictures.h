// The seven pictures of the live-seed strip, read once from ./images: the
// three frames of the planter and the green, yellow, red and skipped
// seedlings. A picture that cannot be read stays null and is not drawn.
// GTK thread only.
#pragma once

#include <cairo.h>

#include <array>

struct LiveSeedPictures {
  LiveSeedPictures() = default;
  ~LiveSeedPictures();
  LiveSeedPictures(const LiveSeedPictures&) = delete;
  LiveSeedPictures& operator=(const LiveSeedPictures&) = delete;

  // Reads the files on the first call only.
  void load();

  std::array<cairo_surface_t*, 3> planter{};
  cairo_surface_t* green = nullptr;
  cairo_surface_t* yellow = nullptr;
  cairo_surface_t* red = nullptr;
  cairo_surface_t* skipped = nullptr;

 private:
  bool loaded_ = false;
};
