/*
 * Copies into a zone the attribute values whose shape index equals the zone's own, found by a
 * linear scan.
 */
#include "mapping/terravo/model/shape/rx_shape_zone.h"

#include "mapping/terravo/model/shape/rx_shape_attribute.h"

namespace terravo::model::shape {

void RxShapeZone::apply_attribute(RxAttribute* attribute) {
  for (RxAttributeValue* value : attribute->get_values()) {
    // The unchecked cast holds only while the attribute's values are RxShapeAttributeValue
    // objects.
    if (static_cast<const RxShapeAttributeValue*>(value)->get_zone() != zone_) continue;
    const std::string name = value->get_attribute_name();
    // Updating in place keeps pointers from get_value valid; when two matches share a name, the
    // later one wins.
    if (RxZoneValue* existing = get_value(name)) {
      existing->set_value(value->get_value());
      existing->set_color(value->get_color());
    } else {
      add_value(new RxDefaultZoneValue(name, value->get_color(), value->get_value()));
    }
  }
}

bool RxShapeZone::has_value(const RxAttribute* attribute) const {
  for (const RxAttributeValue* value : attribute->get_values()) {
    if (static_cast<const RxShapeAttributeValue*>(value)->get_zone() == zone_) return true;
  }
  return false;
}

}  // namespace terravo::model::shape
