#include "mapping/recording/unfinished_data_files.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "debuglog/debug_log.h"
#include "fieldmap/field_map_file_names.h"
#include "io/file_listing.h"
#include "platform/clock.h"

namespace veltrin::subscriber {
namespace {

// The writer's data files, "field_map_<yyyy>_<mm>_<dd>_<nnn>.dat", and
// their header temporaries (kHeaderTemporarySuffix).
constexpr char kDataFilePattern[] = "^field_map_[0-9]{4}_[0-9]{2}_[0-9]{2}_[0-9]{3}\\.dat(\\.header)?$";
// A header is far smaller; a larger file is never taken for a leftover.
constexpr int64_t kMaxHeaderBytes = 1 << 20;

bool is_header_temporary(const std::string& path) { return path.ends_with(kHeaderTemporarySuffix); }

}  // namespace

void remove_unfinished_data_files(const std::string& data_folder) {
  std::vector<std::string> files;
  list_files_matching(data_folder, kDataFilePattern, true, true, files);
  for (const std::string& path : files) {
    if (!is_header_temporary(path) && !field_map_header_missing(path, kMaxHeaderBytes)) continue;
    if (std::remove(path.c_str()) == 0) {
      debug_printf(DLOG_TS "FieldMapWriter: removed %s, a data file without its header\n", get_current_time_us(),
                   path.c_str());
    }
  }
}

}  // namespace veltrin::subscriber
