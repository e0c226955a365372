// Paints polygons and lines into a cairo image surface of any format, with
// hard edges (no antialiasing) and replacing what lies beneath. Values are
// ARGB (0xAARRGGBB) on surfaces of more than 8 bits per pixel; on 8- and
// 1-bit surfaces a value is a level of the mask (0 clears a 1-bit pixel).
#pragma once

#include <cstdint>
#include <vector>

#include "geo/map_point.h"
#include "geo/raster/rasterizer.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace veltrin::mapping {

class CairoRasterizer : public Rasterizer<OutputPoint> {
 public:
  // surface is not owned and must outlive the rasterizer.
  explicit CairoRasterizer(cairo_surface_t* surface);

  // Fills the ring; a ring without points is not drawn and logs "warning:
  // rasterizer no points". With an outline width above 0 the ring is also
  // stroked in the outline's colour.
  void draw_polygon(const std::vector<OutputPoint>& points, uint32_t value, uint32_t outline,
                    float outline_width) override;
  // The exterior rings (draw_exterior) and the holes (draw_interior) as one
  // path filled by the non-zero winding rule: holes wound against their
  // exterior stay as they were.
  void draw_multipart_polygon_xy(const MultipartPolygon<OutputPoint>& shape, bool draw_exterior,
                                 bool draw_interior) override;
  // Strokes a line of the given width.
  void draw_line(OutputPoint from, OutputPoint to, uint32_t value, float width) override;

  int bits_per_pixel() const { return bits_; }

 private:
  cairo_t* create_context() const;
  // False when nothing is to be painted: an invisible colour on a surface of
  // more than 8 bits.
  bool set_color(cairo_t* context, uint32_t value) const;
  static void add_ring(cairo_t* context, const std::vector<OutputPoint>& points);

  cairo_surface_t* surface_;
  int bits_;
};

}  // namespace veltrin::mapping
