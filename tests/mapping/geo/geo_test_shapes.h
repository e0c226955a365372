// Shapes for the geometry tests: closed rings from (latitude, longitude)
// corners, made through a factory.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "mapping/geo/geo_factory.h"

struct LatLon {
  double latitude;
  double longitude;
};

// The ring through the corners, closed by repeating the first.
inline std::unique_ptr<geo::GeoSequence> closed_ring(const geo::GeoFactory& factory, std::initializer_list<LatLon> corners) {
  std::unique_ptr<geo::GeoSequence> ring(factory.create_sequence());
  for (const LatLon& corner : corners) ring->add_point(geo::GeoPoint(corner.latitude, corner.longitude));
  ring->add_point(geo::GeoPoint(corners.begin()->latitude, corners.begin()->longitude));
  return ring;
}

inline std::unique_ptr<geo::GeoPoly> polygon_of(const geo::GeoFactory& factory, std::initializer_list<LatLon> corners) {
  return std::unique_ptr<geo::GeoPoly>(factory.create_poly(closed_ring(factory, corners).get()));
}

// An axis-aligned rectangle from its south-west to its north-east corner.
inline std::unique_ptr<geo::GeoPoly> rectangle(const geo::GeoFactory& factory, LatLon south_west, LatLon north_east) {
  return polygon_of(factory, {south_west,
                              {south_west.latitude, north_east.longitude},
                              north_east,
                              {north_east.latitude, south_west.longitude}});
}
