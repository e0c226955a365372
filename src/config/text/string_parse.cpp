#include "config/text/string_parse.h"

namespace veltrin::config {
namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool is_printable(char c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

bool parse_string(std::string* target, std::string_view text, std::size_t max_size) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  std::size_t printable = 0;
  while (printable < text.size() && is_printable(text[printable])) ++printable;
  text = text.substr(0, printable < max_size ? printable : max_size);
  target->assign(text);
  return true;
}

}  // namespace veltrin::config
