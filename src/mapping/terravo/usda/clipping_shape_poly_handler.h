// The shape handler of soil-map field creation: keeps the soil shapes that
// reach the field boundary, each with its outer rings cut to the boundary.
// Shapes whose bounding rectangle misses the boundary are dropped unread.
#pragma once

#include <memory>
#include <vector>

#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/shapefile/shape_handler.h"
#include "mapping/terravo/shapefile/shape_poly.h"

namespace terravo::usda {

class ClippingShapePolyHandler : public shapefile::ShapeHandler {
 public:
  // None is owned.
  ClippingShapePolyHandler(const geo::GeoMultipartPoly* boundary, const geo::GeoFactory* factory,
                           ::logging::ILogger* logger);
  ClippingShapePolyHandler(const ClippingShapePolyHandler&) = delete;
  ClippingShapePolyHandler& operator=(const ClippingShapePolyHandler&) = delete;

  // A shape with a ring of zero area is dropped and sets the error; the
  // reading goes on.
  void handle_shape(shapefile::ShapeObject* shape) override;
  // The kept shapes in record order, still owned by the handler.
  std::vector<shapefile::ShapePoly*> get_polys() const;
  // Not owned; receives each kept shape's clipped polygons.
  void set_listener(geo::GeoPolyHandler* listener) { listener_ = listener; }
  const geo::GeoFactory* get_factory() const { return factory_; }
  bool has_error() const { return error_; }

 private:
  // The pieces of shape's outer rings inside the boundary, its holes cut
  // out of those before them; null when a ring has zero area.
  std::unique_ptr<shapefile::ShapePoly> clip(const shapefile::ShapeObject& shape) const;

  const geo::GeoMultipartPoly* boundary_;
  const geo::GeoFactory* factory_;
  ::logging::ILogger* logger_;
  geo::GeoPolyHandler* listener_ = nullptr;
  std::vector<std::unique_ptr<shapefile::ShapePoly>> polys_;
  bool error_ = false;
};

}  // namespace terravo::usda
