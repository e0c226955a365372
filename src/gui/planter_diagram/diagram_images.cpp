/*
 * Loads the diagram's pictures on first request and keeps them in slots until destruction. Each
 * getter goes through load, which remembers failures as well as successes, so drawing code can ask
 * at every draw. Returned surfaces and patterns stay owned by this object.
 */
#include "gui/planter_diagram/diagram_images.h"

#include <string>

#include "util/string_printf.h"

namespace Gui {

// Slots never loaded hold null, which cairo's destroy functions accept.
DiagramImages::~DiagramImages() {
  for (Slot& slot : letters_) cairo_surface_destroy(slot.surface);
  cairo_pattern_destroy(tread_pattern_);
  cairo_surface_destroy(tread_.surface);
  cairo_surface_destroy(rear_axle_.surface);
}

cairo_surface_t* DiagramImages::load(Slot& slot, const char* path) {
  if (slot.tried) return slot.surface;
  // Set before the read, so a failed file is not read again at every draw.
  slot.tried = true;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
  // Cairo reports a failed read through an error surface, not null, hence the status check.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  slot.surface = surface;
  return surface;
}

cairo_surface_t* DiagramImages::letter(char letter) {
  if (letter < 'A' || letter > 'E') return nullptr;
  std::string path;
  string_printf(&path, "./images/Tractor%c.png", letter);
  // 'C' gives slot 2 and TractorC.png.
  return load(letters_[static_cast<std::size_t>(letter - 'A')], path.c_str());
}

cairo_pattern_t* DiagramImages::tread_pattern() {
  // A tried slot without a pattern means the read failed, so this returns null.
  if (tread_pattern_ != nullptr || tread_.tried) return tread_pattern_;
  cairo_surface_t* surface = load(tread_, "./images/TireTread.png");
  if (surface == nullptr) return nullptr;
  tread_pattern_ = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_extend(tread_pattern_, CAIRO_EXTEND_REPEAT);
  return tread_pattern_;
}

cairo_surface_t* DiagramImages::rear_axle() { return load(rear_axle_, "./images/TractorModelRearAxle.png"); }

}  // namespace Gui
