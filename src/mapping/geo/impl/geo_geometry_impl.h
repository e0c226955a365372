// Any engine geometry behind the GeoGeometry interface.
#pragma once

#include <memory>

#include "mapping/geo/geo_geometry.h"
#include "mapping/geo/impl/geo_factory_impl.h"

namespace geo::impl {

// Owns one engine geometry and borrows the factory, which wrap passes on to the objects made from
// it. The engine geometry must not be null, since get_sequence and geometry() dereference it.
// Operations return new objects and leave this one unchanged, so a result can outlive it, though
// not the factory.
class GeoGeometryImpl : public GeoGeometry {
 public:
  GeoGeometryImpl(const GeoFactoryImpl* factory, std::unique_ptr<geos::geom::Geometry> geometry)
      : geometry_(std::move(geometry)), factory_(factory) {}
  GeoGeometryImpl(const GeoGeometryImpl&) = delete;
  GeoGeometryImpl& operator=(const GeoGeometryImpl&) = delete;

  GeoGeometry* get_union(const GeoGeometry* other) const override;
  GeoGeometry* get_boundary() const override;
  GeoGeometry* get_convex_hull() const override;
  bool intersects(const GeoGeometry* other) const override;
  GeoGeometry* sym_difference(const GeoGeometry* other) const override;
  void get_sequence(GeoSequence* sequence) const override { append_coordinates(*geometry_, sequence); }
  GeoGeometry* intersection(const GeoGeometry* other) const override;
  GeoGeometry* difference(const GeoGeometry* other) const override;
  GeoGeometry* clone() const override;

  // The reference is valid only while this object lives; the factory's create_poly reads the
  // ring's coordinates through it.
  const geos::geom::Geometry& geometry() const { return *geometry_; }

 private:
  GeoGeometry* wrap(std::unique_ptr<geos::geom::Geometry> geometry) const;

  std::unique_ptr<geos::geom::Geometry> geometry_;
  const GeoFactoryImpl* factory_;
};

}  // namespace geo::impl
