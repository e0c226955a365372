/*
 * Keeps a zone's values in a map under each value's own name and hands out raw pointers that the
 * zone still owns.
 */
#include "mapping/terravo/model/rx_zone.h"

#include "util/owned_pointers.h"

namespace terravo::model {

// Pointers to a replaced value of this name dangle afterwards.
void RxZone::add_value(RxZoneValue* value) { values_[value->get_name()].reset(value); }

RxZoneValue* RxZone::get_value(const std::string& name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? nullptr : found->second.get();
}

std::vector<RxZoneValue*> RxZone::get_values() const { return owned_pointers(values_); }

std::map<std::string, RxZoneValue*> RxZone::get_value_map() const { return owned_pointer_map(values_); }

double RxZone::get_area() const {
  double area = 0.0;
  // Needs a non-null geometry; one without polygons gives 0.
  for (geo::GeoPoly* poly : geometry_->get_polys()) area += poly->get_area();
  return area;
}

}  // namespace terravo::model
