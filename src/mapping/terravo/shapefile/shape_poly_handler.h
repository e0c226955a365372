// The handler that keeps every shape of a file as a ShapePoly: clockwise
// rings as outer polygons, counter-clockwise rings as holes.
#pragma once

#include <memory>
#include <vector>

#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/logging/logger.h"
#include "mapping/terravo/shapefile/shape_handler.h"
#include "mapping/terravo/shapefile/shape_poly.h"

namespace shapefile {

class ShapePolyHandler : public ShapeHandler {
 public:
  // Neither is owned.
  ShapePolyHandler(const geo::GeoFactory* factory, ::logging::ILogger* logger) : factory_(factory), logger_(logger) {}
  ShapePolyHandler(const ShapePolyHandler&) = delete;
  ShapePolyHandler& operator=(const ShapePolyHandler&) = delete;

  // Throws ShapeErrorException for a ring of zero area.
  void handle_shape(ShapeObject* shape) override;
  // The kept shapes in record order, still owned by the handler.
  std::vector<ShapePoly*> get_polys() const;
  bool has_error() const { return error_; }
  // Whether some hole came before every outer ring of its shape, so that it
  // cut nothing.
  bool holes_ignored() const { return holes_ignored_; }

 private:
  const geo::GeoFactory* factory_;
  ::logging::ILogger* logger_;
  std::vector<std::unique_ptr<ShapePoly>> polys_;
  bool error_ = false;
  bool holes_ignored_ = false;
};

}  // namespace shapefile
