// The geometry engine's headers, seen as system headers, and the
// conversions between its coordinates and the layer's points (x is the
// longitude, y the latitude). Only this folder includes it.
#pragma once

#pragma GCC system_header

#include <geos/geom/Coordinate.h>
#include <geos/geom/CoordinateArraySequence.h>
#include <geos/geom/Envelope.h>
#include <geos/geom/Geometry.h>
#include <geos/geom/GeometryFactory.h>
#include <geos/geom/LinearRing.h>
#include <geos/geom/Polygon.h>
#include <geos/operation/polygonize/Polygonizer.h>
#include <geos/util/GEOSException.h>
#include <geos/util/IllegalArgumentException.h>
#include <geos/util/TopologyException.h>

#include <memory>

#include "mapping/geo/geo_sequence.h"

namespace geo::impl {

// Appends every coordinate of geometry to sequence.
inline void append_coordinates(const geos::geom::Geometry& geometry, GeoSequence* sequence) {
  const std::unique_ptr<geos::geom::CoordinateSequence> coordinates = geometry.getCoordinates();
  for (std::size_t i = 0; i < coordinates->size(); ++i) {
    const geos::geom::Coordinate& c = coordinates->getAt(i);
    sequence->add_point(GeoPoint(c.y, c.x));
  }
}

}  // namespace geo::impl
