// An ordered list of points, the input and output of polygon coordinates.
#pragma once

#include <string>
#include <vector>

#include "mapping/geo/geo_point.h"

namespace geo {

class GeoSequence {
 public:
  GeoSequence() = default;
  GeoSequence(const GeoSequence&) = delete;
  GeoSequence& operator=(const GeoSequence&) = delete;
  virtual ~GeoSequence() = default;

  void add_point(const GeoPoint& point) { points_.push_back(point); }
  const std::vector<GeoPoint>& get_points() const { return points_; }
  // "<longitude>,<latitude>,0 " per point, for log lines.
  std::string to_string() const;

 private:
  std::vector<GeoPoint> points_;
};

}  // namespace geo
