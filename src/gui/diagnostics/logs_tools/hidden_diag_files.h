// The file work of the hidden diagnostics page, run off the GTK thread: the
// export of the system data log to the display's folder on the USB drive,
// the import of system files from the drive's "SendToTrelix" folder, and
// the check before the detailed log starts.
#pragma once

#include <cstdint>
#include <string>

namespace Gui {

inline constexpr char kHiddenDiagDetailedLogPath[] = "./log/Orvane_DetailedSystemLog.txt";
// The largest detailed log that may grow further.
inline constexpr std::uintmax_t kDetailedLogMaxBytes = 20971520;
inline constexpr float kDetailedLogMaxStoragePercent = 95.0f;

// Copies the system log, the test logs, the configuration files, the debug
// log, the screenshots, the core file and the detailed log into
// "DisplayUnit_<serial>" on the drive, deleting the screenshots, the core
// file and the detailed log once copied. Returns the text for the popup.
std::string export_system_data_log(uint32_t serial_number);

// Where the import puts what it finds on the drive.
struct SystemFileFolders {
  std::string monitor_config;      // "monitor.conf"
  std::string network_interfaces;  // "interfaces"
  std::string simulation;          // "sim*.txt"
};

// Copies the plain files (links are not followed) of the drive's
// "SendToTrelix" folder that match each pattern into its folder, made when
// missing; a folder that is not below the working folder takes nothing.
// Failed copies are skipped. Returns the text for the popup.
std::string import_system_files(const SystemFileFolders& folders);

// What a press of the detailed log button does.
enum class DetailedLogPress { kStop, kNoStorage, kUnreadable, kStart, kTooLarge };

DetailedLogPress detailed_log_press(bool active, float storage_used_percent, const char* log_path);

}  // namespace Gui
