// The zone of one shape of a prescription shapefile; it takes the values
// of an attribute that carry its shape's index.
#pragma once

#include <cstdint>

#include "mapping/terravo/model/rx_zone.h"

namespace terravo::model::shape {

class RxShapeZone : public RxZone {
 public:
  // Takes ownership of geometry; zone is the shape's index among those read.
  RxShapeZone(geo::GeoMultipartPoly* geometry, int32_t zone) : RxZone(geometry), zone_(zone) {}

  // attribute holds RxShapeAttributeValue objects.
  void apply_attribute(RxAttribute* attribute) override;
  bool has_value(const RxAttribute* attribute) const override;
  int32_t get_zone() const { return zone_; }

 private:
  int32_t zone_;
};

}  // namespace terravo::model::shape
