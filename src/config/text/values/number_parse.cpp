// Decimal scans over a text: skip to the number, read it, stop at the first
// character that cannot continue it.
#include "config/text/values/number_parse.h"

#include <charconv>
#include <limits>
#include <string>

namespace veltrin::config {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

uint64_t scan_integer(std::string_view text, bool* ok, bool* negative) {
  *ok = false;
  *negative = false;
  bool started = false;
  uint64_t magnitude = 0;
  for (const char c : text) {
    if (c == '-' && !started) {
      *negative = true;
      started = true;
    } else if (is_digit(c)) {
      const auto digit = static_cast<uint64_t>(c - '0');
      if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
        *ok = false;
        return 0;
      }
      magnitude = magnitude * 10 + digit;
      *ok = true;
      started = true;
    } else if (c != ',' && started) {
      break;
    }
  }
  return *ok ? magnitude : 0;
}

int64_t parse_int(std::string_view text, bool* ok) {
  bool negative = false;
  const uint64_t magnitude = scan_integer(text, ok, &negative);
  const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (!*ok || magnitude > limit) {
    *ok = false;
    return 0;
  }
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

int32_t parse_int32(std::string_view text, bool* ok) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(parse_int(text, ok))));
}

uint64_t parse_uint64(std::string_view text, bool* ok) {
  bool negative = false;
  const uint64_t magnitude = scan_integer(text, ok, &negative);
  if (negative) *ok = false;
  return *ok ? magnitude : 0;
}

uint32_t parse_uint32(std::string_view text, bool* ok) { return static_cast<uint32_t>(parse_uint64(text, ok)); }

double parse_double(std::string_view text, bool* ok) {
  *ok = false;
  bool started = false;
  bool fraction = false;
  bool negative = false;
  std::string digits;
  for (const char c : text) {
    if (c == '-' && !started) {
      negative = started = true;
    } else if (c == '.' && !fraction) {
      fraction = started = true;
      digits += c;
    } else if (is_digit(c)) {
      digits += c;
      *ok = started = true;
    } else if (c != ',' && started) {
      break;
    }
  }
  if (!*ok) return 0;
  double parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    *ok = false;
    return 0;
  }
  return negative ? -parsed : parsed;
}

float parse_float(std::string_view text, bool* ok) { return static_cast<float>(parse_double(text, ok)); }

uint8_t parse_yes(uint8_t* target, std::string_view text) {
  const uint8_t value = text == "Yes" ? 1 : 0;
  *target = value;
  return value;
}

const char* print_yes_no(uint8_t flag) { return flag != 0 ? "Yes" : "No"; }

}  // namespace veltrin::config
