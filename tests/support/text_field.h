#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Fills a fixed text field of a record: the text cut to fit, the rest zeros,
// so the field always ends in a terminator.
template <std::size_t N>
void copy_text_field(std::array<char, N>& field, std::string_view text) {
  static_assert(N > 0, "a text field holds at least its terminator");
  field.fill('\0');
  text.copy(field.data(), N - 1);
}
