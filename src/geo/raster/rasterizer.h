// Paints polygons and thin lines with one value per pixel into a target.
// A series of drawing calls may be framed by begin_batch and end_batch.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/polygon/polygon.h"

namespace veltrin::mapping {

template <typename P>
class Rasterizer {
 public:
  virtual ~Rasterizer() = default;
  virtual void begin_batch() {}
  virtual void end_batch() {}
  // For a polygon the caller knows to be convex.
  virtual void draw_convex_polygon(const std::vector<P>& points, uint32_t value, const OutlineColor* outline,
                                   int32_t outline_width) {
    draw_polygon(points, value, outline, outline_width);
  }
  // outline: null for none; stroked at outline_width pixels where the
  // target strokes outlines.
  virtual void draw_polygon(const std::vector<P>& points, uint32_t value, const OutlineColor* outline,
                            int32_t outline_width) = 0;
  // fill: the exterior rings are filled; mask_interiors: the interior rings
  // are cut out as holes.
  virtual void draw_multipart_polygon_xy(const MultipartPolygon<P>& shape, uint8_t fill, uint8_t mask_interiors) = 0;
  virtual void draw_line(P from, P to, uint32_t value, float width) = 0;
  // True once the target has given up: every later drawing call paints
  // nothing, and a caller drawing many shapes may stop.
  virtual bool stopped() const { return false; }
};

}  // namespace veltrin::mapping
