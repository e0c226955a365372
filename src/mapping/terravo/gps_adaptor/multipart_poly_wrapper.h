// A polygon of the geometry layer on its way to the screen: converted to a
// field-map polygon in latitude and longitude or in map points. Posted to
// the GUI as a job result.
#pragma once

#include "geo/polygon/polygon.h"
#include "geo/tiles/tile_source.h"
#include "mapping/geo/geo_multipart_poly.h"
#include "packets/gui_result_packets.h"

namespace terravo::gps_adaptor {

class MultiPartPolyWrapper : public GuiResult {
 public:
  // The polygon is not owned and must outlive the wrapper.
  explicit MultiPartPolyWrapper(const geo::GeoPoly* poly) : poly_(poly) {}
  explicit MultiPartPolyWrapper(const geo::GeoMultipartPoly* multipart) : multipart_(multipart) {}

  // New, owned by the caller: an exterior part per polygon, each followed
  // by its interiors.
  veltrin::mapping::MultipartPolygon<veltrin::mapping::LatLon>* to_gps() const;
  // to_gps in map points at the format's zoom; new, owned by the caller.
  veltrin::mapping::MultipartPolygon<veltrin::mapping::MapPoint>* to_xy(const veltrin::mapping::TileMapFormat& format) const;

 private:
  const geo::GeoPoly* poly_ = nullptr;
  const geo::GeoMultipartPoly* multipart_ = nullptr;
};

}  // namespace terravo::gps_adaptor
