// The multipart polygon: parts and extents owned, extents computed from the
// parts on first request.
#pragma once

#include <memory>
#include <vector>

#include "mapping/geo/geo_factory.h"

namespace geo {

// Keeps the parts in the order added and frees them, with the extents, on destruction. extents_
// stays null until get_extents computes it or set_extents supplies it; replacing it frees the
// corners handed out before. The factory is only borrowed.
class GeoMultipartPolyImpl : public GeoMultipartPoly {
 public:
  explicit GeoMultipartPolyImpl(const GeoFactory* factory) : factory_(factory) {}
  GeoMultipartPolyImpl(const GeoMultipartPolyImpl&) = delete;
  GeoMultipartPolyImpl& operator=(const GeoMultipartPolyImpl&) = delete;

  void add_poly(GeoPoly* poly) override { parts_.emplace_back(poly); }
  std::vector<GeoPoly*> get_polys() const override;
  GeoExtents* get_extents() override;
  bool is_valid() const override;
  void set_extents(GeoExtents* extents) override { extents_.reset(extents); }
  bool intersects(const GeoPoly* poly) const override;

 private:
  const GeoFactory* factory_;
  std::vector<std::unique_ptr<GeoPoly>> parts_;
  std::unique_ptr<GeoExtents> extents_;
};

}  // namespace geo
