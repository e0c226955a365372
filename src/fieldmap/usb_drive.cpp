#include "fieldmap/usb_drive.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "platform/clock.h"
#include "util/file_utils.h"

namespace {

constexpr char kUsbMountPoint[] = "./usb";
constexpr int kFolderMode = 0777;

std::mutex usb_mutex;
int usb_mount_count = 0;

}  // namespace

const char* usb_root() { return kUsbMountPoint; }

int mount_usb(std::string* error) {
  if (g_mkdir_with_parents(kUsbMountPoint, kFolderMode) != 0) {
    if (error != nullptr) *error = translate("Error creating USB mount point.");
    debug_printf(DLOG_TS "Error creating USB mount point (%s).\n", get_current_time_us(), kUsbMountPoint);
    return 0;
  }
  std::lock_guard<std::mutex> lock(usb_mutex);
  debug_printf(DLOG_TS "Mounting USB drive (%d)\n", get_current_time_us(), usb_mount_count);
  ++usb_mount_count;
  return 1;
}

int unmount_usb() {
  std::lock_guard<std::mutex> lock(usb_mutex);
  debug_printf(DLOG_TS "Unmounting USB drive (%d)\n", get_current_time_us(), usb_mount_count);
  if (usb_mount_count > 0) --usb_mount_count;
  return 1;
}

std::string usb_path(const std::string& relative_name) {
  namespace fs = std::filesystem;
  const fs::path name(relative_name);
  if (name.is_absolute()) return {};
  if (std::any_of(name.begin(), name.end(), [](const fs::path& part) { return part == ".."; })) return {};
  const std::string path = std::string(kUsbMountPoint) + "/" + relative_name;
  if (!is_within_folder(path, kUsbMountPoint)) return {};
  // A link leading nowhere yet could lead anywhere once its target is made.
  std::error_code error;
  fs::path walked = kUsbMountPoint;
  for (const fs::path& part : name) {
    walked /= part;
    if (fs::is_symlink(fs::symlink_status(walked, error)) && !fs::exists(walked, error)) return {};
  }
  return path;
}
