// A band along a boundary ring: the ring is offset by a signed distance and
// every pair of neighbouring ring points, with their two offset points,
// goes to the rasterizer as one closed quadrilateral.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"
#include "geo/raster/rasterizer.h"

namespace veltrin::mapping {

// The caller fills the record and calls trace().
struct OffsetBandTracer {
  const PolygonPart<MapPoint>& polygon;
  float distance;  // handed to offset_polygon unchanged
  Rasterizer<MapPoint>& rasterizer;
  int value;  // raster value of every quadrilateral

  // False, with nothing drawn, when the ring cannot be offset.
  bool trace() const;
};

// One quadrilateral source[i], source[i + 1], offset[i + 1], offset[i],
// source[i] per index pair that both lists hold, in index order, drawn
// with value and no outline.
void draw_offset_band_quads(const std::vector<MapPoint>& source, const std::vector<MapPoint>& offset,
                            Rasterizer<MapPoint>& rasterizer, uint32_t value);

}  // namespace veltrin::mapping
