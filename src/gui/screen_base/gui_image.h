// A picture of a screen: a PNG file drawn into a rectangle. The file is read
// when the picture is first drawn and let go at every window change, so a
// screen's pictures are held only while it is shown. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "gui/gui_data/gui_data_subscriber.h"
#include "gui/widgets/rect.h"

namespace Gui {

class GuiImage : public GuiDataSubscriber {
 public:
  // A negative width or height stands for the image's own one. Subscribes
  // to the window change of the process-wide model, when there is one.
  GuiImage(std::string path, int32_t x, int32_t y, int32_t width, int32_t height);
  GuiImage(std::string path, const Rect& rect);
  ~GuiImage() override;
  GuiImage(const GuiImage&) = delete;
  GuiImage& operator=(const GuiImage&) = delete;

  // Reads the file when no image is held (nothing is drawn when it cannot
  // be read), then paints it scaled into the rectangle.
  void draw(cairo_t* cr);
  void release_image();
  // The window changed: the image is let go.
  void on_gui_data_changed(GuiData data) override;

  const Rect& rect() const { return rect_; }
  bool holds_image() const { return surface_ != nullptr; }

 private:
  GuiData data_;
  Rect rect_;
  cairo_surface_t* surface_ = nullptr;
  std::string path_;
};

}  // namespace Gui
