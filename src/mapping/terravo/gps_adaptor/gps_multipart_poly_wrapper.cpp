/*
 * Copies ring points in their given order from field-map parts into geometry sequences. The
 * wrapper has the factory build a polygon from each exterior ring, while exterior_sequence stops
 * at the bare points.
 */
#include "mapping/terravo/gps_adaptor/gps_multipart_poly_wrapper.h"

namespace terravo::gps_adaptor {
namespace {

void append_points(const veltrin::mapping::PolygonPart<veltrin::mapping::LatLon>& part, geo::GeoSequence& sequence) {
  for (const veltrin::mapping::LatLon& point : part.points) sequence.add_point(geo::GeoPoint(point.latitude, point.longitude));
}

}  // namespace

void GpsMultiPartPolyWrapper::add_parts_to(geo::GeoMultipartPoly* target) const {
  for (const auto& part : polygon_->parts) {
    if (part.kind != veltrin::mapping::kExteriorRing) continue;
    // Needs to be new for each part, since append_points only adds and would otherwise run the
    // rings together.
    geo::GeoSequence sequence;
    append_points(part, sequence);
    target->add_poly(factory_->create_poly(&sequence));
  }
}

geo::GeoSequence* exterior_sequence(const GpsPolygon& polygon) {
  auto* sequence = new geo::GeoSequence();
  // Looks at the front part only: an interior part followed by an exterior one still gives an
  // empty sequence.
  if (!polygon.parts.empty() && polygon.parts.front().kind == veltrin::mapping::kExteriorRing) {
    append_points(polygon.parts.front(), *sequence);
  }
  return sequence;
}

}  // namespace terravo::gps_adaptor
