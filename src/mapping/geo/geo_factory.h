// The maker of every geometry object; what it returns belongs to the caller,
// and the factory must outlive everything it made.
#pragma once

#include "mapping/geo/geo_multipart_poly.h"
#include "mapping/terravo/logging/logger.h"

namespace geo {

class GeoFactory {
 public:
  virtual ~GeoFactory() = default;
  // A polygon without holes over the coordinates of geometry.
  virtual GeoPoly* create_poly(const GeoGeometry* geometry) const = 0;
  // A polygon over a closed ring of 0 or at least 4 points that keeps
  // extents; throws std::exception when the ring is refused.
  virtual GeoPoly* create_poly(const GeoSequence* sequence, GeoExtents* extents) const = 0;
  // The same without extents; throws GeoTopologyException.
  virtual GeoPoly* create_poly(const GeoSequence* sequence) const = 0;
  virtual GeoSequence* create_sequence() const = 0;
  virtual GeoPolyClipper* create_clipper() const = 0;
  // Takes ownership of both corners.
  virtual GeoExtents* create_extents(GeoPoint* min, GeoPoint* max) const = 0;
  virtual GeoMultipartPoly* create_multipart_poly() const = 0;
};

// Makes one factory over a new geometry engine factory; whoever takes it
// from get_factory destroys it.
class GeoFactoryProvider {
 public:
  explicit GeoFactoryProvider(::logging::ILogger* logger);
  GeoFactoryProvider(const GeoFactoryProvider&) = delete;
  GeoFactoryProvider& operator=(const GeoFactoryProvider&) = delete;
  virtual ~GeoFactoryProvider() = default;

  GeoFactory* get_factory() const { return factory_; }

 private:
  GeoFactory* factory_;
};

}  // namespace geo
