#include "mapping/terravo/model/rx_zone.h"

namespace terravo::model {

void RxZone::add_value(RxZoneValue* value) { values_[value->get_name()].reset(value); }

RxZoneValue* RxZone::get_value(const std::string& name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? nullptr : found->second.get();
}

std::vector<RxZoneValue*> RxZone::get_values() const {
  std::vector<RxZoneValue*> values;
  values.reserve(values_.size());
  for (const auto& entry : values_) values.push_back(entry.second.get());
  return values;
}

std::map<std::string, RxZoneValue*> RxZone::get_value_map() const {
  std::map<std::string, RxZoneValue*> values;
  for (const auto& entry : values_) values.emplace(entry.first, entry.second.get());
  return values;
}

double RxZone::get_area() const {
  double area = 0.0;
  for (geo::GeoPoly* poly : geometry_->get_polys()) area += poly->get_area();
  return area;
}

}  // namespace terravo::model
