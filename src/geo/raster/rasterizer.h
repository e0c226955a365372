// Paints polygons and thin lines with one value per pixel into a target.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/polygon/polygon.h"

namespace veltrin::mapping {

template <typename P>
class Rasterizer {
 public:
  virtual ~Rasterizer() = default;
  virtual void prepare() {}
  virtual void finish() {}
  // The outline and its width belong to other rasterizers and are ignored here.
  virtual void draw_convex_polygon(const std::vector<P>& points, uint32_t value, uint32_t outline,
                                   float outline_width) {
    draw_polygon(points, value, outline, outline_width);
  }
  virtual void draw_polygon(const std::vector<P>& points, uint32_t value, uint32_t outline, float outline_width) = 0;
  virtual void draw_multipart_polygon_xy(const MultipartPolygon<P>& shape, bool draw_exterior, bool draw_interior) = 0;
  virtual void draw_line(P from, P to, uint32_t value, float width) = 0;
};

}  // namespace veltrin::mapping
