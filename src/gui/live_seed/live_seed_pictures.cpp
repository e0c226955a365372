/*
 * Loads the planter and seedling images as cairo surfaces owned by the struct: load() fills the
 * fields and the destructor releases them.
 */
#include "gui/live_seed/live_seed_pictures.h"

namespace {

// Cairo reports a failed read through the surface's status, not through a null pointer, so the
// error surface is released here and null returned.
cairo_surface_t* read_live_seed_picture(const char* path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

}  // namespace

LiveSeedPictures::~LiveSeedPictures() {
  for (cairo_surface_t* surface : planter) cairo_surface_destroy(surface);
  for (cairo_surface_t* surface : {green, yellow, red, skipped}) cairo_surface_destroy(surface);
}

void LiveSeedPictures::load() {
  if (loaded_) return;
  // Set before the reads, so a missing file is not tried again.
  loaded_ = true;
  planter = {read_live_seed_picture("./images/Planter.png"), read_live_seed_picture("./images/Planter2.png"),
             read_live_seed_picture("./images/Planter3.png")};
  green = read_live_seed_picture("./images/GreenSeedling.png");
  yellow = read_live_seed_picture("./images/YellowSeedling.png");
  red = read_live_seed_picture("./images/RedSeedling.png");
  skipped = read_live_seed_picture("./images/SkippedSeedling.png");
}
