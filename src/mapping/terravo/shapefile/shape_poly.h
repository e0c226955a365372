// One shape kept by a handler: its outer polygons, its holes and a copy of
// its attribute row. The outer polygons stay with the ShapePoly until a
// caller takes them with take_inner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mapping/geo/geo_multipart_poly.h"
#include "mapping/terravo/shapefile/shape_attribute.h"

namespace shapefile {

class ShapePoly : public geo::GeoMultipartPoly {
 public:
  // Takes ownership of inner.
  ShapePoly(geo::GeoMultipartPoly* inner, ShapeAttributes attributes);
  ShapePoly(const ShapePoly&) = delete;
  ShapePoly& operator=(const ShapePoly&) = delete;
  ~ShapePoly() override;

  // Adds poly to the outer polygons with a copy of every hole kept so far.
  void add_poly(geo::GeoPoly* poly) override;
  std::vector<geo::GeoPoly*> get_polys() const override { return inner_->get_polys(); }
  geo::GeoExtents* get_extents() override { return inner_->get_extents(); }
  bool is_valid() const override { return inner_->is_valid(); }
  void set_extents(geo::GeoExtents* extents) override { inner_->set_extents(extents); }
  bool intersects(const geo::GeoPoly* poly) const override { return inner_->intersects(poly); }

  // Cuts a copy of hole out of every outer polygon collected so far and
  // keeps hole; false when there was none to cut.
  bool add_hole(geo::GeoPoly* hole);
  // The attribute of name; a missing name is entered as a default attribute.
  const ShapeAttribute& get_attribute(const std::string& name);
  const ShapeAttributes& get_attributes() const { return attributes_; }
  // Null once taken.
  geo::GeoMultipartPoly* get_inner() const { return inner_.get(); }
  // The outer polygons, now owned by the caller.
  geo::GeoMultipartPoly* take_inner() { return inner_.release(); }

 private:
  std::unique_ptr<geo::GeoMultipartPoly> inner_;
  std::vector<std::unique_ptr<geo::GeoPoly>> holes_;
  ShapeAttributes attributes_;
};

}  // namespace shapefile
