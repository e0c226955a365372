/*
 * Combines a shape's outer polygons with its holes by cloning each hole into the polygons;
 * add_poly(), add_hole() and the forwarding methods all use inner_, so none of them may be called
 * after take_inner().
 */
#include "mapping/terravo/shapefile/shape_poly.h"

#include <utility>

namespace shapefile {

ShapePoly::ShapePoly(geo::GeoMultipartPoly* inner, ShapeAttributes attributes)
    : inner_(inner), attributes_(std::move(attributes)) {}

ShapePoly::~ShapePoly() = default;

void ShapePoly::add_poly(geo::GeoPoly* poly) {
  inner_->add_poly(poly);
  for (const auto& hole : holes_) poly->add_interior(hole->clone());
}

bool ShapePoly::add_hole(geo::GeoPoly* hole) {
  std::unique_ptr<geo::GeoPoly> kept(hole);
  const std::vector<geo::GeoPoly*> outers = inner_->get_polys();
  for (geo::GeoPoly* outer : outers) outer->add_interior(hole->clone());
  holes_.push_back(std::move(kept));
  return !outers.empty();
}

// Looking up a missing name grows the map, so get_attributes() lists it afterwards with type
// kFieldInvalid.
const ShapeAttribute& ShapePoly::get_attribute(const std::string& name) {
  return attributes_.try_emplace(name).first->second;
}

}  // namespace shapefile
