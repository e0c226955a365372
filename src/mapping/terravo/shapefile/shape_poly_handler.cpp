/*
 * Sorts the rings of each shape by the sign of their area into outer polygons and holes, and keeps
 * the result for the caller. The shape is loaded here, open rings are closed before their area is
 * read, and a zero area stops the whole reading by exception.
 */
#include "mapping/terravo/shapefile/shape_poly_handler.h"

#include <cmath>

#include "mapping/terravo/shapefile/shape_exceptions.h"
#include "util/owned_pointers.h"

namespace shapefile {
namespace {

// Fewer points than this cannot enclose anything.
constexpr std::size_t kShapeRingMinimumPoints = 3;

bool same_point(const geo::GeoPoint& a, const geo::GeoPoint& b) {
  return a.get_latitude() == b.get_latitude() && a.get_longitude() == b.get_longitude();
}

}  // namespace

void ShapePolyHandler::handle_shape(ShapeObject* shape) {
  logger_->log_trace("ShapePolyHandler handle_shape");
  shape->load();
  auto poly = std::make_unique<ShapePoly>(factory_->create_multipart_poly(), shape->get_attributes());
  for (const auto& ring : shape->get_rings()) {
    if (ring->point_count() < kShapeRingMinimumPoints) {
      logger_->log_trace("Shape does not form a closed line std::string.");
      continue;
    }
    const std::vector<geo::GeoPoint>& points = ring->get_points()->get_points();
    // Closing adds the missing last edge to the area. The point is copied first because
    // add_point() appends to the same sequence that points refers to.
    if (!same_point(points.front(), points.back())) ring->add_point(geo::GeoPoint(points.front()));
    const float area2 = ring->get_area2();
    // NaN is not equal to 0 and not clockwise, so without this test the ring would be taken for a
    // hole.
    if (std::isnan(area2)) continue;
    if (area2 == 0) {
      logger_->log_error("Shape is in error.");
      error_ = true;
      throw ShapeErrorException();
    }
    geo::GeoPoly* polygon = factory_->create_poly(ring->get_points());
    if (ring->is_clockwise()) {
      // Adding through get_inner() bypasses ShapePoly::add_poly(), so a hole cuts only the outer
      // rings before it: in the order outer, hole, outer the second outer stays whole.
      poly->get_inner()->add_poly(polygon);
    } else if (!poly->add_hole(polygon)) {
      holes_ignored_ = true;
    }
  }
  polys_.push_back(std::move(poly));
  logger_->log_trace("ShapePolyHandler exiting handle_shape");
}

std::vector<ShapePoly*> ShapePolyHandler::get_polys() const { return owned_pointers(polys_); }

}  // namespace shapefile
