#include "config/text/values/string_parse.h"

#include <array>

#include "PlanterConfig.pb.h"
#include "config/text/values/number_parse.h"

namespace veltrin::config {
namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool is_printable(char c) { return c >= 0x20 && c <= 0x7E; }

bool is_letter_or_digit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

constexpr float kOffsetLimit = 250;

}  // namespace

std::string clean_value_text(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  std::size_t printable = 0;
  while (printable < text.size() && is_printable(text[printable])) ++printable;
  return std::string(text.substr(0, printable));
}

bool parse_string(std::string* target, std::string_view text, std::size_t max_size) {
  std::string cleaned = clean_value_text(text);
  if (cleaned.size() > max_size) cleaned.resize(max_size);
  *target = std::move(cleaned);
  return true;
}

void parse_offset(PlanterConfig_Offset* offset, std::string_view text) {
  if (offset == nullptr || text.empty()) return;
  std::array<float, 3> values{};
  std::size_t count = 0;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    bool ok = false;
    const float value = parse_float(piece, &ok);
    if (!ok || value < -kOffsetLimit || value > kOffsetLimit || count == values.size()) return;
    values[count++] = value;
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  if (count != values.size()) return;
  offset->set_x(values[0]);
  offset->set_y(values[1]);
  offset->set_z(values[2]);
}

void sanitize_identifier(std::string& text, char replacement) {
  for (char& c : text) {
    if (!is_letter_or_digit(c)) c = replacement;
  }
}

}  // namespace veltrin::config
