// The factory over the geometry engine: it owns the engine's factory, which
// builds every geometry of the objects it makes.
#pragma once

#include "mapping/geo/geo_factory.h"
#include "mapping/geo/impl/geos_engine.h"

namespace geo::impl {

class GeoFactoryImpl : public GeoFactory {
 public:
  explicit GeoFactoryImpl(::logging::ILogger* logger);
  GeoFactoryImpl(const GeoFactoryImpl&) = delete;
  GeoFactoryImpl& operator=(const GeoFactoryImpl&) = delete;

  GeoPoly* create_poly(const GeoGeometry* geometry) const override;
  GeoPoly* create_poly(const GeoSequence* sequence, GeoExtents* extents) const override;
  GeoPoly* create_poly(const GeoSequence* sequence) const override;
  GeoSequence* create_sequence() const override { return new GeoSequence(); }
  GeoPolyClipper* create_clipper() const override;
  GeoExtents* create_extents(GeoPoint* min, GeoPoint* max) const override { return new GeoExtentsImpl(min, max); }
  GeoMultipartPoly* create_multipart_poly() const override;

  const geos::geom::GeometryFactory& engine() const { return *engine_; }
  ::logging::ILogger* logger() const { return logger_; }
  // A shell-only polygon over the points; the engine's refusal, or a ring
  // of 1 to 3 points, throws geos::util::GEOSException.
  std::unique_ptr<geos::geom::Polygon> build_polygon(const GeoSequence& sequence) const;

 private:
  geos::geom::GeometryFactory::Ptr engine_;
  ::logging::ILogger* logger_;
};

}  // namespace geo::impl
