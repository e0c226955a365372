#include "mapping/recording/field_summary_file.h"

#include <glib.h>

#include <cstring>

#include "config/field_map_folder.h"
#include "config_manager/system_info.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_file_names.h"
#include "platform/clock.h"

namespace {

constexpr float kSummaryMaxDriveUsePercent = 95.0f;

}  // namespace

std::string field_summary_file_path(const std::string& field_uuid, int number, bool sidedress, const char* mode) {
  if (mode != nullptr && std::strchr(mode, 'w') != nullptr) {
    const float use = ThreadComm::system_info().data_drive_used_percent;
    if (use > kSummaryMaxDriveUsePercent) {
      debug_printf(DLOG_TS "Insufficient drive space on %s for field summary data (%.0f%% used).\n",
                   get_current_time_us(), ".", static_cast<double>(use));
      return {};
    }
    const std::string folder = std::string(kFieldMapDataFolder) + "/" + field_uuid;
    if (!g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR)) {
      debug_printf(DLOG_TS "Data log directory %s not available for summary data.\n", get_current_time_us(),
                   folder.c_str());
      return {};
    }
  }
  return field_summary_file_name(kFieldMapDataFolder, field_uuid, number, sidedress);
}
