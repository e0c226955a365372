// The plain file name test.
#include "util/file_name_check.h"

bool is_control_character(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool is_plain_file_name(std::string_view name, std::size_t max_length) {
  if (name.empty() || name.size() > max_length || name == ".") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (const char c : name) {
    if (c == '/' || c == '\\' || is_control_character(c)) return false;
  }
  return true;
}
