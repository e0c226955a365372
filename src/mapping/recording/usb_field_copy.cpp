// One field's data of one crop year copied to the drive, or deleted from
// the display.
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "mapping/recording/field_file_monitor.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "mapping/recording/usb_field_layout.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr char kSendToTrelixFolder[] = "SendToTrelix";

// Copies one file to the drive folder, with the dBASE file a shapefile
// lacks; false with *error.
bool copy_to_usb_folder(const std::string& source, const std::string& folder, const std::string& name,
                        std::string* error, FieldFileMonitor& monitor) {
  // A drive whose folders lead elsewhere is never written through.
  const std::string root = std::string(usb_root()) + "/";
  // The folder must start with the drive's root, since the check that follows takes just the part
  // behind it.
  if (folder.compare(0, root.size(), root) != 0 || usb_path(folder.substr(root.size())).empty()) {
    *error = translate("Error building directory structure.");
    return false;
  }
  const std::string destination = folder + "/" + name;
  // Kept apart so that *error is replaced only when the monitor gives a text; otherwise the
  // caller's general message stays.
  std::string copy_error;
  if (!monitor.copyFile(source, destination, &copy_error, true)) {
    if (!copy_error.empty()) *error = copy_error;
    return false;
  }
  // Adds a missing dBASE file next to the copy on the drive, not in the source folder. The result
  // is not used, so the copy counts even when none was made.
  ensureShapefileDbf(destination);
  return true;
}

}  // namespace

// Copies the item's files of its year one by one and stops at the first failure, leaving the files
// copied so far on the drive. *error gets a general message before the copying starts, may be
// replaced by a closer one, and is cleared on success. The item goes from copying to on-USB or
// failed, and the state is sent at both ends.
bool FieldMapTransferJobs::copyItemToUsb(FieldTransferItem& item, uint32_t serial, int32_t command_year,
                                         std::string* error, FieldFileMonitor& monitor) {
  item.status = kFieldTransferCopying;
  stamp();
  sendTransferState();
  if (opt::d_field_map_transfer) {
    debug_printf(DLOG_TS "FieldMap: Copying field %s\n", get_current_time_us(), item.fieldName.c_str());
  }
  bool copied = false;
  if (item.folder.empty()) {
    *error = translate("Error:  Field data not found.");
  } else if (!g_file_test(usb_root(), G_FILE_TEST_IS_DIR)) {
    *error = translate("Error:  USB drive not found.");
    debug_printf(DLOG_TS "USB drive not found at %s.\n", get_current_time_us(), usb_root());
  } else {
    *error = translate("Error copying field map data.");
    const uint32_t season_start = links_.season_start_month ? links_.season_start_month() : 1;
    const std::string folder = std::string("./data/") + item.folder;
    veltrin::io::DirectoryReader reader(folder);
    if (!reader.isOpen()) {
      *error = translate("Error:  Field map data not found.");
    } else {
      copied = true;
      while (copied) {
        const char* entry = reader.next();
        if (entry == nullptr) break;
        const std::string name = entry;
        debug_printf(DLOG_TS "FieldMap:     Checking file %s\n", get_current_time_us(), name.c_str());
        if (is_fixed_field_file(name) || name.rfind("upload_status", 0) == 0) continue;
        // Undated names count as command_year, so they are copied with the item of that year and
        // with no other.
        if (cropYearOfFile(name, command_year, season_start) != item.year) continue;
        const std::string source = folder + "/" + name;
        struct stat status {};
        if (lstat(source.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        std::string usb_folder;
        // Made only when a file fits, so an item without one leaves no folder on the drive.
        if (!makeUsbFieldFolder(item, serial, item.year, &usb_folder, error)) {
          copied = false;
          break;
        }
        copied = copy_to_usb_folder(source, usb_folder, name, error, monitor);
        // Shapefile parts go to the drive a second time, into one folder shared by all fields.
        if (copied && is_shapefile_part(name)) {
          const std::string send_folder = std::string(usb_root()) + "/" + kSendToTrelixFolder;
          if (g_mkdir_with_parents(send_folder.c_str(), 0777) != 0) {
            debug_printf(DLOG_TS "Failed to create SendToTrelix directory\n", get_current_time_us());
            copied = false;
          } else {
            copied = copy_to_usb_folder(source, send_folder, name, error, monitor);
          }
        }
      }
    }
  }
  if (links_.item_pause_us > 0) g_usleep(static_cast<gulong>(links_.item_pause_us));
  item.status = copied ? kFieldTransferOnUsb : kFieldTransferItemFailed;
  if (copied) error->clear();
  stamp();
  sendTransferState();
  return copied;
}

// A negative item.year stands for command_year and everything before it: year -1 with command_year
// 2024 deletes files of 2024, 2023 and older. Any other year deletes just its own files.
bool FieldMapTransferJobs::deleteItem(FieldTransferItem& item, int32_t command_year, std::string* error,
                                      FieldFileMonitor& monitor) {
  item.status = kFieldTransferDeleting;
  stamp();
  sendTransferState();
  bool deleted = false;
  // An empty folder name would aim the delete at "./data/" itself.
  if (!item.folder.empty()) {
    const bool all_older = item.year < 0;
    deleted = deleteYearFiles(std::string("./data/") + item.folder, all_older ? command_year : item.year, all_older,
                              command_year, monitor);
  }
  if (!deleted) *error = translate("Failed to delete directory.");
  item.status = deleted ? kFieldTransferDeleted : kFieldTransferItemFailed;
  stamp();
  sendTransferState();
  return deleted;
}

// Deletes the files that belong to year, or with older also those of earlier years, and removes
// the folder only when nothing was kept. The first failed delete ends it with false, and files
// already deleted stay deleted. Files without a date count as default_year.
bool FieldMapTransferJobs::deleteYearFiles(const std::string& folder, int32_t year, bool older, int32_t default_year,
                                           FieldFileMonitor& monitor) {
  const uint32_t season_start = links_.season_start_month ? links_.season_start_month() : 1;
  // Counts the entries left in place; rmdir would fail on a folder that still has some.
  int kept = 0;
  {
    veltrin::io::DirectoryReader reader(folder);
    if (!reader.isOpen()) return false;
    while (const char* entry = reader.next()) {
      const std::string name = entry;
      const std::string path = folder + "/" + name;
      struct stat status {};
      // Shapefile parts, "fendrix_maps" and sub-folders stay.
      if (is_shapefile_part(path) || g_ascii_strcasecmp(name.c_str(), "fendrix_maps") == 0 ||
          lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        ++kept;
        continue;
      }
      const int32_t file_year = cropYearOfFile(name, default_year, season_start);
      // For year 2024 with older set, a 2022 file is deleted and a 2025 file is kept; without
      // older the 2022 file is kept too.
      if (file_year != year && !(older && file_year < year)) {
        ++kept;
        continue;
      }
      if (!monitor.deleteFile(path)) {
        debug_printf(DLOG_TS "Error deleting file %s.\n", get_current_time_us(), path.c_str());
        return false;
      }
    }
  }
  if (kept > 0) return true;
  if (g_rmdir(folder.c_str()) != 0) {
    debug_printf(DLOG_TS "Error removing directory %s.\n", get_current_time_us(), folder.c_str());
    return false;
  }
  return true;
}
