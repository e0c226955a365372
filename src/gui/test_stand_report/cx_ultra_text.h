// The texts of the test stand's fixed-length fields as the screens and
// report pages show them.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "util/string_utils.h"

namespace Gui {

// The text up to its zero byte or the array's end, ending on a UTF-8
// character boundary (a sequence cut short at the end is left out).
template <std::size_t Size>
std::string cx_fixed_text(const std::array<char, Size>& field) {
  const std::string_view text(field.data(), strnlen(field.data(), Size));
  return std::string(text.substr(0, StringUtils::utf8CutLength(text, text.size())));
}

}  // namespace Gui
