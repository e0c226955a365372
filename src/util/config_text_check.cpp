#include "util/config_text_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool is_printable_ascii(char c) { return c >= 0x20 && c <= 0x7E; }

bool is_quoted(std::string_view text) { return text.size() >= 2 && text.front() == '"' && text.back() == '"'; }

template <typename T>
bool assign_when_accepted(T* destination, T value, bool accepted) {
  if (destination == nullptr || !accepted) return false;
  if (*destination != value) *destination = value;
  return true;
}

}  // namespace

bool is_checked_config_text(const char* text, std::size_t max_length) {
  if (text == nullptr) return false;
  const std::size_t length = std::strlen(text);
  if (length > max_length) return false;
  const std::string_view view(text, length);
  for (char c : view) {
    if (!is_printable_ascii(c)) return false;
  }
  return !is_quoted(view);
}

bool assign_checked_string(std::string* target, const char* candidate, std::size_t max_length) {
  if (target == nullptr || !is_checked_config_text(candidate, max_length)) return false;
  if (*target != candidate) *target = candidate;
  return true;
}

bool assign_checked_text(std::span<char> destination, const char* source, std::size_t max_length) {
  if (destination.size() < max_length + 1 || !is_checked_config_text(source, max_length)) return false;
  const std::size_t length = std::strlen(source);
  if (std::strncmp(destination.data(), source, destination.size()) == 0) return true;
  std::memcpy(destination.data(), source, length);
  destination[length] = '\0';
  return true;
}

std::string copy_printable_unquoted(std::string_view source, std::size_t n) {
  std::size_t length = 0;
  while (length < source.size() && length < n && is_printable_ascii(source[length])) ++length;
  std::string_view run = source.substr(0, length);
  if (is_quoted(run)) run = run.substr(1, run.size() - 2);
  return std::string(run);
}

std::string file_basename(const char* text) {
  if (text == nullptr) return {};
  const std::string_view view(text);
  const std::size_t slash = view.rfind('/');
  if (slash == std::string_view::npos || slash + 1 == view.size()) return std::string(view);
  return std::string(view.substr(slash + 1));
}

bool assign_checked_int(int32_t* destination, int32_t value, int32_t maximum) {
  return assign_when_accepted(destination, value, value <= maximum);
}

bool assign_checked_short(int16_t* destination, int16_t value, int32_t minimum, int32_t maximum) {
  return assign_when_accepted(destination, value, minimum <= value && value <= maximum);
}

bool assign_checked_byte(uint8_t* destination, uint8_t value, int32_t maximum) {
  return assign_when_accepted(destination, value, int32_t{value} <= maximum);
}

bool assign_checked_float(float* destination, float value, float maximum) {
  return assign_when_accepted(destination, value, !std::isnan(value) && value <= maximum);
}

bool assign_checked_double(double* destination, double value, double maximum) {
  return assign_when_accepted(destination, value, !std::isnan(value) && value <= maximum);
}

bool assign_int(int32_t* destination, int32_t value) { return assign_when_accepted(destination, value, true); }

void sanitize_number_text(std::string& text) {
  for (char& c : text) {
    if (std::strchr("1234567890,.-", c) == nullptr || c == '\0') c = ' ';
  }
  const std::size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
}
