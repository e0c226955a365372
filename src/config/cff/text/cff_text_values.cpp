// Value rules of the client/farm/field text sections.
#include "config/cff/text/cff_text_values.h"

#include <algorithm>
#include <string_view>

#include "util/string_utils.h"

namespace FieldConfig {
namespace {

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F; }
bool is_high(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool needs_escape(char c) { return is_control(c) || is_high(c) || c == '"' || c == '\\'; }
// Attribute items also escape the separators of the motor grid.
bool needs_item_escape(char c) { return needs_escape(c) || c == '~' || c == '`'; }
bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string clean_text(const std::string& text, std::size_t max_size) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && is_blank(text[begin])) ++begin;
  while (end > begin && is_blank(text[end - 1])) --end;
  if (end - begin > 1 && text[begin] == '"' && text[end - 1] == '"') {
    ++begin;
    --end;
  }
  const std::string_view inner(text.data() + begin, end - begin);
  std::size_t length = StringUtils::printablePrefix(inner);
  if (length > max_size) {
    // Never half a character.
    length = max_size;
    while (length > 0 && is_utf8_continuation(inner[length])) --length;
  }
  return std::string(inner.substr(0, length));
}

std::string escape_text(const std::string& text) {
  static const char kLetters[] = "btnvfr";
  if (std::none_of(text.begin(), text.end(), needs_escape)) return text;
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= '\b' && byte <= '\r') {
      out += '\\';
      out += kLetters[byte - '\b'];
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 32 || byte >= 127) {
      out += '\\';
      out += static_cast<char>('0' + ((byte >> 6) & 7));
      out += static_cast<char>('0' + ((byte >> 3) & 7));
      out += static_cast<char>('0' + (byte & 7));
    } else {
      out += c;
    }
  }
  return out;
}

std::string unescape_text(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    switch (c) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'v': out += '\v'; break;
      default:
        if (c >= '0' && c <= '7') {
          unsigned byte = 0;
          std::size_t digits = 0;
          while (digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') {
            byte = byte * 8 + static_cast<unsigned>(text[i++] - '0');
            ++digits;
          }
          --i;
          out += static_cast<char>(byte & 0xFF);
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string escape_item(const std::string& text) {
  if (std::none_of(text.begin(), text.end(), needs_item_escape)) return text;
  std::string out;
  for (const char c : escape_text(text)) {
    if (c == '~') {
      out += "\\176";
    } else if (c == '`') {
      out += "\\140";
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::string> split_keep_empty(const std::string& text, char sep, std::size_t max_parts) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  while (parts.size() < max_parts) {
    const std::size_t end = text.find(sep, begin);
    parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return parts;
}

std::string cell_text(const std::string& text) {
  std::string out(text);
  std::erase_if(out, is_control);
  const bool enclosed = out.size() > 1 && out.front() == '"' && out.back() == '"';
  if (!out.empty() && (out.front() == ' ' || out.back() == ' ' || enclosed)) return '"' + out + '"';
  return out;
}

}  // namespace FieldConfig
