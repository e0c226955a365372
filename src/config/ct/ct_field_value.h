// One field's change lifted out of a change-tracking tree, type-erased: a
// shared CTFieldValueBase holding a CTFieldValueImpl<T> of the field's value
// type (bool, int, unsigned, float, double, std::string, vectors of those,
// a (message, WhiteOutList) pair or a vector of pairs). An empty pointer
// means no change. Values are never changed after they are made.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace veltrin::config {

struct CTFieldValueBase {
  virtual ~CTFieldValueBase() = default;
};

template <class T>
struct CTFieldValueImpl final : CTFieldValueBase {
  explicit CTFieldValueImpl(const T& held) : value(held) {}
  const T value;
};

// A new value holding a copy: the value and the shared pointer's control
// block are two allocations.
template <class T>
std::shared_ptr<CTFieldValueBase> make_field_value(const T& value) {
  return std::shared_ptr<CTFieldValueBase>(new CTFieldValueImpl<T>(value));
}

// The value held when it is exactly of type T (int and unsigned differ),
// else null. Valid while a holder of the value lives.
template <class T>
const T* field_value_cast(const std::shared_ptr<CTFieldValueBase>& value) {
  const auto* held = dynamic_cast<const CTFieldValueImpl<T>*>(value.get());
  return held != nullptr ? &held->value : nullptr;
}

template <class T>
concept CTScalarValue = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, unsigned> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

// A copy of the held scalar, or T's zero when the pointer is empty or holds
// another type.
template <CTScalarValue T>
T field_value_or_default(const std::shared_ptr<CTFieldValueBase>& value) {
  const T* held = field_value_cast<T>(value);
  return held != nullptr ? *held : T{};
}

}  // namespace veltrin::config
