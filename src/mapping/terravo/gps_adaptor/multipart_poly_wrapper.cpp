/*
 * Flattens geometry polygons into the single part list of a field-map polygon. to_gps reads the
 * rings in latitude and longitude, and to_xy converts that result point by point, so both give the
 * same parts in the same order.
 */
#include "mapping/terravo/gps_adaptor/multipart_poly_wrapper.h"

#include <memory>
#include <vector>

#include "geo/geometry/point_geometry.h"

namespace terravo::gps_adaptor {
namespace {

using veltrin::mapping::LatLon;
using veltrin::mapping::PolygonPart;

PolygonPart<LatLon> gps_part(const geo::GeoPoly& poly, int32_t kind) {
  geo::GeoSequence sequence;
  poly.get_sequence(&sequence);
  PolygonPart<LatLon> part;
  part.kind = kind;
  for (const geo::GeoPoint& point : sequence.get_points()) {
    part.points.push_back(LatLon{point.get_latitude(), point.get_longitude()});
  }
  return part;
}

}  // namespace

veltrin::mapping::MultipartPolygon<LatLon>* MultiPartPolyWrapper::to_gps() const {
  std::vector<const geo::GeoPoly*> polys;
  // Each constructor sets one of the two pointers, so a null poly_ means that multipart_ is read,
  // and it must not be null then.
  if (poly_ != nullptr) {
    polys.push_back(poly_);
  } else {
    for (const geo::GeoPoly* part : multipart_->get_polys()) polys.push_back(part);
  }
  auto* polygon = new veltrin::mapping::MultipartPolygon<LatLon>();
  for (const geo::GeoPoly* poly : polys) {
    // Polygon A with two holes and polygon B with none give the parts exterior A, interior,
    // interior, exterior B.
    polygon->parts.push_back(gps_part(*poly, veltrin::mapping::kExteriorRing));
    for (const geo::GeoPoly* interior : poly->get_interiors()) {
      polygon->parts.push_back(gps_part(*interior, veltrin::mapping::kInteriorRing));
    }
  }
  return polygon;
}

veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>* MultiPartPolyWrapper::to_xy(
    const veltrin::mapping::TileMapFormat& format) const {
  // The intermediate polygon is owned here and freed on return; the caller gets only the one in
  // map points.
  const std::unique_ptr<veltrin::mapping::MultipartPolygon<LatLon>> gps(to_gps());
  auto* polygon = new veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>();
  for (const PolygonPart<LatLon>& part : gps->parts) {
    // The reference holds for this pass only, as the next emplace_back may move the parts.
    PolygonPart<veltrin::mapping::MapPoint>& xy = polygon->parts.emplace_back();
    xy.kind = part.kind;
    xy.flags = part.flags;
    for (const LatLon& point : part.points) xy.points.push_back(veltrin::mapping::geo_to_map_point(format, point));
  }
  return polygon;
}

}  // namespace terravo::gps_adaptor
