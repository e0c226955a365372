// Polygons and rings between map points and latitude and longitude at the
// zoom of a map's format, and the feet one pixel covers at a polygon.
#pragma once

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"

namespace veltrin::mapping {

struct TileMapFormat;

// Each point to the north-west corner of its pixel; header and part kinds
// copied.
void to_lat_lon_polygon(const MultipartPolygon<MapPoint>& source, const TileMapFormat& format,
                        MultipartPolygon<LatLon>& out);
// Each position to the pixel holding it; header and part kinds copied.
void to_map_point_polygon(const MultipartPolygon<LatLon>& source, const TileMapFormat& format,
                          MultipartPolygon<MapPoint>& out);
void to_lat_lon_ring(const PolygonPart<MapPoint>& source, const TileMapFormat& format, PolygonPart<LatLon>& out);
void to_map_point_ring(const PolygonPart<LatLon>& source, const TileMapFormat& format, PolygonPart<MapPoint>& out);

// Feet per pixel at the latitude of the first point; 0 without points.
double feet_per_pixel(const MultipartPolygon<MapPoint>& polygon, const TileMapFormat& format);
double feet_per_pixel(const PolygonPart<MapPoint>& ring, const TileMapFormat& format);

}  // namespace veltrin::mapping
