/*
 * The default create_object of both mapper kinds moves the values gathered in the container into a
 * new object, so the container can be used for this once.
 */
#include "mapping/terravo/xmlparser/mapper.h"

namespace xmlparser {

std::unique_ptr<Value> KeyedMapper::create_object(TagValueContainer& container) {
  return make_value(std::make_unique<KeyedValues>(std::move(keyed(container))));
}

std::unique_ptr<Value> CollectionMapper::create_object(TagValueContainer& container) {
  return make_value(std::make_unique<CollectedValues>(std::move(collected(container))));
}

}  // namespace xmlparser
