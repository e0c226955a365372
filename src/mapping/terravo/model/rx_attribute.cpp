#include "mapping/terravo/model/rx_attribute.h"

namespace terravo::model {

std::vector<RxAttributeValue*> RxAttribute::get_values() const {
  std::vector<RxAttributeValue*> values;
  values.reserve(values_.size());
  for (const auto& value : values_) values.push_back(value.get());
  return values;
}

void RxAttribute::add_value(RxAttributeValue* value) {
  value->set_attribute(this);
  values_.emplace_back(value);
}

}  // namespace terravo::model
