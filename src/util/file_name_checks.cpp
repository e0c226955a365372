#include "util/file_name_checks.h"

#include <algorithm>

bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name.size() > kMaxPlainFileNameLength) return false;
  if (name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
  });
}
