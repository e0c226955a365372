// A text and a number after it, as tests name their many clients, fields,
// rows and list items. Built by appending: g++ 12 at -O3 wrongly warns
// (-Wrestrict) where a literal goes in front of a string temporary.
#pragma once

#include <string>
#include <string_view>

inline std::string numbered(std::string_view text, long long number) {
  return std::string(text).append(std::to_string(number));
}
