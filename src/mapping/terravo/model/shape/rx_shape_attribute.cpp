/*
 * Makes a shape value's productivity index on demand and reads the attribute's name through a link
 * that may be null.
 */
#include "mapping/terravo/model/shape/rx_shape_attribute.h"

namespace terravo::model::shape {

const RxProdIndex* RxShapeAttributeValue::get_prod_index() const {
  // Once made, the index is reused and keeps the mode of the attribute linked then.
  if (prod_index_ == nullptr && attribute() != nullptr) {
    prod_index_ = std::make_unique<RxProdIndex>(0.0F, attribute()->get_productivity_mode());
  }
  return prod_index_.get();
}

std::string RxShapeAttributeValue::get_attribute_name() const {
  return attribute() != nullptr ? attribute()->get_name() : std::string();
}

}  // namespace terravo::model::shape
