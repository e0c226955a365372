// A polygon over the geometry engine's polygon, with its holes, extents,
// boundary and area kept once computed.
#pragma once

#include <memory>
#include <vector>

#include "mapping/geo/geo_poly.h"
#include "mapping/geo/impl/geo_factory_impl.h"

namespace geo::impl {

class GeoPolyImpl : public GeoPoly {
 public:
  GeoPolyImpl(const GeoFactoryImpl* factory, std::unique_ptr<geos::geom::Polygon> polygon);
  GeoPolyImpl(const GeoPolyImpl&) = delete;
  GeoPolyImpl& operator=(const GeoPolyImpl&) = delete;

  bool intersects(const GeoPoly* other) const override;
  void get_sequence(GeoSequence* sequence) const override;
  std::vector<GeoPoly*> intersection(const GeoPoly* other) const override;
  void add_interior(GeoPoly* interior) override { interiors_.emplace_back(interior); }
  std::vector<GeoPoly*> get_interiors() const override;
  GeoExtents* get_extents() override;
  bool is_valid() const override;
  GeoPoly* get_convex_hull() const override;
  GeoGeometry* get_boundary() override;
  void set_extents(GeoExtents* extents) override { extents_.reset(extents); }
  double get_area() override;
  void calculate_area() override;
  GeoPoly* clone() const override;

  const geos::geom::Polygon& polygon() const { return *polygon_; }

 private:
  bool traces_shapes() const { return factory_->logger()->level() >= ::logging::kLogTrace; }

  std::unique_ptr<geos::geom::Polygon> polygon_;
  const GeoFactoryImpl* factory_;
  std::vector<std::unique_ptr<GeoPoly>> interiors_;
  std::unique_ptr<GeoExtents> extents_;
  std::unique_ptr<GeoGeometry> boundary_;
  double area_ = -1.0;
};

// The engine's polygon of a layer polygon (every one comes from GeoPolyImpl).
inline const geos::geom::Polygon& engine_polygon(const GeoPoly* poly) {
  return static_cast<const GeoPolyImpl*>(poly)->polygon();
}

// The polygon geometry holds when it is one polygon without holes, which
// the polygonizer would give back unchanged; else null, geometry kept.
std::unique_ptr<geos::geom::Polygon> take_simple_polygon(std::unique_ptr<geos::geom::Geometry>& geometry);

// Wraps each polygon the polygonizer formed, in its order.
std::vector<GeoPoly*> wrap_polygons(const GeoFactoryImpl* factory, geos::operation::polygonize::Polygonizer& polygonizer);

}  // namespace geo::impl
