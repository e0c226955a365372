/*
 * Pairs a ring's points with their offset copies by index and draws the strip between them one
 * quadrilateral at a time, so neighbours share an edge.
 */
#include "geo/raster/offset_band_tracer.h"

#include <algorithm>
#include <cstddef>

#include "geo/polygon/polygon_offset.h"

namespace veltrin::mapping {

bool OffsetBandTracer::trace() const {
  PolygonPart<MapPoint> source_points;
  PolygonPart<MapPoint> offset;
  if (!offset_polygon(polygon, &source_points, distance, offset)) return false;
  draw_offset_band_quads(source_points.points, offset.points, rasterizer, static_cast<uint32_t>(value));
  return true;
}

void draw_offset_band_quads(const std::vector<MapPoint>& source, const std::vector<MapPoint>& offset,
                            Rasterizer<MapPoint>& rasterizer, uint32_t value) {
  // Both lists bound the walk, so a shorter offset list is never read past.
  const std::size_t pairs = std::min(source.size(), offset.size());
  std::vector<MapPoint> quad(5);
  // Adding to i keeps an empty list from wrapping the unsigned count. The last point is not joined
  // to the first, so the band closes only where the lists repeat their first point.
  for (std::size_t i = 0; i + 1 < pairs; ++i) {
    quad = {source[i], source[i + 1], offset[i + 1], offset[i], source[i]};
    rasterizer.draw_polygon(quad, value, nullptr, 0);
  }
}

}  // namespace veltrin::mapping
