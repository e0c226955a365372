/*
 * Cuts a polygon to each boundary part in turn, then deals with the polygon's holes piece by
 * piece. get_polygons collects the raw pieces from get_intersecting_polygons, subtracts the holes
 * a piece does not contain, and leaves the contained ones to attach_interiors, which adds copies.
 * Pieces are held in unique_ptr lists and released only at the end, so a failure on a later part
 * or hole frees those already collected.
 */
#include "mapping/geo/impl/geo_poly_clipper_impl.h"

#include <memory>

#include "mapping/geo/geo_topology_exception.h"
#include "mapping/geo/impl/geo_poly_impl.h"

namespace geo::impl {
namespace {

std::string clipper_poly_text(const GeoPoly* poly) {
  GeoSequence sequence;
  poly->get_sequence(&sequence);
  return sequence.to_string();
}

// Reserving first means no push_back allocates after a pointer has been released, so none can be
// lost halfway.
std::vector<GeoPoly*> release_clipped_polys(std::vector<std::unique_ptr<GeoPoly>>& polys) {
  std::vector<GeoPoly*> released;
  released.reserve(polys.size());
  for (auto& poly : polys) released.push_back(poly.release());
  return released;
}

}  // namespace

std::vector<GeoPoly*> GeoPolyClipperImpl::get_polygons(const GeoPoly* polygon, const GeoMultipartPoly* boundary) const {
  ::logging::ILogger* logger = factory_->logger();
  logger->log_trace("GeoPolyClipperImpl get_polygons");
  std::vector<GeoPoly*> found;
  std::vector<std::unique_ptr<GeoPoly>> pieces;
  for (const GeoPoly* part : boundary->get_polys()) {
    found.clear();
    get_intersecting_polygons(polygon, part, found);
    for (GeoPoly* piece : found) pieces.emplace_back(piece);
  }
  const std::vector<GeoPoly*> interiors = polygon->get_interiors();
  std::vector<std::unique_ptr<GeoPoly>> result;
  for (auto& piece : pieces) {
    const geos::geom::Polygon& reference = engine_polygon(piece.get());
    std::unique_ptr<geos::geom::Geometry> working;
    for (const GeoPoly* interior : interiors) {
      const geos::geom::Polygon& hole = engine_polygon(interior);
      // A contained hole is left for attach_interiors; others are cut away. For a piece spanning 0
      // to 10 both ways, a hole at 4 to 6 both ways is contained, while one at x 8 to 12, y 4 to 6
      // leaves a notch from x 8 to 10.
      if (reference.contains(&hole)) continue;
      // The first cut starts from the piece, later ones from the previous result, so cuts add up.
      // The difference is finished before the assignment frees the geometry that base refers to.
      const geos::geom::Geometry& base = working == nullptr ? static_cast<const geos::geom::Geometry&>(reference) : *working;
      working = base.difference(&hole);
    }
    std::vector<GeoPoly*> clipped;
    // working is null only when the piece contains every hole or there are none; a hole that lies
    // wholly outside the piece also sets it, though it removes nothing.
    if (working == nullptr && reference.getNumInteriorRing() == 0) {
      // Polygonizing an unchanged piece without holes gives it back.
      clipped.push_back(piece.release());
      attach_interiors(polygon, clipped);
    } else {
      geos::operation::polygonize::Polygonizer polygonizer;
      polygonizer.add(working == nullptr ? static_cast<const geos::geom::Geometry*>(&reference) : working.get());
      clipped = get_clipped_polygons(polygon, polygonizer);
    }
    for (GeoPoly* one : clipped) result.emplace_back(one);
    // Frees a piece that was rebuilt; after the release above the pointer is already null.
    piece.reset();
  }
  logger->log_trace("GeoPolyClipperImpl exiting get_polygons");
  return release_clipped_polys(result);
}

void GeoPolyClipperImpl::get_intersecting_polygons(const GeoPoly* polygon, const GeoPoly* part,
                                                   std::vector<GeoPoly*>& pieces) const {
  ::logging::ILogger* logger = factory_->logger();
  logger->log_trace("GeoPolyClipperImpl get_intersecting_polygons");
  try {
    const std::vector<GeoPoly*> overlap = polygon->intersection(part);
    pieces.insert(pieces.end(), overlap.begin(), overlap.end());
  } catch (const GeoTopologyException& error) {
    logger->log_error("Exception %s, calculating intersection for poly: %s boundary: %s", error.what(),
                      clipper_poly_text(polygon).c_str(), clipper_poly_text(part).c_str());
    // Ends the whole clip: the remaining boundary parts are not tried.
    throw;
  }
  if (traces_shapes()) {
    logger->log_error("Calculated intersection for poly: %s boundary: %s", clipper_poly_text(polygon).c_str(),
                      clipper_poly_text(part).c_str());
  }
  logger->log_trace("GeoPolyClipperImpl exiting get_intersecting_polygons");
}

std::vector<GeoPoly*> GeoPolyClipperImpl::get_clipped_polygons(
    const GeoPoly* polygon, geos::operation::polygonize::Polygonizer& polygonizer) const {
  ::logging::ILogger* logger = factory_->logger();
  logger->log_trace("GeoPolyClipperImpl get_clipped_polygons");
  std::vector<GeoPoly*> clipped = wrap_polygons(factory_, polygonizer);
  attach_interiors(polygon, clipped);
  logger->log_trace("GeoPolyClipperImpl exiting get_clipped_polygons");
  return clipped;
}

void GeoPolyClipperImpl::attach_interiors(const GeoPoly* polygon, const std::vector<GeoPoly*>& clipped) const {
  ::logging::ILogger* logger = factory_->logger();
  const std::vector<GeoPoly*> interiors = polygon->get_interiors();
  // Lasts for one call, so within it a hole is attached to at most one polygon of clipped.
  std::vector<bool> placed(interiors.size(), false);
  for (GeoPoly* piece : clipped) {
    // The level is tested first because the text argument, which walks all coordinates, would
    // otherwise be built on every pass.
    if (traces_shapes()) logger->log_trace("Clipped exterior poly: %s", clipper_poly_text(piece).c_str());
    const geos::geom::Polygon& outline = engine_polygon(piece);
    for (std::size_t i = 0; i < interiors.size(); ++i) {
      if (placed[i]) continue;
      if (outline.contains(&engine_polygon(interiors[i]))) {
        placed[i] = true;
        piece->add_interior(interiors[i]->clone());
        if (traces_shapes()) logger->log_trace("Interior poly contained, poly: %s", clipper_poly_text(interiors[i]).c_str());
      } else if (traces_shapes()) {
        logger->log_trace("Interior poly not contained, poly: %s", clipper_poly_text(interiors[i]).c_str());
      }
    }
  }
}

}  // namespace geo::impl
