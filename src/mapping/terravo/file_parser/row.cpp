/*
 * Serves a row's values by name through a linear scan in cell order, so the first of two equal
 * names wins. The typed getters share one helper that falls back to the type's zero value.
 */
#include "mapping/terravo/file_parser/row.h"

#include "util/owned_pointers.h"

namespace file_parser {
namespace {

template <typename T>
T value_of(const Row& row, const std::string& name) {
  // The cast fails on a null from find as well as on a value of another type, so integer() on a
  // text cell gives 0 and converts nothing.
  const auto* value = dynamic_cast<const TypedColumnValue<T>*>(row.find(name));
  return value != nullptr ? value->get_value() : T{};
}

}  // namespace

std::vector<ColumnValue*> Row::get_values() const { return owned_pointers(values_); }

const ColumnValue* Row::find(const std::string& name) const {
  for (const auto& value : values_) {
    if (value->get_name() == name) return value.get();
  }
  return nullptr;
}

std::string Row::text(const std::string& name) const { return value_of<std::string>(*this, name); }
int32_t Row::integer(const std::string& name) const { return value_of<int32_t>(*this, name); }
float Row::real(const std::string& name) const { return value_of<float>(*this, name); }

}  // namespace file_parser
