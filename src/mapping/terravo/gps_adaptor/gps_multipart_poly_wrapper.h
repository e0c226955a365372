// Turns a field-map polygon in latitude and longitude into polygons of the
// geometry layer.
#pragma once

#include "geo/polygon/polygon.h"
#include "mapping/geo/geo_factory.h"

namespace terravo::gps_adaptor {

using GpsPolygon = veltrin::mapping::MultipartPolygon<veltrin::mapping::LatLon>;

class GpsMultiPartPolyWrapper {
 public:
  // Neither is owned.
  GpsMultiPartPolyWrapper(const GpsPolygon* polygon, const geo::GeoFactory* factory)
      : polygon_(polygon), factory_(factory) {}
  virtual ~GpsMultiPartPolyWrapper() = default;

  // Adds a polygon to target for every exterior part, in part order;
  // interior parts are not carried. A part that makes no polygon (such as
  // one not closed) throws GeoTopologyException, and the polygons of
  // earlier parts stay in target.
  void add_parts_to(geo::GeoMultipartPoly* target) const;

 private:
  const GpsPolygon* polygon_;
  const geo::GeoFactory* factory_;
};

// The points of polygon's first part when it is an exterior ring, else an
// empty sequence; new, owned by the caller.
geo::GeoSequence* exterior_sequence(const GpsPolygon& polygon);

}  // namespace terravo::gps_adaptor
