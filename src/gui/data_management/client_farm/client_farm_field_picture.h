// The client/farm/field picture the field, client and farm screens show
// beside their lists: loaded at its first draw, freed with its owner; a
// missing or unreadable file draws nothing.
#pragma once

#include <cairo.h>

namespace Gui {

class ClientFarmFieldPicture {
 public:
  ClientFarmFieldPicture() = default;
  ~ClientFarmFieldPicture();
  ClientFarmFieldPicture(const ClientFarmFieldPicture&) = delete;
  ClientFarmFieldPicture& operator=(const ClientFarmFieldPicture&) = delete;

  // At the screen point (183, 71).
  void draw(cairo_t* cr);

 private:
  cairo_surface_t* surface_ = nullptr;
  bool tried_ = false;
};

}  // namespace Gui
