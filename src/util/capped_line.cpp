// Capped line reading.
#include "util/capped_line.h"

std::optional<std::string> read_capped_line(std::streambuf& buffer, std::size_t max_length) {
  std::string line;
  bool any = false;
  for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
    any = true;
    if (c == '\n') break;
    if (line.size() < max_length) line.push_back(static_cast<char>(c));
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}
