/*
 * Turns points and engine geometries into polygons that keep a pointer to this factory, and makes
 * the clipper and multipart polygon on the same factory. Both sequence overloads of create_poly go
 * through build_polygon, which reports a refused ring with an engine exception; each overload logs
 * it and throws its own type instead. The overload taking a geometry does neither and lets engine
 * exceptions pass.
 */
#include "mapping/geo/impl/geo_factory_impl.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "mapping/geo/geo_multipart_poly_impl.h"
#include "mapping/geo/geo_topology_exception.h"
#include "mapping/geo/impl/geo_geometry_impl.h"
#include "mapping/geo/impl/geo_poly_clipper_impl.h"
#include "mapping/geo/impl/geo_poly_impl.h"

namespace geo {

GeoFactoryProvider::GeoFactoryProvider(::logging::ILogger* logger) : factory_(new impl::GeoFactoryImpl(logger)) {}

namespace impl {
namespace {

// The engine accepts a closed ring of three points, which encloses nothing.
constexpr std::size_t kMinimumRingPoints = 4;

}  // namespace

GeoFactoryImpl::GeoFactoryImpl(::logging::ILogger* logger) : engine_(geos::geom::GeometryFactory::create()), logger_(logger) {}

std::unique_ptr<geos::geom::Polygon> GeoFactoryImpl::build_polygon(const GeoSequence& sequence) const {
  const auto& points = sequence.get_points();
  // Zero points pass and give an empty polygon; 1 to 3 points throw an exception derived from
  // GEOSException, which the catch blocks below rely on.
  if (!points.empty() && points.size() < kMinimumRingPoints) {
    throw geos::util::IllegalArgumentException("Invalid number of points in LinearRing found " +
                                               std::to_string(points.size()) + " - must be 0 or >= 4");
  }
  auto coordinates = std::make_unique<geos::geom::CoordinateArraySequence>();
  for (const GeoPoint& point : points) {
    // x is longitude and y is latitude; NaN is the engine's mark for a missing z.
    coordinates->add(geos::geom::Coordinate(point.get_longitude(), point.get_latitude(),
                                            std::numeric_limits<double>::quiet_NaN()));
  }
  std::unique_ptr<geos::geom::LinearRing> ring = engine_->createLinearRing(std::move(coordinates));
  return engine_->createPolygon(std::move(ring));
}

GeoPoly* GeoFactoryImpl::create_poly(const GeoGeometry* geometry) const {
  // The cast is unchecked, so geometry must be a GeoGeometryImpl. All its coordinates become one
  // ring, which therefore has to be closed.
  const auto& source = static_cast<const GeoGeometryImpl*>(geometry)->geometry();
  std::unique_ptr<geos::geom::LinearRing> ring = engine_->createLinearRing(source.getCoordinates());
  return new GeoPolyImpl(this, engine_->createPolygon(std::move(ring)));
}

GeoPoly* GeoFactoryImpl::create_poly(const GeoSequence* sequence, GeoExtents* extents) const {
  // Owned from the start, so a refused ring also frees the caller's extents; released only once
  // the polygon exists to take them.
  std::unique_ptr<GeoExtents> owned_extents(extents);
  try {
    auto* poly = new GeoPolyImpl(this, build_polygon(*sequence));
    poly->set_extents(owned_extents.release());
    return poly;
  } catch (const geos::util::GEOSException& error) {
    logger_->log_error("Exception creating polygon, exception: %s", error.what());
    throw std::runtime_error(error.what());
  }
}

GeoPoly* GeoFactoryImpl::create_poly(const GeoSequence* sequence) const {
  try {
    return new GeoPolyImpl(this, build_polygon(*sequence));
  } catch (const geos::util::GEOSException& error) {
    logger_->log_error("Exception creating polygon, exception: %s", error.what());
    throw GeoTopologyException(error.what());
  }
}

GeoPolyClipper* GeoFactoryImpl::create_clipper() const { return new GeoPolyClipperImpl(this); }

GeoMultipartPoly* GeoFactoryImpl::create_multipart_poly() const { return new GeoMultipartPolyImpl(this); }

}  // namespace impl
}  // namespace geo
