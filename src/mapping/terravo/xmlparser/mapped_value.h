// The values handed from a mapped element to its parent: a child's text or
// an object a child's mapper built. Each value owns its object, and is
// taken out only as the type it holds, so a document of the wrong shape
// yields nothing rather than an object of another type.
#pragma once

#include <memory>
#include <string>

namespace xmlparser {

class Value {
 public:
  virtual ~Value() = default;
};

template <class T>
class ObjectValue : public Value {
 public:
  explicit ObjectValue(std::unique_ptr<T> held) : object(std::move(held)) {}
  std::unique_ptr<T> object;
};

using TextValue = ObjectValue<std::string>;

template <class T>
std::unique_ptr<Value> make_value(std::unique_ptr<T> object) {
  if (object == nullptr) return nullptr;
  return std::make_unique<ObjectValue<T>>(std::move(object));
}

// The object of value when it holds a T, else null; value keeps anything else.
template <class T>
std::unique_ptr<T> take(Value* value) {
  auto* typed = dynamic_cast<ObjectValue<T>*>(value);
  return typed == nullptr ? nullptr : std::move(typed->object);
}

}  // namespace xmlparser
