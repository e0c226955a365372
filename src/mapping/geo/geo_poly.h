// One polygon in latitude and longitude, with the holes attached to it.
// Extents, boundary and area are computed once and kept.
#pragma once

#include <vector>

#include "mapping/geo/geo_extents.h"
#include "mapping/geo/geo_geometry.h"
#include "mapping/geo/geo_sequence.h"

namespace geo {

class GeoPoly {
 public:
  virtual ~GeoPoly() = default;
  virtual bool intersects(const GeoPoly* other) const = 0;
  // Appends the coordinates of every ring, each closed, to sequence.
  virtual void get_sequence(GeoSequence* sequence) const = 0;
  // The areal pieces of the overlap, new and owned by the caller; throws
  // GeoTopologyException when the overlay fails.
  virtual std::vector<GeoPoly*> intersection(const GeoPoly* other) const = 0;
  // Takes ownership of interior.
  virtual void add_interior(GeoPoly* interior) = 0;
  // The attached holes, still owned by this polygon.
  virtual std::vector<GeoPoly*> get_interiors() const = 0;
  // Owned by this polygon.
  virtual GeoExtents* get_extents() = 0;
  virtual bool is_valid() const = 0;
  // A new polygon, owned by the caller.
  virtual GeoPoly* get_convex_hull() const = 0;
  // Owned by this polygon.
  virtual GeoGeometry* get_boundary() = 0;
  // Takes ownership of extents.
  virtual void set_extents(GeoExtents* extents) = 0;
  // Acres.
  virtual double get_area() = 0;
  virtual void calculate_area() = 0;
  // A copy of the polygon alone: no holes, extents, boundary or area.
  virtual GeoPoly* clone() const = 0;
};

}  // namespace geo
