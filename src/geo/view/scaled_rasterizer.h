// Draws shapes given in map pixels onto an output surface: each shape is
// converted through a view and passed to a rasterizer over surface points.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/raster/rasterizer.h"
#include "geo/view/map_transform.h"

namespace veltrin::mapping {

// Points are taken at the transform's zoom. begin_batch() and end_batch()
// are not passed on; outline and line widths reach the target unscaled.
class ScaledRasterizer : public Rasterizer<MapPoint> {
 public:
  // target is not owned and must outlive this object.
  explicit ScaledRasterizer(Rasterizer<OutputPoint>* target) : target_(target) {}

  void draw_convex_polygon(const std::vector<MapPoint>& points, uint32_t value, const OutlineColor* outline,
                           int32_t outline_width) override;
  void draw_polygon(const std::vector<MapPoint>& points, uint32_t value, const OutlineColor* outline,
                    int32_t outline_width) override;
  void draw_multipart_polygon_xy(const MultipartPolygon<MapPoint>& shape, uint8_t fill,
                                 uint8_t mask_interiors) override;
  void draw_line(MapPoint from, MapPoint to, uint32_t value, float width) override;

  // The view; its users assign theirs after construction.
  MapTransform transform;

 private:
  Rasterizer<OutputPoint>* target_;
};

}  // namespace veltrin::mapping
