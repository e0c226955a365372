#include "util/row_list_text.h"

#include <algorithm>
#include <cstddef>

namespace {

template <typename T>
int32_t write_row_list(GString* out, std::span<const T> entries, T value) {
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

std::string take_text(GString* out) {
  std::string text(out->str, out->len);
  g_string_free(out, TRUE);
  return text;
}

}  // namespace

int32_t row_list_text(GString* out, std::span<const int32_t> entries, int32_t value) {
  return out == nullptr ? 0 : write_row_list(out, entries, value);
}

std::string row_list_string(std::span<const int32_t> entries, int32_t value) {
  GString* out = g_string_new(nullptr);
  row_list_text(out, entries, value);
  return take_text(out);
}

int32_t format_row_ranges(std::span<const bool> marks, bool match, GString* out, int32_t count) {
  if (out == nullptr) return 0;
  const std::size_t considered = count <= 0 ? 0 : std::min(marks.size(), static_cast<std::size_t>(count));
  return write_row_list(out, marks.first(considered), match);
}

std::string row_ranges_string(std::span<const bool> marks, int32_t count) {
  GString* out = g_string_new(nullptr);
  format_row_ranges(marks, true, out, count);
  return take_text(out);
}
