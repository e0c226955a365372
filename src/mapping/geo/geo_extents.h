// The bounding corners of a shape: min holds the least latitude and
// longitude, max the greatest.
#pragma once

#include <memory>

#include "mapping/geo/geo_point.h"

namespace geo {

class GeoExtents {
 public:
  virtual ~GeoExtents() = default;
  // The corners stay owned by the extents.
  virtual GeoPoint* get_min() const = 0;
  virtual GeoPoint* get_max() const = 0;
  // A new copy, owned by the caller.
  virtual GeoExtents* clone() const = 0;
};

class GeoExtentsImpl : public GeoExtents {
 public:
  // Takes ownership of both corners.
  GeoExtentsImpl(GeoPoint* min, GeoPoint* max) : min_(min), max_(max) {}

  GeoPoint* get_min() const override { return min_.get(); }
  GeoPoint* get_max() const override { return max_.get(); }
  GeoExtents* clone() const override { return new GeoExtentsImpl(new GeoPoint(*min_), new GeoPoint(*max_)); }

 private:
  std::unique_ptr<GeoPoint> min_;
  std::unique_ptr<GeoPoint> max_;
};

}  // namespace geo
