// Importing an unpacked delivery's prescription files.
#include "fieldmap/prescription_folder_import.h"

#include <filesystem>
#include <vector>

#include "config/fendrix_map_path.h"
#include "debuglog/debug_log.h"
#include "fieldmap/companion_archive_reader.h"
#include "fieldmap/field_map_requests.h"
#include "io/file_listing.h"
#include "io/file_utils.h"
#include "platform/clock.h"

namespace veltrin::fieldmap {
namespace {

// The letters are matched in either case, and the closing anchor keeps out names such as
// "field.shp.bak".
constexpr char kPrescriptionPartPattern[] =
    "\\.([sS][hH][pP]|[sS][hH][xX]|[dD][bB][fF]|[pP][rR][jJ]|[cC][pP][gG]|[xX][mM][lL])$";
constexpr char kTerravoPattern[] = "\\.[tT][eE][rR][rR][aA][vV][oO]$";

// Only the file name is kept, so "delivery/north/field.shp" lands directly in the import folder as
// "field.shp".
bool copy_into_import_folder(const std::string& source) {
  const std::string destination =
      std::string(FieldConfig::kImportMapFolder) + "/" + std::filesystem::path(source).filename().string();
  std::string error;
  if (request_field_map_file_copy(&error, source, destination) == 1) return true;
  debug_printf(DLOG_TS "Prescription import: cannot copy %s to %s: %s\n", get_current_time_us(), source.c_str(),
               destination.c_str(), error.c_str());
  return false;
}

}  // namespace

bool import_prescription_folder(const std::string& folder) {
  std::vector<std::string> parts;
  std::vector<std::string> packages;
  list_files_matching(folder, kPrescriptionPartPattern, true, true, parts);
  list_files_matching(folder, kTerravoPattern, true, true, packages);
  // An empty delivery is a failure, not a success with nothing to do.
  if (parts.empty() && packages.empty()) {
    debug_printf(DLOG_TS "Prescription import: no prescription files in %s\n", get_current_time_us(), folder.c_str());
    return false;
  }
  bool imported = true;
  // The folder is needed only for copied parts, so a delivery of packages alone skips this. If it
  // cannot be made, the packages are not tried either.
  if (!parts.empty() && !io::FileUtils::makeDirectories(FieldConfig::kImportMapFolder)) {
    debug_printf(DLOG_TS "Prescription import: cannot create %s\n", get_current_time_us(),
                 FieldConfig::kImportMapFolder);
    return false;
  }
  // The call stands left of && so that the remaining files are still tried after a failure, while
  // a single failure keeps the result false. The package loop does the same.
  for (const std::string& part : parts) imported = copy_into_import_folder(part) && imported;
  for (const std::string& package : packages) {
    imported = companion_archive_reader().import_terravo_package(package) && imported;
  }
  return imported;
}

}  // namespace veltrin::fieldmap
