// A point in latitude and longitude (WGS 84 degrees), held by value.
#pragma once

namespace geo {

class GeoPoint {
 public:
  GeoPoint(double latitude, double longitude) : latitude_(latitude), longitude_(longitude) {}
  GeoPoint(const GeoPoint&) = default;
  GeoPoint& operator=(const GeoPoint&) = default;
  virtual ~GeoPoint() = default;

  double get_latitude() const { return latitude_; }
  double get_longitude() const { return longitude_; }

 private:
  double latitude_;
  double longitude_;
};

}  // namespace geo
