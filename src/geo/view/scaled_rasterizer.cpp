/*
 * Turns shapes in map pixels into surface pixels and hands them to the target rasterizer. Each
 * call converts its points through transform into a local copy, then makes the matching call on
 * the target, so a changed transform affects only later shapes.
 */
#include "geo/view/scaled_rasterizer.h"

namespace veltrin::mapping {

void ScaledRasterizer::draw_convex_polygon(const std::vector<MapPoint>& points, uint32_t value,
                                           const OutlineColor* outline, int32_t outline_width) {
  std::vector<OutputPoint> on_surface;
  transform.map_ring_to_screen(points, on_surface);
  target_->draw_convex_polygon(on_surface, value, outline, outline_width);
}

void ScaledRasterizer::draw_polygon(const std::vector<MapPoint>& points, uint32_t value, const OutlineColor* outline,
                                    int32_t outline_width) {
  std::vector<OutputPoint> on_surface;
  transform.map_ring_to_screen(points, on_surface);
  target_->draw_polygon(on_surface, value, outline, outline_width);
}

// Only the points are converted; value, style and each part's kind and flags are carried over, and
// the parts keep their order.
void ScaledRasterizer::draw_multipart_polygon_xy(const MultipartPolygon<MapPoint>& shape, uint8_t fill,
                                                 uint8_t mask_interiors) {
  MultipartPolygon<OutputPoint> on_surface;
  on_surface.value = shape.value;
  on_surface.style = shape.style;
  on_surface.parts.reserve(shape.parts.size());
  for (const PolygonPart<MapPoint>& part : shape.parts) {
    PolygonPart<OutputPoint>& converted = on_surface.parts.emplace_back();
    converted.kind = part.kind;
    converted.flags = part.flags;
    transform.map_ring_to_screen(part.points, converted.points);
  }
  target_->draw_multipart_polygon_xy(on_surface, fill, mask_interiors);
}

// Each end is rounded by itself, so lines that share a map point also share a surface pixel.
void ScaledRasterizer::draw_line(MapPoint from, MapPoint to, uint32_t value, float width) {
  target_->draw_line(transform.map_to_screen(from), transform.map_to_screen(to), value, width);
}

}  // namespace veltrin::mapping
