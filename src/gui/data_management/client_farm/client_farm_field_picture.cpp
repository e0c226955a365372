#include "gui/data_management/client_farm/client_farm_field_picture.h"

namespace Gui {

namespace {

constexpr char kClientFarmFieldPicturePath[] = "./images/ClientFarmField.png";
constexpr double kClientFarmFieldPictureX = 183;
constexpr double kClientFarmFieldPictureY = 71;

}  // namespace

ClientFarmFieldPicture::~ClientFarmFieldPicture() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void ClientFarmFieldPicture::draw(cairo_t* cr) {
  if (!tried_) {
    tried_ = true;
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(kClientFarmFieldPicturePath);
    if (cairo_surface_status(loaded) == CAIRO_STATUS_SUCCESS) {
      surface_ = loaded;
    } else {
      cairo_surface_destroy(loaded);
    }
  }
  if (surface_ == nullptr) return;
  cairo_set_source_surface(cr, surface_, kClientFarmFieldPictureX, kClientFarmFieldPictureY);
  cairo_paint(cr);
}

}  // namespace Gui
