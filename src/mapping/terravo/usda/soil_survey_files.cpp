/*
 * Finds the soil polygon shapefile of an unpacked data set, and derives the name of the attribute
 * table beside it from the path text, without looking on disk for the table.
 */
#include "mapping/terravo/usda/soil_survey_files.h"

#include <sys/stat.h>

#include <vector>

#include "debuglog/debug_log.h"
#include "io/file_listing.h"
#include "platform/clock.h"

namespace terravo::usda {

std::string find_shape_file(const std::string& folder, ::logging::ILogger* logger) {
  const std::string spatial = folder + "/spatial";
  debug_printf(DLOG_TS "Looking for shape files in %s\n", get_current_time_us(), spatial.c_str());
  std::vector<std::string> found;
  list_files_matching(spatial, "soilmu_a_.*\\.shp", true, false, found);
  for (const std::string& path : found) {
    struct stat status {};
    // lstat reports on the directory entry itself, so a link to a regular file fails here too, and
    // the search goes on to the next match.
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
      logger->log_error("Skipping soil shape file %s: not a regular file", path.c_str());
      continue;
    }
    debug_printf(DLOG_TS "Returning shape file %s\n", get_current_time_us(), path.c_str());
    return path;
  }
  debug_printf(DLOG_TS "ERROR: No shape files found\n", get_current_time_us());
  return {};
}

std::string dbf_path_for(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // "/d/v1.2/soil.a.shp" gives "/d/v1.2/soil.dbf": cutting at the slash first keeps the folder's
  // dot out of the search.
  return folder + name.substr(0, name.find('.')) + ".dbf";
}

}  // namespace terravo::usda
