// A field boundary drawn into the plantable map: the polygons themselves,
// grown or shrunk by the simulated headlands (positive), or the ground
// around them (negative): a band outside each exterior ring, cleared just
// inside it, and the holes filled.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"
#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {

class InputMap;
template <typename P>
class Rasterizer;

// Results of render.
inline constexpr int32_t kBoundaryDrawn = 0;
inline constexpr int32_t kBoundaryNoHeadlands = 1;
inline constexpr int32_t kBoundaryNoPolygons = 2;
inline constexpr int32_t kBoundaryNoneControlled = 3;

class BoundaryMap {
 public:
  // The width of the band a negative boundary paints outside its exterior
  // rings, in feet.
  explicit BoundaryMap(float exterior_width);

  // The input map's polygons at the format's zoom and in latitude and
  // longitude; false when the input map cannot render them.
  bool load_input_map(const TileMapFormat& format, InputMap& input);
  bool has_exterior() const;
  // Draws with value 1 (0 clears); widths in feet, taken to map units at
  // the first point of the first geographic polygon (0 without one, or
  // where its latitude is no finite number). kBoundaryDrawn when
  // something was drawn; positive: kBoundaryNoHeadlands when nothing could
  // be; negative: kBoundaryNoPolygons when there was nothing to draw,
  // kBoundaryNoneControlled when rings were skipped by the two flags.
  int32_t render(bool negative, Rasterizer<MapPoint>& rasterizer, float exterior_offset, float interior_offset,
                 bool field_boundary, bool inner_boundary) const;

 private:
  int32_t render_positive(Rasterizer<MapPoint>& rasterizer, float exterior, float interior, bool field_boundary,
                          bool inner_boundary) const;
  int32_t render_negative(Rasterizer<MapPoint>& rasterizer, float exterior, float interior, bool field_boundary,
                          bool inner_boundary) const;
  bool trace_exterior(const PolygonPart<MapPoint>& ring, Rasterizer<MapPoint>& rasterizer, float offset) const;
  bool fill_interior(const PolygonPart<MapPoint>& ring, Rasterizer<MapPoint>& rasterizer, float offset) const;
  // Feet per map unit at the reference point; 0 without one.
  double reference_feet_per_pixel() const;

  float exterior_width_;
  TileMapFormat format_{};
  std::vector<MultipartPolygon<MapPoint>> polygons_;
  // Only their first point is read: the reference point of the widths.
  std::vector<MultipartPolygon<LatLon>> geo_polygons_;
};

}  // namespace veltrin::mapping
