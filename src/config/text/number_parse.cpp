// Decimal scans over a text: skip to the number, read it, stop at the first
// character that cannot continue it.
#include "config/text/number_parse.h"

#include <charconv>
#include <limits>
#include <string>

namespace veltrin::config {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int64_t parse_int(std::string_view text, bool* ok) {
  *ok = false;
  std::size_t i = 0;
  while (i < text.size() && !is_digit(text[i])) ++i;
  if (i == text.size()) return 0;
  const bool negative = i > 0 && text[i - 1] == '-';
  uint64_t magnitude = 0;
  const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',' && i + 1 < text.size() && is_digit(text[i + 1])) continue;
    if (!is_digit(c)) break;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (magnitude > (limit - digit) / 10) return 0;
    magnitude = magnitude * 10 + digit;
  }
  *ok = true;
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

double parse_double(std::string_view text, bool* ok) {
  *ok = false;
  std::size_t i = 0;
  while (i < text.size() && !is_digit(text[i]) && !(text[i] == '.' && i + 1 < text.size() && is_digit(text[i + 1]))) {
    ++i;
  }
  if (i == text.size()) return 0;
  std::string number = (i > 0 && text[i - 1] == '-') ? "-" : "";
  bool fraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      number += c;
    } else if (c == '.' && !fraction) {
      fraction = true;
      number += c;
    } else if (c != ',') {
      break;
    }
  }
  double parsed = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
  if (error != std::errc() || end != number.data() + number.size()) return 0;
  *ok = true;
  return parsed;
}

uint8_t parse_yes(uint8_t* target, std::string_view text) {
  const uint8_t value = text == "Yes" ? 1 : 0;
  *target = value;
  return value;
}

const char* yes_no_text(uint8_t flag) { return flag != 0 ? "Yes" : "No"; }

}  // namespace veltrin::config
