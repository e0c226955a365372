#include "util/thousands_text.h"

#include <cctype>
#include <cstddef>

std::string insert_thousands_separators(const std::string& number) {
  std::size_t start = 0;
  if (start < number.size() && (number[start] == '-' || number[start] == '+')) ++start;
  std::size_t end = start;
  while (end < number.size() && std::isdigit(static_cast<unsigned char>(number[end])) != 0) ++end;
  if (end == start) return number;
  std::string result = number.substr(0, start);
  const std::size_t digits = end - start;
  for (std::size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) result += ',';
    result += number[start + i];
  }
  result += number.substr(end);
  return result;
}
