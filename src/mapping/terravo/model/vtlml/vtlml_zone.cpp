/*
 * Gives a zone its rate and colour from a soil-type attribute, looked up by map unit key and pivot
 * side; without a match the zone keeps what it had.
 */
#include "mapping/terravo/model/vtlml/vtlml_zone.h"

#include "mapping/terravo/model/vtlml/soil_type_rx_attribute.h"

namespace terravo::model::vtlml {

void VTLMLZone::apply_attribute(RxAttribute* attribute) {
  if (map_unit_ == nullptr) return;
  const auto* soil_attribute = static_cast<const SoilTypeRxAttribute*>(attribute);
  const SoilTypeRxAttributeValue* value = soil_attribute->find_value(map_unit_->get_key(), inside_pivot_);
  if (value == nullptr) return;
  // Inside the pivot, a value without a pivot rate falls back to its stored rate.
  const double rate = inside_pivot_ && value->has_pivot_value() ? value->get_pivot_value() : value->stored_value();
  if (RxZoneValue* existing = get_value(attribute->get_name())) {
    existing->set_color(value->get_color());
    existing->set_value(rate);
    return;
  }
  add_value(new VTLMLRxZoneValue(new RxDefaultZoneValue(attribute->get_name(), value->get_color(), rate)));
}

}  // namespace terravo::model::vtlml
