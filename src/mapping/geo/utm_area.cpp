#include "mapping/geo/utm_area.h"

#include <cmath>
#include <numbers>

namespace geo {
namespace {

constexpr double kWgs84SemiMajorAxis = 6378137.0;
constexpr double kWgs84EccentricitySquared = 0.006694379989312248;
constexpr double kUtmScaleFactor = 0.9996;
constexpr double kUtmFalseEasting = 500000.0;
constexpr double kUtmSouthFalseNorthing = 10000000.0;
constexpr double kAcresPerSquareMetre = 0.00024710538149;

struct UtmCoordinate {
  double easting;
  double northing;
};

double degrees_to_radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Meridian arc length from the equator to latitude phi (radians).
double meridian_arc(double phi) {
  const double e2 = kWgs84EccentricitySquared;
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  return kWgs84SemiMajorAxis *
         ((1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0) * phi -
          (3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0) * std::sin(2.0 * phi) +
          (15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0) * std::sin(4.0 * phi) - (35.0 * e6 / 3072.0) * std::sin(6.0 * phi));
}

UtmCoordinate project(const GeoPoint& point, double central_meridian) {
  const double e2 = kWgs84EccentricitySquared;
  const double ep2 = e2 / (1.0 - e2);
  const double phi = degrees_to_radians(point.get_latitude());
  const double sin_phi = std::sin(phi);
  const double cos_phi = std::cos(phi);
  const double tan_phi = std::tan(phi);
  const double n = kWgs84SemiMajorAxis / std::sqrt(1.0 - e2 * sin_phi * sin_phi);
  const double t = tan_phi * tan_phi;
  const double c = ep2 * cos_phi * cos_phi;
  const double a = degrees_to_radians(point.get_longitude() - central_meridian) * cos_phi;
  const double a2 = a * a;
  const double easting =
      kUtmScaleFactor * n *
          (a + (1.0 - t + c) * a2 * a / 6.0 + (5.0 - 18.0 * t + t * t + 72.0 * c - 58.0 * ep2) * a2 * a2 * a / 120.0) +
      kUtmFalseEasting;
  const double northing =
      kUtmScaleFactor *
      (meridian_arc(phi) + n * tan_phi *
                               (a2 / 2.0 + (5.0 - t + 9.0 * c + 4.0 * c * c) * a2 * a2 / 24.0 +
                                (61.0 - 58.0 * t + t * t + 600.0 * c - 330.0 * ep2) * a2 * a2 * a2 / 720.0));
  const double false_northing = point.get_latitude() > 0.0 ? 0.0 : kUtmSouthFalseNorthing;
  return {easting, northing + false_northing};
}

}  // namespace

int utm_zone_of(double longitude) {
  double shifted = longitude + 180.0;
  if (!(shifted > 0.0)) shifted = 1.0;
  if (shifted > 359.0) shifted = 359.0;
  return static_cast<int>(std::floor(shifted / 6.0)) + 1;
}

double utm_area_acres(const std::vector<GeoPoint>& points) {
  if (points.empty()) return 0.0;
  const double central_meridian = 6.0 * utm_zone_of(points.front().get_longitude()) - 183.0;
  double sum = 0.0;
  UtmCoordinate previous = project(points.front(), central_meridian);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const UtmCoordinate next = project(points[i], central_meridian);
    sum += next.easting * previous.northing - previous.easting * next.northing;
    previous = next;
  }
  return std::fabs(sum) / 2.0 * kAcresPerSquareMetre;
}

}  // namespace geo
