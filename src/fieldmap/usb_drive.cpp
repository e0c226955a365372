/*
 * Counts the users of the USB mount point and answers questions about paths on and off the drive.
 * Mounting here means creating the folder and raising a counter; no device is attached by this
 * code. usb_file_exists takes one use around its test and gives it back, while usb_path only works
 * out a path and leaves the counter alone. The lookup that ignores case does not involve the
 * mount: it resolves any path part by part, listing a folder only where the exact name is absent.
 */
#include "fieldmap/usb_drive.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "io/directory_reader.h"
#include "platform/clock.h"
#include "util/file_utils.h"
#include "util/string_utils.h"

namespace {

constexpr char kUsbMountPoint[] = "./usb";
constexpr int kFolderMode = 0777;

bool path_exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) != 0; }

// The first entry of folder ("." when empty) equal to name but for the case
// of ASCII letters; empty when there is none.
std::string entry_ignoring_case(const std::string& folder, const std::string& name) {
  veltrin::io::DirectoryReader reader(folder.empty() ? std::string(".") : folder);
  while (const char* entry = reader.next()) {
    if (StringUtils::equalsIgnoreCase(entry, name)) return entry;
  }
  return {};
}

std::mutex usb_mutex;
// Read and changed only with usb_mutex held.
int usb_mount_count = 0;

}  // namespace

const char* usb_root() { return kUsbMountPoint; }

int mount_usb(std::string* error) {
  // An existing folder counts as success, so repeated mounts pass. A failure returns before the
  // counter is touched.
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
  // Refused wherever it appears, even in "maps/../a", which would stay on the drive.
  if (std::any_of(name.begin(), name.end(), [](const fs::path& part) { return part == ".."; })) return {};
  const std::string path = std::string(kUsbMountPoint) + "/" + relative_name;
  if (!is_within_folder(path, kUsbMountPoint)) return {};
  // A link leading nowhere yet could lead anywhere once its target is made.
  std::error_code error;
  fs::path walked = kUsbMountPoint;
  for (const fs::path& part : name) {
    walked /= part;
    // symlink_status looks at the link itself and exists at its target, so both together single
    // out a link without a target. For "a/b" first "./usb/a" and then "./usb/a/b" is tested.
    if (fs::is_symlink(fs::symlink_status(walked, error)) && !fs::exists(walked, error)) return {};
  }
  return path;
}

int usb_file_exists(const std::string& folder, const std::string& name) {
  // A failed mount has counted no user, so this return must not unmount.
  if (mount_usb(nullptr) != 1) return 0;
  const bool exists = path_exists(std::string(kUsbMountPoint) + "/" + folder + "/" + name);
  unmount_usb();
  return exists ? 1 : 0;
}

// For "Maps/FIELD.shp" stored as "maps/Field.shp", the listing of "." gives "maps" and the listing
// of "maps" gives "Field.shp". Each choice is final: where both "Maps" and "maps" exist, the exact
// name is taken and the other is not searched.
int file_exists_nocase(const std::string& path) {
  if (path.empty()) return 0;
  std::string resolved;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string part = path.substr(begin, end - begin);
    if (part.empty()) {
      // An empty part comes from a leading, doubled or trailing slash.
      resolved += "/";
    } else {
      const std::string prefix = resolved.empty() ? std::string() : resolved + "/";
      if (path_exists(prefix + part)) {
        resolved = prefix + part;
      } else {
        const std::string entry = entry_ignoring_case(resolved, part);
        if (entry.empty()) return 0;
        resolved = prefix + entry;
      }
    }
    if (end == path.size()) break;
    begin = end + 1;
  }
  // Still needed after the loop: a trailing slash is added without a test, and "a.txt/" must not
  // pass for the file "a.txt".
  return path_exists(resolved) ? 1 : 0;
}

std::FILE* open_file(const char* path, const char* mode) { return std::fopen(path, mode); }
