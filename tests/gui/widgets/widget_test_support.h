// What the widget tests draw on and watch: a 640 x 480 cairo image surface
// with its pixels, the text measures the layout uses, and a shown drawing
// area whose queued redraw area can be taken.
#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "gui/widgets/rect.h"
#include "gui/widgets/text_drawing.h"
#include "gui/widgets/toolkit_settle.h"
#include "util/rgb_color.h"

namespace Gui::test {

inline constexpr RgbColor kRed{1, 0, 0};
inline constexpr RgbColor kGreen{0, 1, 0};
inline constexpr RgbColor kBlue{0, 0, 1};
inline constexpr RgbColor kYellow{1, 1, 0};

// A pixel in 8-bit components.
struct Pixel {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Pixel&) const = default;
};

inline constexpr Pixel kBlackPixel{0, 0, 0};
inline constexpr Pixel kGreenPixel{0, 255, 0};
inline constexpr Pixel kYellowPixel{255, 255, 0};
inline constexpr Pixel kRedPixel{255, 0, 0};
inline constexpr Pixel kWhitePixel{255, 255, 255};

inline Pixel pixel_of(const RgbColor& color) {
  return {static_cast<int>(color.red * 255 + 0.5), static_cast<int>(color.green * 255 + 0.5),
          static_cast<int>(color.blue * 255 + 0.5)};
}

// Within one step of each component (cairo's rounding of doubles).
inline bool near(const Pixel& a, const Pixel& b) {
  return std::abs(a.red - b.red) <= 1 && std::abs(a.green - b.green) <= 1 && std::abs(a.blue - b.blue) <= 1;
}

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << "(" << p.red << ", " << p.green << ", " << p.blue << ")";
}

class ImageSurface {
 public:
  explicit ImageSurface(cairo_format_t format = CAIRO_FORMAT_ARGB32)
      : surface_(cairo_image_surface_create(format, 640, 480)), cr_(cairo_create(surface_)) {}
  ~ImageSurface() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  ImageSurface(const ImageSurface&) = delete;
  ImageSurface& operator=(const ImageSurface&) = delete;

  cairo_t* cr() const { return cr_; }

  void fill(const RgbColor& color) {
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, color.red, color.green, color.blue);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  uint32_t raw(int x, int y) const {
    cairo_surface_flush(surface_);
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t value = 0;
    std::memcpy(&value, row + x * 4, sizeof value);
    return value;
  }

  // The colour of an opaque pixel (RGB24 ignores the alpha byte).
  Pixel at(int x, int y) const {
    const uint32_t value = raw(x, y);
    return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
            static_cast<int>(value & 0xFF)};
  }

  // The surface's bytes, to compare two drawings.
  std::string bytes() const {
    cairo_surface_flush(surface_);
    const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(surface_));
    return {data, static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)) * 480};
  }

  // How many pixels inside (or, with inside false, outside) rect differ from `background`.
  int count_changed(const Rect& rect, uint32_t background, bool inside) const {
    int count = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool in = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
        if (in == inside && raw(x, y) != background) ++count;
      }
    }
    return count;
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The x-advance of text at (unmapped) size, in the text font.
inline double advance(cairo_t* cr, const char* text, int size) {
  cairo_save(cr);
  cairo_set_font_face(cr, text_font_face(cr));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  cairo_restore(cr);
  return extents.x_advance;
}

// The height of "ABC" at (unmapped) size.
inline double abc_height(cairo_t* cr, int size) {
  cairo_save(cr);
  cairo_set_font_face(cr, text_font_face(cr));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "ABC", &extents);
  cairo_restore(cr);
  return extents.height;
}

// A 640 x 480 drawing area in a shown popup window. Needs a display.
class RedrawProbe {
 public:
  RedrawProbe() : window_(gtk_window_new(GTK_WINDOW_POPUP)), area_(gtk_drawing_area_new()) {
    gtk_window_set_default_size(GTK_WINDOW(window_), 640, 480);
    gtk_widget_set_size_request(area_, 640, 480);
    gtk_container_add(GTK_CONTAINER(window_), area_);
    gtk_widget_show_all(window_);
    for (int i = 0; i < 1000 && !gtk_widget_get_mapped(area_); ++i) g_main_context_iteration(nullptr, FALSE);
    gdk_window_process_all_updates();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    take_area();
  }
  ~RedrawProbe() {
    gtk_widget_destroy(window_);
    settle_toolkit();
  }
  RedrawProbe(const RedrawProbe&) = delete;
  RedrawProbe& operator=(const RedrawProbe&) = delete;

  GtkWidget* widget() const { return area_; }

  // The bounds of the area queued for redraw since the last call (empty
  // for none); the queue is emptied.
  Rect take_area() {
    GdkRegion* region = gdk_window_get_update_area(gtk_widget_get_window(area_));
    if (region == nullptr) return {};
    GdkRectangle bounds;
    gdk_region_get_clipbox(region, &bounds);
    gdk_region_destroy(region);
    return {bounds.x, bounds.y, bounds.width, bounds.height};
  }

 private:
  GtkWidget* window_;
  GtkWidget* area_;
};

}  // namespace Gui::test
