// Listing a field's prescription and season files for the companion.
#include "companion/field_files.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "accessorysync.pb.h"
#include "ClientFarmFieldConfig.pb.h"
#include "config/field_data/field_map_folder.h"
#include "config/field_data/fendrix_map_path.h"
#include "io/file.h"

namespace veltrin::companion {
namespace {

constexpr std::string_view kSkippedNames[] = {"swath-export.xml", "swath-export-lnl.xml"};
constexpr std::string_view kSkippedEndings[] = {"tm", "vec"};

// The regular files of the folder, in name order.
std::vector<veltrin::io::File> regular_files(const std::string& folder) {
  std::vector<veltrin::io::File> files;
  veltrin::io::File(folder).walk(
      [&files](veltrin::io::File&& entry) {
        files.push_back(std::move(entry));
        return true;
      },
      veltrin::io::File::filter_file());
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
  return files;
}

void add_file(const veltrin::io::File& file, int64_t modified_us, accessorysync::protobuf::ASFieldFile* answer) {
  accessorysync::protobuf::ASFile* entry = answer->add_file();
  entry->set_source_path(file.path());
  entry->set_source_modified_date_usec(modified_us);
}

bool skipped_name(std::string_view name) {
  return std::any_of(std::begin(kSkippedNames), std::end(kSkippedNames),
                     [name](std::string_view skipped) { return name == skipped; }) ||
         std::any_of(std::begin(kSkippedEndings), std::end(kSkippedEndings),
                     [name](std::string_view ending) { return name.ends_with(ending); });
}

}  // namespace

FieldPaths field_paths(const veltrin::protobuf::FieldConfig& field) {
  FieldPaths paths;
  if (!FieldConfig::field_map_directory(field, &paths.folder, nullptr)) paths.folder.clear();
  if (!field.prescription_name().empty()) {
    paths.prescription = FieldConfig::resolve_fendrix_map_path(field.prescription_name(), paths.folder);
  }
  return paths;
}

void add_prescription_files(const std::string& prescription, accessorysync::protobuf::ASFieldFile* answer) {
  const std::size_t slash = prescription.rfind('/');
  if (prescription.empty() || slash == std::string::npos) return;
  const std::string file_name = prescription.substr(slash + 1);
  const std::string stem = file_name.substr(0, file_name.rfind('.'));
  if (stem.empty()) return;
  for (const veltrin::io::File& file : regular_files(prescription.substr(0, slash))) {
    const std::string name = file.name();
    if (name == stem || name.starts_with(stem + ".")) add_file(file, file.modificationTimeUs(), answer);
  }
}

void add_season_files(const std::string& folder, const std::string& prescription, int64_t season_start_us,
                      int64_t season_end_us, accessorysync::protobuf::ASFieldFile* answer) {
  if (folder.empty()) return;
  for (const veltrin::io::File& file : regular_files(folder)) {
    if (file.path() == prescription || skipped_name(file.name()) || file.size() == 0) continue;
    const int64_t modified_us = file.modificationTimeUs();
    if (modified_us > season_start_us && modified_us <= season_end_us) add_file(file, modified_us, answer);
  }
}

}  // namespace veltrin::companion
