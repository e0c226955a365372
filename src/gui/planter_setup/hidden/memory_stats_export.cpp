#include "gui/planter_setup/hidden/memory_stats_export.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdio>
#include <string>

#include "debuglog/debug_log.h"
#include "fieldmap/file_copy.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "platform/clock.h"
#include "profiling/mem_stats_dumper.h"

namespace Gui {
namespace {

constexpr int kMemStatsExportFolderMode = 0777;

// The drive's folder for the dumps, made with its parents; empty when it
// could not be made or would leave the drive.
std::string make_destination(uint32_t serial_number) {
  char relative[64];
  std::snprintf(relative, sizeof relative, "%s_%07u/memstats", "DisplayUnit", serial_number);
  const std::string folder = usb_path(relative);
  if (folder.empty() || g_mkdir_with_parents(folder.c_str(), kMemStatsExportFolderMode) != 0) return {};
  return folder;
}

// Copies every plain file of the dumps' folder; *copied counts them. The
// first failure's text, or empty.
std::string copy_dumps(const std::string& destination, int* copied) {
  veltrin::io::DirectoryReader folder(kMemStatsFolder);
  if (!folder.isOpen()) return translate("Error reading the memory statistic files.");
  std::string first_error;
  while (const char* name = folder.next()) {
    const std::string source = std::string(kMemStatsFolder) + "/" + name;
    if (!g_file_test(source.c_str(), G_FILE_TEST_IS_REGULAR)) continue;
    std::string error;
    if (copy_file_locked(source, destination + "/" + name, 0, &error, -1) != 1) {
      debug_printf(DLOG_TS "Memory statistics: %s not copied\n", get_current_time_us(), name);
      if (first_error.empty()) first_error = error.empty() ? translate("Error copying file to USB drive.") : error;
      continue;
    }
    ++*copied;
    if (g_remove(source.c_str()) != 0) {
      debug_printf(DLOG_TS "Memory statistics: %s copied but not deleted\n", get_current_time_us(), name);
    }
  }
  return first_error;
}

}  // namespace

std::string export_memory_stats(uint32_t serial_number) {
  if (!g_file_test(kMemStatsFolder, G_FILE_TEST_IS_DIR)) return translate("No memory statistics have been found.");
  std::string error;
  if (mount_usb(&error) != 1) return error;
  int copied = 0;
  const std::string destination = make_destination(serial_number);
  if (destination.empty()) {
    error = translate("Error creating destination directory on USB drive.");
  } else {
    error = copy_dumps(destination, &copied);
  }
  unmount_usb();
  if (!error.empty()) return error;
  debug_printf(DLOG_TS "Memory statistics: %d files exported\n", get_current_time_us(), copied);
  return copied > 0 ? translate("Memory statistics were successfully exported.")
                    : translate("No memory statistics files were found.");
}

}  // namespace Gui
