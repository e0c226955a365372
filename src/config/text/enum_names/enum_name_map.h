// The display-name table of one configuration enumeration: one English text
// per value, ordered by value. The texts are the labels that screens show
// (translated when drawn) and, untranslated, the values that configuration
// texts store and are read back against.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "i18n/text_spec.h"

namespace veltrin::config {

// What name() gives for a value the table does not hold. It never reads
// back as a value.
inline constexpr const char* kUnknownName = "Unknown";

struct EnumName {
  int32_t value;
  const char* text;  // plain ASCII; may hold line breaks in screen tables
};

// A view of a constant list of names; entries ascend by value, each value
// once. Read-only, so any thread may use it without locking.
class EnumNameMap {
 public:
  constexpr explicit EnumNameMap(std::span<const EnumName> entries) : entries_(entries) {}

  // The value's text as a TextSpec (count 0, no plural); kUnknownName when
  // the table has no entry for the value.
  TextSpec name(int32_t value) const;

  // The value whose text equals text byte for byte (same length, case
  // counts, no trimming); the smallest such value when several do. False
  // leaves *value unchanged.
  bool value_of(std::string_view text, int32_t* value) const;

  template <typename Enum>
    requires std::is_enum_v<Enum>
  TextSpec name(Enum value) const {
    return name(static_cast<int32_t>(value));
  }

  template <typename Enum>
    requires std::is_enum_v<Enum>
  bool value_of(std::string_view text, Enum* value) const {
    int32_t number = 0;
    if (!value_of(text, &number)) return false;
    *value = static_cast<Enum>(number);
    return true;
  }

  std::span<const EnumName> entries() const { return entries_; }

 private:
  std::span<const EnumName> entries_;
};

// The free forms the text readers and writers call: map.name(value) and
// map.value_of(text, value).
inline TextSpec lookup_enum_text(const EnumNameMap& map, int32_t value) { return map.name(value); }
inline bool enum_from_name(const EnumNameMap& map, std::string_view text, int32_t* value) {
  return map.value_of(text, value);
}

}  // namespace veltrin::config
