// Clips a polygon to a multipart boundary: the pieces of each boundary part
// in turn, with the polygon's holes placed on or cut out of them.
#pragma once

#include <vector>

#include "mapping/geo/geo_multipart_poly.h"
#include "mapping/geo/impl/geo_factory_impl.h"

namespace geo::impl {

class GeoPolyClipperImpl : public GeoPolyClipper {
 public:
  explicit GeoPolyClipperImpl(const GeoFactoryImpl* factory) : factory_(factory) {}

  std::vector<GeoPoly*> get_polygons(const GeoPoly* polygon, const GeoMultipartPoly* boundary) const override;

  // Appends the pieces of polygon inside part to pieces; rethrows a failed
  // overlay after logging both shapes.
  void get_intersecting_polygons(const GeoPoly* polygon, const GeoPoly* part, std::vector<GeoPoly*>& pieces) const;
  // Wraps the polygons formed and attaches a copy of each not yet placed
  // hole of polygon to the first of them that contains it.
  std::vector<GeoPoly*> get_clipped_polygons(const GeoPoly* polygon,
                                             geos::operation::polygonize::Polygonizer& polygonizer) const;

 private:
  // Attaches a copy of each hole of polygon to the first piece containing it.
  void attach_interiors(const GeoPoly* polygon, const std::vector<GeoPoly*>& clipped) const;
  bool traces_shapes() const { return factory_->logger()->level() >= ::logging::kLogTrace; }

  const GeoFactoryImpl* factory_;
};

}  // namespace geo::impl
