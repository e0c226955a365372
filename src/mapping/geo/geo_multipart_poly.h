// A list of polygons treated as one shape, and the shapes' clipper.
#pragma once

#include <vector>

#include "mapping/geo/geo_poly.h"

namespace geo {

class GeoMultipartPoly {
 public:
  virtual ~GeoMultipartPoly() = default;
  // Takes ownership of poly.
  virtual void add_poly(GeoPoly* poly) = 0;
  // The parts, still owned by the multipart polygon.
  virtual std::vector<GeoPoly*> get_polys() const = 0;
  // Owned by the multipart polygon.
  virtual GeoExtents* get_extents() = 0;
  virtual bool is_valid() const = 0;
  // Takes ownership of extents.
  virtual void set_extents(GeoExtents* extents) = 0;
  virtual bool intersects(const GeoPoly* poly) const = 0;
};

class GeoPolyClipper {
 public:
  virtual ~GeoPolyClipper() = default;
  // The pieces of polygon inside boundary, new and owned by the caller; each
  // hole of polygon goes, as a copy, to the first piece that contains it,
  // or is cut out of the pieces it crosses.
  virtual std::vector<GeoPoly*> get_polygons(const GeoPoly* polygon, const GeoMultipartPoly* boundary) const = 0;
};

// A receiver of polygons produced one by one; it takes what it is handed.
class GeoPolyHandler {
 public:
  virtual void handle_poly(GeoPoly* poly) = 0;
  virtual void handle_multipart_poly(GeoMultipartPoly* poly) = 0;

 protected:
  ~GeoPolyHandler() = default;
};

}  // namespace geo
