/*
 * Hands out plain pointers to values the attribute keeps owning, and links each value back to it
 * when added.
 */
#include "mapping/terravo/model/rx_attribute.h"

#include "util/owned_pointers.h"

namespace terravo::model {

std::vector<RxAttributeValue*> RxAttribute::get_values() const { return owned_pointers(values_); }

void RxAttribute::add_value(RxAttributeValue* value) {
  value->set_attribute(this);
  values_.emplace_back(value);
}

}  // namespace terravo::model
