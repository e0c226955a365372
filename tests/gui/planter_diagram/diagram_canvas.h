// A white 640x480 cairo image for the planter diagram tests, with pixel
// reads, and the diagram's configuration built from a message.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "util/rgb_color.h"

namespace Gui::diagram_test {

// Gives the diagram tests something to draw on and a way to ask what was drawn. config_ref copies
// a message into shared ownership with an empty dependency list, so the caller's message may
// change or go away afterwards. A Canvas owns its image and context, and count() applies one of
// the colour predicates to the pixels that pixel() reads.
inline veltrin::config::ConfigRef config_ref(const veltrin::config::PlanterConfig& config) {
  return veltrin::config::ConfigRef(std::make_shared<const veltrin::config::PlanterConfig>(config),
                                    std::make_shared<const veltrin::config::CTDependencyList>());
}

class Canvas {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  Canvas() : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)), cr_(cairo_create(surface_)) {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
  }
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // A copy would destroy the same cairo objects twice.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }

  // Components 0..255; black outside the image.
  RgbColor pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return {};
    // Drawing may still be pending in cairo, so it is flushed before the memory is read.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    uint32_t value = 0;
    // An RGB24 pixel is a 32-bit word in native byte order with red in bits 16 to 23, so shifting
    // the whole word works on either byte order.
    std::memcpy(&value, data + y * stride + x * 4, sizeof value);
    return {static_cast<double>((value >> 16) & 0xFF), static_cast<double>((value >> 8) & 0xFF),
            static_cast<double>(value & 0xFF)};
  }

  // Pixels of the rectangle for which match is true.
  template <typename Match>
  int count(int x, int y, int width, int height, Match match) {
    int found = 0;
    for (int j = y; j < y + height; ++j) {
      for (int i = x; i < x + width; ++i) found += match(pixel(i, j)) ? 1 : 0;
    }
    return found;
  }

 private:
  // The surface is declared first because members are initialised in this order and the context is
  // created from it.
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The thresholds leave room for blended edges; a mid grey such as 128 matches none of the
// predicates.
inline bool is_white(RgbColor c) { return c.red > 200 && c.green > 200 && c.blue > 200; }
inline bool is_black(RgbColor c) { return c.red < 60 && c.green < 60 && c.blue < 60; }
inline bool is_red(RgbColor c) { return c.red > 200 && c.green < 80 && c.blue < 80; }
inline bool is_yellow(RgbColor c) { return c.red > 200 && c.green > 200 && c.blue < 80; }
inline bool is_green(RgbColor c) { return c.red < 80 && c.green > 200 && c.blue < 80; }
inline bool is_blue(RgbColor c) { return c.red < 80 && c.green < 80 && c.blue > 200; }

}  // namespace Gui::diagram_test
