/*
 * Loads a PNG when draw finds no surface and paints it scaled into the rectangle. A model
 * notification or the destructor drops the surface through release_image, so the next draw reads
 * the file again.
 */
#include "gui/screen_base/gui_image.h"

#include <utility>

#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

GuiImage::GuiImage(std::string path, int32_t x, int32_t y, int32_t width, int32_t height)
    : GuiImage(std::move(path), Rect{x, y, width, height}) {}

GuiImage::GuiImage(std::string path, const Rect& rect) : data_(gui_data()), rect_(rect), path_(std::move(path)) {
  if (data_) data_->register_subscriber(this, -1, kWindowBit, 0, 0, 0);
}

GuiImage::~GuiImage() {
  if (data_) data_->unregister_subscriber(this);
  release_image();
}

void GuiImage::release_image() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  surface_ = nullptr;
}

void GuiImage::on_gui_data_changed(GuiData) { release_image(); }

void GuiImage::draw(cairo_t* cr) {
  if (cr == nullptr) return;
  if (surface_ == nullptr) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(path_.c_str());
    // Cairo reports a failed load through the surface's status, not a null pointer. surface_ stays
    // null, so each later draw tries the file again.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(image);
      return;
    }
    surface_ = image;
  }
  const int width = cairo_image_surface_get_width(surface_);
  const int height = cairo_image_surface_get_height(surface_);
  // The image's own size replaces the negative one for good, so a later reload is scaled to this
  // first size.
  if (rect_.w < 0) rect_.w = width;
  if (rect_.h < 0) rect_.h = height;
  // Nothing to scale into: a zero scale would break the context.
  if (width <= 0 || height <= 0 || rect_.w <= 0 || rect_.h <= 0) return;
  const bool scaled = width != rect_.w || height != rect_.h;
  double x_scale = 1.0;
  double y_scale = 1.0;
  if (scaled) {
    x_scale = static_cast<double>(rect_.w) / width;
    y_scale = static_cast<double>(rect_.h) / height;
    cairo_save(cr);
    cairo_scale(cr, x_scale, y_scale);
  }
  // The offset is divided because the context is already scaled: width 100 in a 200 wide rectangle
  // at x 40 gives scale 2 and offset 20, landing at 40.
  cairo_set_source_surface(cr, surface_, rect_.x / x_scale, rect_.y / y_scale);
  cairo_paint(cr);
  if (scaled) cairo_restore(cr);
}

}  // namespace Gui
