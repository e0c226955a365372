#include "config/field_data/fendrix_map_path.h"

#include <algorithm>
#include <optional>

#include "i18n/language.h"
#include "io/file_listing.h"

namespace FieldConfig {
namespace {

constexpr std::size_t kPrefixLength = 2;
constexpr std::size_t kMaxNameLength = 255;

// A name that stays inside the folder it is joined to.
bool is_contained_name(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string with_forward_slashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// The text of name up to and with its last extension (given lower-case,
// found in any case), or before it; none when name does not hold it.
std::optional<std::string> fendrix_name_part(const std::string& name, std::string_view extension, bool keep_extension) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  const std::size_t found = lower.rfind(extension);
  if (found == std::string::npos) return std::nullopt;
  return name.substr(0, keep_extension ? found + extension.size() : found);
}

void list_folder_maps(const std::string& folder, const char* prefix, std::vector<std::string>& references) {
  std::vector<std::string> names;
  list_files_matching(folder, "(?i)\\.(xml|shp)", false, false, names);
  for (const std::string& name : names) {
    if (const auto vtlml = fendrix_name_part(name, ".xml", true)) references.push_back(prefix + *vtlml);
    if (const auto shapes = fendrix_name_part(name, ".shp", false)) references.push_back(prefix + *shapes);
  }
}

}  // namespace

std::string resolve_fendrix_map_path(std::string_view reference, const std::string& field_map_directory) {
  if (reference.size() < kPrefixLength) return std::string(reference);
  const std::string_view prefix = reference.substr(0, kPrefixLength);
  const std::string name = with_forward_slashes(std::string(reference.substr(kPrefixLength)));
  if (name.size() > kMaxNameLength || !is_contained_name(name)) return {};
  if (prefix == "M/") return path_join(kImportMapFolder, name);
  if (field_map_directory.empty()) return {};
  if (prefix == "S/") return with_forward_slashes(path_join(path_join(field_map_directory, kFendrixMapFolder), name));
  return with_forward_slashes(path_join(field_map_directory, name));
}

std::vector<std::string> list_fendrix_maps(const std::string& field_map_directory) {
  std::vector<std::string> references{translate("None")};
  list_folder_maps(field_map_directory, "F/", references);
  list_folder_maps(kImportMapFolder, "M/", references);
  return references;
}

}  // namespace FieldConfig
