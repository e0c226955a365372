/*
 * Runs each operation on the engine geometry and passes the new result through wrap, so neither
 * operand changes and results share this object's factory. Arguments reach the engine through
 * engine_geometry. Nothing is caught here, so an engine exception, such as a failed overlay, goes
 * straight to the caller.
 */
#include "mapping/geo/impl/geo_geometry_impl.h"

namespace geo::impl {
namespace {

// The cast is unchecked: geometry must be a non-null GeoGeometryImpl.
const geos::geom::Geometry* engine_geometry(const GeoGeometry* geometry) {
  return &static_cast<const GeoGeometryImpl*>(geometry)->geometry();
}

}  // namespace

GeoGeometry* GeoGeometryImpl::wrap(std::unique_ptr<geos::geom::Geometry> geometry) const {
  return new GeoGeometryImpl(factory_, std::move(geometry));
}

GeoGeometry* GeoGeometryImpl::get_union(const GeoGeometry* other) const {
  return wrap(geometry_->Union(engine_geometry(other)));
}

GeoGeometry* GeoGeometryImpl::get_boundary() const { return wrap(geometry_->getBoundary()); }

GeoGeometry* GeoGeometryImpl::get_convex_hull() const { return wrap(geometry_->convexHull()); }

bool GeoGeometryImpl::intersects(const GeoGeometry* other) const { return geometry_->intersects(engine_geometry(other)); }

GeoGeometry* GeoGeometryImpl::sym_difference(const GeoGeometry* other) const {
  return wrap(geometry_->symDifference(engine_geometry(other)));
}

GeoGeometry* GeoGeometryImpl::intersection(const GeoGeometry* other) const {
  return wrap(geometry_->intersection(engine_geometry(other)));
}

GeoGeometry* GeoGeometryImpl::difference(const GeoGeometry* other) const {
  return wrap(geometry_->difference(engine_geometry(other)));
}

GeoGeometry* GeoGeometryImpl::clone() const { return wrap(geometry_->clone()); }

}  // namespace geo::impl
