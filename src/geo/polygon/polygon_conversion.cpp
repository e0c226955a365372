// Conversions through the grid's projection at the format's zoom.
#include "geo/polygon/polygon_conversion.h"

#include "geo/geometry/point_geometry.h"
#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {
namespace {

// Polygons are converted ring by ring, each ring point by point, through the projection at the
// format's zoom; pixels passed in must belong to that zoom. Kinds, flags, style and the order of
// parts and points carry over, so an index means the same in source and result. The scale
// functions take one point's latitude as standing for the whole shape.
double feet_per_pixel_at(MapPoint point, const TileMapFormat& format) {
  return ground_resolution(map_point_to_geo(format, point).latitude, format.zoom);
}

template <typename From, typename To, typename Convert>
void convert_polygon(const MultipartPolygon<From>& source, MultipartPolygon<To>& out, Convert convert_ring) {
  out.value = source.value;
  out.style = source.style;
  // Clearing before resizing drops parts left from an earlier use of out and starts each one from
  // its defaults.
  out.parts.clear();
  out.parts.resize(source.parts.size());
  for (size_t i = 0; i < source.parts.size(); ++i) convert_ring(source.parts[i], out.parts[i]);
}

}  // namespace

void to_lat_lon_ring(const PolygonPart<MapPoint>& source, const TileMapFormat& format, PolygonPart<LatLon>& out) {
  out.kind = source.kind;
  out.flags = source.flags;
  out.points.clear();
  out.points.reserve(source.points.size());
  // Each pixel yields its north-west corner, which to_map_point_ring at the same format rounds
  // back to the same pixel if it lies within the grid.
  for (const MapPoint point : source.points) out.points.push_back(map_point_to_geo(format, point));
}

void to_map_point_ring(const PolygonPart<LatLon>& source, const TileMapFormat& format, PolygonPart<MapPoint>& out) {
  out.kind = source.kind;
  out.flags = source.flags;
  out.points.clear();
  out.points.reserve(source.points.size());
  // Neighbouring positions can round to the same pixel; such repeats are kept, so the number of
  // points does not change.
  for (const LatLon& position : source.points) out.points.push_back(geo_to_map_point(format, position));
}

void to_lat_lon_polygon(const MultipartPolygon<MapPoint>& source, const TileMapFormat& format,
                        MultipartPolygon<LatLon>& out) {
  convert_polygon(source, out, [&format](const PolygonPart<MapPoint>& part, PolygonPart<LatLon>& converted) {
    to_lat_lon_ring(part, format, converted);
  });
}

void to_map_point_polygon(const MultipartPolygon<LatLon>& source, const TileMapFormat& format,
                          MultipartPolygon<MapPoint>& out) {
  convert_polygon(source, out, [&format](const PolygonPart<LatLon>& part, PolygonPart<MapPoint>& converted) {
    to_map_point_ring(part, format, converted);
  });
}

double feet_per_pixel(const MultipartPolygon<MapPoint>& polygon, const TileMapFormat& format) {
  for (const PolygonPart<MapPoint>& part : polygon.parts) {
    // Empty leading rings are passed over, and the first point found sets the scale.
    if (!part.points.empty()) return feet_per_pixel_at(part.points.front(), format);
  }
  // A real scale is above zero, so 0 marks a polygon without points; check for it before dividing.
  return 0.0;
}

double feet_per_pixel(const PolygonPart<MapPoint>& ring, const TileMapFormat& format) {
  return ring.points.empty() ? 0.0 : feet_per_pixel_at(ring.points.front(), format);
}

}  // namespace veltrin::mapping
