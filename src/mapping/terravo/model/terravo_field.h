// A field of the soil-map feature: its prescription and extents.
#pragma once

#include "mapping/geo/geo_extents.h"
#include "mapping/terravo/model/rx.h"

namespace terravo::model {

class TerravoField {
 public:
  virtual ~TerravoField() = default;
  // Owned by the field.
  virtual Rx* get_rx() const = 0;
  // Owned by the field; may be null.
  virtual geo::GeoExtents* get_extents() const = 0;
};

}  // namespace terravo::model
