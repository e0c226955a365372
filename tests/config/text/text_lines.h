// Feeding a written text to a line reader, line by line, as the loader does.
#pragma once

#include <string>
#include <string_view>

namespace config_text_test {

// Calls read with every line of text after the first `skip` lines, without
// the line end.
template <typename Read>
void for_each_line(std::string_view text, int skip, Read read) {
  std::size_t begin = 0;
  for (int line = 0; begin < text.size(); ++line) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    if (line >= skip) read(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

}  // namespace config_text_test
