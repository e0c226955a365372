#include "config/field_script_path.h"

namespace FieldConfig {
namespace {

constexpr std::size_t kPrefixLength = 2;
constexpr std::size_t kMaxNameLength = 255;

// A name that stays inside the folder it is joined to.
bool is_contained_name(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string joined(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace

std::string resolve_field_script_path(std::string_view reference, const std::string& field_map_directory) {
  if (reference.size() <= kPrefixLength) return {};
  const std::string_view prefix = reference.substr(0, kPrefixLength);
  const std::string_view name = reference.substr(kPrefixLength);
  if (name.size() > kMaxNameLength || !is_contained_name(name)) return {};
  if (prefix == "M/") return joined(kImportMapFolder, name);
  if (field_map_directory.empty()) return {};
  if (prefix == "S/") return joined(joined(field_map_directory, kFendrixMapFolder), name);
  return joined(field_map_directory, name);
}

}  // namespace FieldConfig
