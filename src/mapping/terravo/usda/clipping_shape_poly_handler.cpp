/*
 * Filters shapes against a boundary in two stages: a test of the record's bounding rectangle, then
 * loading and clipping for those that pass. Clipped outer pieces and holes collect in a ShapePoly,
 * which goes to the listener, if one is set, and then into polys_. A zero-area ring only sets
 * error_ and drops its shape, whereas a ShapeErrorException from load() leaves handle_shape() and
 * ends the reading.
 */
#include "mapping/terravo/usda/clipping_shape_poly_handler.h"

#include <cmath>

#include "util/owned_pointers.h"

namespace terravo::usda {
namespace {

// Rings of fewer points enclose nothing.
constexpr std::size_t kClippedRingMinimumPoints = 3;

std::string exterior_text(const geo::GeoPoly& poly) {
  geo::GeoSequence points;
  poly.get_sequence(&points);
  return points.to_string();
}

}  // namespace

ClippingShapePolyHandler::ClippingShapePolyHandler(const geo::GeoMultipartPoly* boundary,
                                                   const geo::GeoFactory* factory, ::logging::ILogger* logger)
    : boundary_(boundary), factory_(factory), logger_(logger) {
  // Higher levels log more; returning here saves building the boundary text when it would not be
  // logged.
  if (logger_->level() < ::logging::kLogTrace) return;
  for (const geo::GeoPoly* poly : boundary_->get_polys()) {
    logger_->log_trace("ClippingShapePolyHandler created with boundary: %s", exterior_text(*poly).c_str());
  }
}

void ClippingShapePolyHandler::handle_shape(shapefile::ShapeObject* shape) {
  logger_->log_trace("ClippingShapePolyHandler handle_shape");
  const SHPObject& record = shape->get_shape();
  geo::GeoSequence rectangle;
  // The corners run clockwise and return to the start, like a closed outer ring: latitudes 1 to 2
  // and longitudes 5 to 7 give (1,5), (2,5), (2,7), (1,7), (1,5).
  rectangle.add_point(geo::GeoPoint(record.dfYMin, record.dfXMin));
  rectangle.add_point(geo::GeoPoint(record.dfYMax, record.dfXMin));
  rectangle.add_point(geo::GeoPoint(record.dfYMax, record.dfXMax));
  rectangle.add_point(geo::GeoPoint(record.dfYMin, record.dfXMax));
  rectangle.add_point(geo::GeoPoint(record.dfYMin, record.dfXMin));
  const bool tracing = logger_->level() >= ::logging::kLogTrace;
  if (tracing) logger_->log_trace("Extents: %s", rectangle.to_string().c_str());
  const std::unique_ptr<geo::GeoPoly> extents(factory_->create_poly(&rectangle));
  if (boundary_->intersects(extents.get())) {
    logger_->log_trace("Boundary and shape extents intersect");
    shape->load();
    if (tracing) logger_->log_trace("Shape attributes: %s", shape->attributes_text().c_str());
    std::unique_ptr<shapefile::ShapePoly> poly = clip(*shape);
    if (poly == nullptr) {
      logger_->log_error("Shape is in error.");
      error_ = true;
      return;
    }
    // The listener sees the polygons before they are stored, and they stay owned by the ShapePoly.
    // A shape is passed on and kept even when clipping left no piece of it.
    if (listener_ != nullptr) listener_->handle_multipart_poly(poly->get_inner());
    polys_.push_back(std::move(poly));
  }
  logger_->log_trace("ClippingShapePolyHandler exiting handle_shape");
}

std::unique_ptr<shapefile::ShapePoly> ClippingShapePolyHandler::clip(const shapefile::ShapeObject& shape) const {
  auto poly = std::make_unique<shapefile::ShapePoly>(factory_->create_multipart_poly(), shape.get_attributes());
  const std::unique_ptr<geo::GeoPolyClipper> clipper(factory_->create_clipper());
  for (const auto& ring : shape.get_rings()) {
    if (ring->point_count() < kClippedRingMinimumPoints) continue;
    const float area2 = ring->get_area2();
    if (std::isnan(area2)) continue;
    // One such ring discards the whole shape, including pieces already clipped from earlier rings.
    if (area2 == 0) return nullptr;
    std::unique_ptr<geo::GeoPoly> ring_poly(factory_->create_poly(ring->get_points()));
    if (ring->is_clockwise()) {
      for (geo::GeoPoly* piece : clipper->get_polygons(ring_poly.get(), boundary_)) poly->get_inner()->add_poly(piece);
    } else {
      // If the boundary split an outer ring into two pieces, a hole after it goes into both; with
      // no piece before it, it cuts nothing.
      poly->add_hole(ring_poly.release());
    }
  }
  return poly;
}

std::vector<shapefile::ShapePoly*> ClippingShapePolyHandler::get_polys() const { return owned_pointers(polys_); }

}  // namespace terravo::usda
