// The pictures of the planter diagram, read from "./images/" when first
// needed and kept until the holder goes: the dimension letters A to E, the
// tyre tread as a repeating pattern and the tractor's rear axle. A picture
// that cannot be read is tried once and then left out of the drawing.
#pragma once

#include <cairo.h>

#include <array>

namespace Gui {

class DiagramImages {
 public:
  DiagramImages() = default;
  ~DiagramImages();
  DiagramImages(const DiagramImages&) = delete;
  DiagramImages& operator=(const DiagramImages&) = delete;

  // Null for a letter outside A..E or a picture that cannot be read.
  cairo_surface_t* letter(char letter);
  cairo_pattern_t* tread_pattern();
  cairo_surface_t* rear_axle();

 private:
  struct Slot {
    cairo_surface_t* surface = nullptr;
    bool tried = false;
  };

  static cairo_surface_t* load(Slot& slot, const char* path);

  std::array<Slot, 5> letters_;
  Slot tread_;
  cairo_pattern_t* tread_pattern_ = nullptr;
  Slot rear_axle_;
};

}  // namespace Gui
