// Paints polygons and lines into a cairo image surface of any format, with
// hard edges (no antialiasing) and replacing what lies beneath. Values are
// ARGB (0xAARRGGBB) on surfaces of more than 8 bits per pixel; on 8- and
// 1-bit surfaces a value is a level of the mask (0 clears a 1-bit pixel).
// Every call opens and closes its own cairo context.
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

  // A ring without points logs "warning: rasterizer no points" and draws
  // nothing. The path is filled only when closed (last point equal to the
  // first) and, above 8 bits, when the value's alpha is not 0; an outline
  // strokes it, open or closed.
  void draw_polygon(const std::vector<OutputPoint>& points, uint32_t value, const OutlineColor* outline,
                    int32_t outline_width) override;
  // Holes are cut through a temporary 1-bit mask when they exist and the
  // surface has more than 1 bit; otherwise the parts are drawn directly.
  // The shape's outline, when it has one, strokes every part.
  void draw_multipart_polygon_xy(const MultipartPolygon<OutputPoint>& shape, uint8_t fill,
                                 uint8_t mask_interiors) override;
  // Strokes a line of the given width in the value's colour.
  void draw_line(OutputPoint from, OutputPoint to, uint32_t value, float width) override;

  // A new context on the surface with operator SOURCE and no antialiasing;
  // the caller destroys it.
  virtual cairo_t* create_context() const;
  // The source colour of value: ARGB above 8 bits, else alpha value / (2^bits - 1).
  void set_color(cairo_t* context, uint32_t value) const;

  // Every drawn point extends dirty from now on; null detaches it. Not owned.
  void set_dirty(GenericRectangle<OutputPoint>* dirty) { dirty_ = dirty; }
  int bits_per_pixel() const { return bits_; }

 private:
  // Moves along points, growing the dirty rectangle; fills when fill_value
  // is given and the path may be filled, then strokes with the outline.
  void paint_path(cairo_t* context, const std::vector<OutputPoint>& points, const uint32_t* fill_value,
                  const OutlineColor* outline, int32_t outline_width);
  void draw_direct(const MultipartPolygon<OutputPoint>& shape, uint8_t fill, uint8_t mask_interiors,
                   const OutlineColor* outline);
  // Paints the value through a mask of the exterior parts less the interior ones.
  void paint_through_mask(const MultipartPolygon<OutputPoint>& shape);
  void extend_dirty(OutputPoint point);

  cairo_surface_t* surface_;
  int bits_;
  int32_t width_;
  int32_t height_;
  GenericRectangle<OutputPoint>* dirty_ = nullptr;
};

}  // namespace veltrin::mapping
