/*
 * Gathers logs, configuration files, screenshots and a core file onto a mounted USB drive, and
 * brings matching system files back from it. The export runs as one straight sequence between
 * mount and unmount: a flag collects the failures that count, and one string carries the popup
 * text, replaced by a success text only while that flag still holds. The import builds each
 * pattern's list of names before it copies any of them. A separate check decides from the log's
 * state, the storage in use and the file's size what a button press does.
 */
#include "gui/diagnostics/logs_tools/hidden_diag_files.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "dataproc/commands/gyro_accel_csv.h"
#include "dataproc/health_checks/lintrel/lintrel_test_log.h"
#include "debuglog/debug_log.h"
#include "fieldmap/file_copy.h"
#include "fieldmap/usb_drive.h"
#include "fieldmap/usb_export.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "io/file_listing.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "syslog/system_event_log.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {
namespace {

constexpr int kHiddenDiagFolderMode = 0755;
constexpr char kHiddenDiagScreenshots[] = "./screenshots";
constexpr char kHiddenDiagCorePath[] = "./core.lzma";

// Follows links and accepts any kind of entry, folders included. Any stat failure counts as
// absent, not just a missing file.
bool hidden_diag_file_exists(const char* path) {
  struct stat info {};
  return stat(path, &info) == 0;
}

// The copies whose outcome counts: each failure clears *all_ok and leaves
// its text in *result.
void export_configuration_files(uint32_t serial, bool* all_ok, std::string* result) {
  struct Copy {
    const char* source;
    const char* name;
    bool only_when_present;
  };
  constexpr Copy kCopies[] = {{"./config/config.txt", "Orvane_Config.txt", false},
                              {"./config/planter_config.dat", "Orvane_PlanterConfig.dat", true},
                              {"./config/cff_config.dat", "Orvane_CFFConfig.dat", true}};
  // The first entry is tried without a presence check, so its outcome always counts. The two .dat
  // files are skipped when absent and then leave *all_ok alone.
  for (const Copy& copy : kCopies) {
    if (copy.only_when_present && !hidden_diag_file_exists(copy.source)) continue;
    if (export_to_usb(copy.source, copy.name, 0, serial, result) != 1) *all_ok = false;
  }
}

// Each screenshot copied under its name and then deleted; one that fails
// stays.
void export_screenshots(uint32_t serial, bool* all_ok, std::string* result) {
  std::vector<std::string> shots;
  list_files_matching(kHiddenDiagScreenshots, ".*", true, false, shots);
  for (const std::string& shot : shots) {
    if (export_to_usb(shot, path_basename(shot), 0, serial, result) == 1) {
      // The source goes only after its own copy returned 1, so a failed shot is still there for
      // the next export.
      g_remove(shot.c_str());
    } else {
      *all_ok = false;
    }
  }
}

// The drive folder's plain files whose names match pattern, links left out.
std::vector<std::string> matching_drive_files(const std::string& folder, const char* pattern) {
  std::vector<std::string> names;
  veltrin::io::DirectoryReader reader(folder.c_str());
  if (!reader.isOpen()) return names;
  while (const char* name = reader.next()) {
    struct stat info {};
    const std::string path = folder + "/" + name;
    // The pattern is a glob over the whole name: "sim*.txt" takes "sim.txt" and "sim1.txt" but not
    // "mysim.txt". lstat describes a link itself rather than its target, which is why S_ISREG
    // turns links away.
    if (!g_pattern_match_simple(pattern, name) || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    names.emplace_back(name);
  }
  return names;
}

// The health checks' own logs are copied on the data processing thread,
// which owns them.
void post_test_log_export(uint32_t serial) {
  auto* packet = new_data_proc_command_packet<DataProcSerialNumberPacket>();
  packet->type = PROC_CMD_EXPORT_TEST_LOGS;
  packet->serial_number = serial;
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace

std::string export_system_data_log(uint32_t serial) {
  // This default text is what the popup shows when a step fails without writing a text of its own.
  std::string result = translate("Export error.");
  // Without a configured log file nothing is mounted, copied or deleted.
  if (opt::d_logfile == nullptr || opt::d_logfile[0] == '\0') return translate("A system log file does not exist.");
  const bool mounted = mount_usb(&result) == 1;
  // A failed mount does not end the function: the later steps still run, but all_ok starts false,
  // so neither success text can replace the error.
  bool all_ok = mounted;
  // The export is requested before the next call copies it to the drive.
  syslog_request_export();
  syslog_copy_export_to_usb(serial, nullptr);
  LintrelTestLog().export_csv(serial);
  post_test_log_export(serial);
  gyro_accel_test_copy_csv_to_usb(serial);
  export_configuration_files(serial, &all_ok, &result);
  if (export_to_usb(opt::d_logfile, "Orvane_InternalSystemLog.txt", 0, serial, &result) != 1) all_ok = false;
  export_screenshots(serial, &all_ok, &result);
  if (hidden_diag_file_exists(kHiddenDiagCorePath)) {
    if (export_to_usb(kHiddenDiagCorePath, "Orvane_Core.lzma", 0, serial, &result) == 1) {
      g_remove(kHiddenDiagCorePath);
    } else {
      all_ok = false;
    }
  }
  if (hidden_diag_file_exists(kHiddenDiagDetailedLogPath)) {
    // The detailed log is deleted only when its own copy and every counted step before it
    // succeeded. The screenshots and the core file need only their own copy to succeed.
    if (export_to_usb(kHiddenDiagDetailedLogPath, "Orvane_DetailedSystemLog.txt", 1, serial, &result) == 1 && all_ok) {
      g_remove(kHiddenDiagDetailedLogPath);
      result = translate("Successfully exported the system log and detailed log files.");
    }
  } else if (all_ok) {
    // Reached when there is no detailed log, so the text names the system log alone.
    result = translate("Successfully exported the system log file.");
  }
  if (mounted) unmount_usb();
  debug_printf(DLOG_TS "Hidden diagnostics: system data log export %s\n", get_current_time_us(),
               all_ok ? "complete" : "failed");
  return result;
}

std::string import_system_files(const SystemFileFolders& folders) {
  std::string error;
  if (mount_usb(&error) != 1) return error;
  const std::string source = usb_path("SendToTrelix");
  const std::array<std::pair<const char*, const std::string*>, 3> kinds = {{
      {"monitor.conf", &folders.monitor_config},
      {"interfaces", &folders.network_interfaces},
      {"sim*.txt", &folders.simulation},
  }};
  for (const auto& [pattern, folder] : kinds) {
    // The folder is checked before the drive is searched for that pattern, so a refused folder
    // skips its kind and the others still run.
    if (source.empty() || !is_working_folder_path(*folder)) continue;
    for (const std::string& name : matching_drive_files(source, pattern)) {
      // The folder is made only once a matching file is found. If that fails, the break gives up
      // this pattern and the loop goes on to the next.
      if (g_mkdir_with_parents(folder->c_str(), kHiddenDiagFolderMode) != 0) break;
      if (copy_file_locked(source + "/" + name, *folder + "/" + name, 0, nullptr, -1) != 1) {
        debug_printf(DLOG_TS "Hidden diagnostics: %s not imported\n", get_current_time_us(), name.c_str());
      }
    }
  }
  unmount_usb();
  return translate("Files imported.");
}

DetailedLogPress detailed_log_press(bool active, float storage_used_percent, const char* log_path) {
  // Tested first so that a running log can be stopped however full the storage is. After that,
  // exactly 95 percent still passes, because only a higher value is refused.
  if (active) return DetailedLogPress::kStop;
  if (storage_used_percent > kDetailedLogMaxStoragePercent) return DetailedLogPress::kNoStorage;
  struct stat info {};
  if (stat(log_path, &info) != 0) {
    // A missing file is the normal first start. Any other stat error means the size is unknown, so
    // the log is not started.
    return errno == ENOENT ? DetailedLogPress::kStart : DetailedLogPress::kUnreadable;
  }
  // The limit itself is allowed: 20971520 bytes starts the log, 20971521 is too large. The cast
  // makes both sides of the comparison unsigned.
  return static_cast<std::uintmax_t>(info.st_size) <= kDetailedLogMaxBytes ? DetailedLogPress::kStart
                                                                            : DetailedLogPress::kTooLarge;
}

}  // namespace Gui
