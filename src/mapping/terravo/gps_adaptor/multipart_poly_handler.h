// Receivers of the polygons a worker makes: each polygon is wrapped and
// handed on; ThreadedMultiPartHandler posts the wrappers to the GUI.
#pragma once

#include "mapping/geo/geo_multipart_poly.h"
#include "mapping/terravo/gps_adaptor/multipart_poly_wrapper.h"

namespace terravo::gps_adaptor {

class MultiPartPolyHandler : public geo::GeoPolyHandler {
 public:
  // Wraps poly (not owned; it must outlive the wrapper) for handle_wrapper.
  void handle_poly(geo::GeoPoly* poly) override { handle_wrapper(new MultiPartPolyWrapper(poly)); }
  // Multipart polygons are not passed on.
  void handle_multipart_poly(geo::GeoMultipartPoly*) override {}
  virtual ~MultiPartPolyHandler() = default;
  // Takes ownership of wrapper.
  virtual void handle_wrapper(MultiPartPolyWrapper* wrapper) = 0;
};

class ThreadedMultiPartHandler : public MultiPartPolyHandler {
 public:
  // Posts the wrapper to the GUI inbox as a multipart-polygon result.
  void handle_wrapper(MultiPartPolyWrapper* wrapper) override;
};

}  // namespace terravo::gps_adaptor
