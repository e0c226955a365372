#include "util/row_list_text.h"

#include <cstddef>

int32_t row_list_text(GString* out, std::span<const int32_t> entries, int32_t value) {
  if (out == nullptr) return 0;
  g_string_truncate(out, 0);
  int32_t matches = 0;
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries[i] != value) continue;
    ++matches;
    const int number = static_cast<int>(i) + 1;
    const bool previous_matches = i > 0 && entries[i - 1] == value;
    const bool next_matches = i + 1 < count && entries[i + 1] == value;
    if (out->len == 0) {
      g_string_append_printf(out, "%d", number);
    } else if (next_matches) {
      // Starts a run, or lies inside one.
      if (!previous_matches) g_string_append_printf(out, ", %d", number);
    } else {
      // Ends a run, or stands alone.
      g_string_append_printf(out, previous_matches ? "-%d" : ", %d", number);
    }
  }
  return matches;
}

std::string row_list_string(std::span<const int32_t> entries, int32_t value) {
  GString* out = g_string_new(nullptr);
  row_list_text(out, entries, value);
  std::string text(out->str, out->len);
  g_string_free(out, TRUE);
  return text;
}
