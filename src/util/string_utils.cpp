// Text helpers over std::string; character classes fixed to the C locale.
#include "util/string_utils.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <regex>

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whole-text match; false, with match left empty, when the pattern does not compile.
bool whole_match(const std::string& text, const std::string& pattern, std::smatch* match) {
  try {
    const std::regex expression(pattern);
    return std::regex_match(text, *match, expression);
  } catch (const std::regex_error&) {
    return false;
  }
}

}  // namespace

namespace StringUtils {

bool equals(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool isOneOf(const std::string& text, const char* const* list) {
  if (list == nullptr) return false;
  for (; *list != nullptr; ++list) {
    if (text == *list) return true;
  }
  return false;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::size_t find(const std::string& text, const std::string& part) { return text.find(part); }

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool endsWith(const std::string& text, char last) { return !text.empty() && text.back() == last; }

bool matches(const std::string& text, const std::string& pattern) {
  std::smatch match;
  return whole_match(text, pattern, &match);
}

std::string regexGroup(const std::string& text, const std::string& pattern, int n) {
  std::smatch match;
  if (n < 0 || !whole_match(text, pattern, &match)) return std::string();
  if (static_cast<std::size_t>(n) >= match.size()) return std::string();
  return match[static_cast<std::size_t>(n)].str();
}

std::string toLower(const std::string& text) {
  std::string copy = text;
  return toLower(&copy);
}

std::string toUpper(const std::string& text) {
  std::string copy = text;
  return toUpper(&copy);
}

std::string& toLower(std::string* text) {
  for (char& c : *text) c = lower(c);
  return *text;
}

std::string& toUpper(std::string* text) {
  for (char& c : *text) c = upper(c);
  return *text;
}

std::string& trimLeft(std::string* text) {
  std::size_t start = 0;
  while (start < text->size() && is_space((*text)[start])) ++start;
  text->erase(0, start);
  return *text;
}

std::string& trimRight(std::string* text) {
  std::size_t end = text->size();
  while (end > 0 && is_space((*text)[end - 1])) --end;
  text->erase(end);
  return *text;
}

std::string& trim(std::string* text) {
  trimRight(text);
  return trimLeft(text);
}

std::string trim(const std::string& text) {
  std::string copy = text;
  return trim(&copy);
}

bool isBlank(const std::string& text) {
  for (const char c : text) {
    if (!is_space(c)) return false;
  }
  return true;
}

std::size_t utf8CutLength(std::string_view text, std::size_t limit) {
  const std::size_t end = std::min(limit, text.size());
  auto continuation = [&](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
  std::size_t lead = end;
  while (lead > 0 && end - lead < 4 && continuation(lead - 1)) --lead;
  if (lead == 0) return end;
  const auto byte = static_cast<unsigned char>(text[lead - 1]);
  const std::size_t needed = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 1;
  return end - (lead - 1) < needed ? lead - 1 : end;
}

std::size_t printablePrefix(std::string_view text) {
  constexpr gunichar kFirstPrintableAboveAscii = 0xA0;  // after the C1 controls
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) break;
      ++at;
      continue;
    }
    const gunichar c = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || c < kFirstPrintableAboveAscii) break;
    at += static_cast<std::size_t>(g_utf8_skip[byte]);
  }
  return at;
}

std::string replaceAll(const std::string& text, const std::string& part, const std::string& replacement) {
  if (part.empty()) return text;
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, from)) {
    result.append(text, from, at - from);
    result += replacement;
    from = at + part.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

std::string spacesToUnderscores(const std::string& text) { return replaceAll(text, " ", "_"); }

std::vector<std::string> split(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> elements;
  if (delimiter.empty()) {
    if (!text.empty()) elements.push_back(text);
    return elements;
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t at = text.find(delimiter, pos);
    if (at == std::string::npos) {
      elements.push_back(text.substr(pos));
      break;
    }
    elements.push_back(text.substr(pos, at - pos));
    pos = at + delimiter.size();
  }
  return elements;
}

std::string before(const std::string& text, const std::string& separator) {
  const std::size_t at = text.find(separator);
  return at == std::string::npos ? text : text.substr(0, at);
}

std::string after(const std::string& text, const std::string& separator) {
  const std::size_t at = text.find(separator);
  return at == std::string::npos ? text : text.substr(at + separator.size());
}

std::string choose(bool flag, const std::string& first, const std::string& second) { return flag ? first : second; }

std::string orDefault(const char* value, const char* fallback) {
  if (value != nullptr) return value;
  return fallback != nullptr ? fallback : "";
}

std::string newUuid() {
  unsigned char bytes[16];
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(g_random_int_range(0, 256));
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  char text[37];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string baseNameOf(const std::string& path) {
  const std::string name = fileNameOf(path);
  return name.substr(0, name.rfind('.'));
}

std::string replaceExtension(const std::string& path, const std::string& extension) {
  return directoryOf(path) + baseNameOf(path) + extension;
}

}  // namespace StringUtils
