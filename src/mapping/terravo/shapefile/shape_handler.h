// The receiver of a shapefile's shapes, one at a time in record order.
#pragma once

#include <memory>

#include "mapping/geo/geo_extents.h"
#include "mapping/terravo/shapefile/shape_object.h"

namespace shapefile {

class ShapeHandler {
 public:
  virtual ~ShapeHandler() = default;
  // May throw ShapeErrorException, which ends the reading.
  virtual void handle_shape(ShapeObject* shape) = 0;
  // Takes ownership of the file's bounds.
  virtual void set_extents(geo::GeoExtents* extents) { extents_.reset(extents); }
  // Owned by the handler; null before set_extents.
  virtual geo::GeoExtents* get_extents() const { return extents_.get(); }

 private:
  std::unique_ptr<geo::GeoExtents> extents_;
};

}  // namespace shapefile
