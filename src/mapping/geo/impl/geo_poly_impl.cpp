/*
 * Carries out polygon operations on one engine polygon and wraps what the engine returns in new
 * objects. Extents, boundary and area are worked out on first request and kept. Holes in
 * interiors_ are separate polygons: get_sequence, the overlays and the computed values read
 * polygon_ alone. The clipper calls intersection for each boundary part and relies on it to turn
 * engine exceptions into GeoTopologyException.
 */
#include "mapping/geo/impl/geo_poly_impl.h"

#include <algorithm>

#include "mapping/geo/geo_topology_exception.h"
#include "mapping/geo/impl/geo_geometry_impl.h"
#include "mapping/geo/utm_area.h"
#include "util/owned_pointers.h"

namespace geo::impl {

GeoPolyImpl::GeoPolyImpl(const GeoFactoryImpl* factory, std::unique_ptr<geos::geom::Polygon> polygon)
    : polygon_(std::move(polygon)), factory_(factory) {}

// Each engine polygon moves into its own wrapper; the caller owns the returned pointers.
std::vector<GeoPoly*> wrap_polygons(const GeoFactoryImpl* factory, geos::operation::polygonize::Polygonizer& polygonizer) {
  std::vector<std::unique_ptr<geos::geom::Polygon>> found = polygonizer.getPolygons();
  std::vector<GeoPoly*> polys;
  polys.reserve(found.size());
  for (auto& polygon : found) polys.push_back(new GeoPolyImpl(factory, std::move(polygon)));
  return polys;
}

// On success geometry is left null and the result owns the polygon; on refusal it returns null and
// geometry is untouched, so the caller can still polygonize it.
std::unique_ptr<geos::geom::Polygon> take_simple_polygon(std::unique_ptr<geos::geom::Geometry>& geometry) {
  auto* polygon = dynamic_cast<geos::geom::Polygon*>(geometry.get());
  // Collections, lines and points fail the cast; empty polygons and those with inner rings are
  // refused too.
  if (polygon == nullptr || polygon->isEmpty() || polygon->getNumInteriorRing() != 0) return nullptr;
  geometry.release();
  return std::unique_ptr<geos::geom::Polygon>(polygon);
}

bool GeoPolyImpl::intersects(const GeoPoly* other) const { return polygon_->intersects(&engine_polygon(other)); }

void GeoPolyImpl::get_sequence(GeoSequence* sequence) const { append_coordinates(*polygon_, sequence); }

std::vector<GeoPoly*> GeoPolyImpl::intersection(const GeoPoly* other) const {
  ::logging::ILogger* logger = factory_->logger();
  logger->log_trace("GeoPolyImpl intersection");
  std::vector<GeoPoly*> pieces;
  try {
    std::unique_ptr<geos::geom::Geometry> overlap = polygon_->intersection(&engine_polygon(other));
    logger->log_trace("Polygonizing clipped geometry");
    if (std::unique_ptr<geos::geom::Polygon> simple = take_simple_polygon(overlap)) {
      pieces.push_back(new GeoPolyImpl(factory_, std::move(simple)));
    } else {
      // Rebuilds polygons from the overlap's lines. Shapes that only touch at a point or along one
      // straight edge enclose nothing and give an empty list.
      geos::operation::polygonize::Polygonizer polygonizer;
      polygonizer.add(overlap.get());
      pieces = wrap_polygons(factory_, polygonizer);
    }
  } catch (const geos::util::GEOSException& error) {
    // The engine's message goes only to the log; the thrown text is fixed.
    logger->log_error("Exception computing intersection, exception: %s", error.what());
    throw GeoTopologyException("Topology exception computing intersection.");
  }
  logger->log_trace("GeoPolyImpl exiting intersection");
  return pieces;
}

std::vector<GeoPoly*> GeoPolyImpl::get_interiors() const { return owned_pointers(interiors_); }

GeoExtents* GeoPolyImpl::get_extents() {
  if (extents_ != nullptr) return extents_.get();
  GeoSequence sequence;
  get_sequence(&sequence);
  const auto& points = sequence.get_points();
  double min_latitude = 0.0;
  double min_longitude = 0.0;
  double max_latitude = 0.0;
  double max_longitude = 0.0;
  // Starts from a real point: longitudes -75 and -73 give -75 to -73, where starting at 0 would
  // give -75 to 0. An empty polygon keeps all zeros.
  if (!points.empty()) {
    min_latitude = max_latitude = points.front().get_latitude();
    min_longitude = max_longitude = points.front().get_longitude();
  }
  for (const GeoPoint& point : points) {
    min_latitude = std::min(min_latitude, point.get_latitude());
    min_longitude = std::min(min_longitude, point.get_longitude());
    max_latitude = std::max(max_latitude, point.get_latitude());
    max_longitude = std::max(max_longitude, point.get_longitude());
  }
  extents_ = std::make_unique<GeoExtentsImpl>(new GeoPoint(min_latitude, min_longitude),
                                              new GeoPoint(max_latitude, max_longitude));
  return extents_.get();
}

// The polygon is overlaid with its own envelope: the engine then checks it
// (an envelope far away would be skipped as disjoint).
bool GeoPolyImpl::is_valid() const {
  ::logging::ILogger* logger = factory_->logger();
  logger->log_trace("GeoPolyImpl is_valid");
  const std::unique_ptr<geos::geom::Geometry> envelope = polygon_->getEnvelope();
  // Only whether the overlay throws matters; its result is dropped. A TopologyException means
  // invalid, while other engine exceptions pass to the caller.
  try {
    polygon_->intersection(envelope.get());
  } catch (const geos::util::TopologyException&) {
    logger->log_trace("Polygon is invalid.");
    return false;
  }
  logger->log_trace("Polygon is valid.");
  return true;
}

GeoPoly* GeoPolyImpl::get_convex_hull() const {
  ::logging::ILogger* logger = factory_->logger();
  logger->log_trace("GeoPolyImpl get_convex_hull");
  if (traces_shapes()) {
    GeoSequence own;
    get_sequence(&own);
    logger->log_trace("Calculating convex hull for poly: %s", own.to_string().c_str());
  }
  const std::unique_ptr<geos::geom::Geometry> hull = polygon_->convexHull();
  const geos::geom::GeometryFactory& engine = factory_->engine();
  // The hull's coordinates are taken as one closed ring, then copied into a sequence so that the
  // result comes from create_poly, with its point check and GeoTopologyException.
  const std::unique_ptr<geos::geom::Polygon> hull_polygon = engine.createPolygon(engine.createLinearRing(hull->getCoordinates()));
  std::unique_ptr<GeoSequence> sequence(factory_->create_sequence());
  append_coordinates(*hull_polygon, sequence.get());
  if (traces_shapes()) logger->log_trace("Hulled poly: %s", sequence->to_string().c_str());
  return factory_->create_poly(sequence.get());
}

GeoGeometry* GeoPolyImpl::get_boundary() {
  if (boundary_ == nullptr) boundary_ = std::make_unique<GeoGeometryImpl>(factory_, polygon_->getBoundary());
  return boundary_.get();
}

double GeoPolyImpl::get_area() {
  // -1.0 stands for an area not computed yet; calculate_area itself recomputes on every call.
  if (area_ == -1.0) calculate_area();
  return area_;
}

void GeoPolyImpl::calculate_area() {
  GeoSequence sequence;
  get_sequence(&sequence);
  area_ = utm_area_acres(sequence.get_points());
}

// Lets attach_interiors give a hole to a piece while the source polygon keeps its own.
GeoPoly* GeoPolyImpl::clone() const { return new GeoPolyImpl(factory_, polygon_->clone()); }

}  // namespace geo::impl
