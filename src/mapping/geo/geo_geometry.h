// Any shape the geometry engine gives back (boundaries, unions, differences).
// Every result is a new object that the caller owns.
#pragma once

#include "mapping/geo/geo_sequence.h"

namespace geo {

class GeoGeometry {
 public:
  virtual ~GeoGeometry() = default;
  virtual GeoGeometry* get_union(const GeoGeometry* other) const = 0;
  virtual GeoGeometry* get_boundary() const = 0;
  virtual GeoGeometry* get_convex_hull() const = 0;
  virtual bool intersects(const GeoGeometry* other) const = 0;
  virtual GeoGeometry* sym_difference(const GeoGeometry* other) const = 0;
  // Appends every coordinate to sequence.
  virtual void get_sequence(GeoSequence* sequence) const = 0;
  virtual GeoGeometry* intersection(const GeoGeometry* other) const = 0;
  virtual GeoGeometry* difference(const GeoGeometry* other) const = 0;
  virtual GeoGeometry* clone() const = 0;
};

}  // namespace geo
