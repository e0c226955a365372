// Lookups of a display-name table in both directions.
#include "config/text/enum_names/enum_name_map.h"

#include <algorithm>

namespace veltrin::config {

TextSpec EnumNameMap::name(int32_t value) const {
  static constexpr TextSpec kUnknown{0, kUnknownName, nullptr};
  // The binary search relies on entries ascending by value.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), value,
                                   [](const EnumName& entry, int32_t v) { return entry.value < v; });
  // The search stops at the first value not below the one wanted: with entries 4 and 7, looking
  // for 5 lands on 7, so equality must be checked.
  if (it == entries_.end() || it->value != value) return kUnknown;
  return TextSpec{0, it->text, nullptr};
}

bool EnumNameMap::value_of(std::string_view text, int32_t* value) const {
  // Scanned in order because entries are not sorted by text.
  for (const EnumName& entry : entries_) {
    if (text == std::string_view(entry.text)) {
      *value = entry.value;
      return true;
    }
  }
  return false;
}

}  // namespace veltrin::config
