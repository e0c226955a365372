/*
 * Builds the text of a VTLML file line by line, with helpers for numbers and escaping.
 */
#include "mapping/terravo/persistence/vtlml/vtlml_text.h"

#include <charconv>

namespace terravo::persistence::vtlml {

std::string fixed_text(double value, int digits) {
  // The largest double has 309 digits before the point; with sign, point and 14 decimals that is
  // 325 characters.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

std::string color_text(uint32_t color) {
  char buffer[16];
  // 0xff8000 gives "ff8000" and 0 gives "0".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, color, 16);
  return std::string(buffer, result.ptr);
}

// Quotes are left alone, so the result suits element content but not attribute values.
std::string escaped_text(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

void VtlmlLines::line(int level, const std::string& content) {
  text_.append(static_cast<std::size_t>(level) * 4, ' ');
  text_ += content;
  text_ += '\n';
}

}  // namespace terravo::persistence::vtlml
