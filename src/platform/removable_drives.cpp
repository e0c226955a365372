/*
 * Finds mounted removable drives and tracks which of them are new. A source lists the drives
 * present, either by joining the kernel's disk flags, mount table and label links or by reading
 * the sub-folders of a folder. The watcher asks its source afresh on each enumeration or poll and
 * compares the volumes with its known_ map. An enumeration after attach() fills that map; later
 * polls add one new volume at a time.
 */
#include "platform/removable_drives.h"

#include <glib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

namespace {

constexpr std::size_t kMountInfoFieldLimit = 4096;

// Undoes the octal escapes ("\040" for a blank) of a mountinfo field.
std::string unescape_mount_field(std::string_view field) {
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // All three digits must be present, so a cut-off escape at the end is copied as it stands.
    // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
    if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2]) && octal(field[i + 3])) {
      const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
      // Zero and values that do not fit a byte, such as "\400" (256), are left as literal text.
      if (value > 0 && value < 256) {
        out += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// Undoes the "\x20"-style escapes of a /dev/disk/by-label name.
std::string unescape_label(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && g_ascii_isxdigit(name[i + 2]) &&
        g_ascii_isxdigit(name[i + 3])) {
      const int value = g_ascii_xdigit_value(name[i + 2]) * 16 + g_ascii_xdigit_value(name[i + 3]);
      // A zero byte is not decoded, so the label never gains an embedded terminator; "\x20" gives
      // 2 * 16 + 0 = 32.
      if (value > 0) {
        out += static_cast<char>(value);
        i += 3;
        continue;
      }
    }
    out += name[i];
  }
  return out;
}

// The fields are views into line, so its storage must outlive them. Runs of blanks produce no
// empty fields.
std::vector<std::string_view> split_blanks(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t end = line.find(' ', at);
    const std::size_t stop = end == std::string_view::npos ? line.size() : end;
    if (stop > at) fields.push_back(line.substr(at, stop - at));
    at = stop;
  }
  return fields;
}

// Yields an empty string when the file cannot be opened or is empty, so a disk without a readable
// flag simply does not compare equal to "1".
std::string read_first_line(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The real path of a link or file; the path itself when it cannot be resolved.
std::string real_path_of(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string out = resolved;
  // Called with a null buffer, realpath allocates the result with malloc, so it must go back
  // through free once copied.
  free(resolved);
  return out;
}

// Joins three views of the system: the disks flagged removable, the mount table and the labels. A
// drive is reported per matching mount, so one device mounted at two places appears twice with the
// same volume.
class SystemRemovableDrives final : public RemovableDriveSource {
 public:
  SystemRemovableDrives(std::string sys_block, std::string mountinfo, std::string by_label)
      : sys_block_(std::move(sys_block)), mountinfo_(std::move(mountinfo)), by_label_(std::move(by_label)) {}

  bool list(std::vector<RemovableDrive>* drives) override {
    GDir* dir = g_dir_open(sys_block_.c_str(), 0, nullptr);
    if (dir == nullptr) return false;
    std::vector<std::string> disks;
    while (const char* name = g_dir_read_name(dir)) {
      if (read_first_line(sys_block_ + "/" + name + "/removable") == "1") disks.push_back(name);
    }
    g_dir_close(dir);
    const std::map<std::string, std::string> labels = readLabels();
    std::ifstream mounts(mountinfo_);
    for (std::string line; std::getline(mounts, line);) {
      const std::optional<MountInfoEntry> entry = parse_mountinfo_line(line);
      // Drops mounts without a device node, such as proc or tmpfs, whose source does not begin
      // with "/dev/". Removing those five characters turns "/dev/sdb1" into "sdb1", comparable
      // with the names in sys_block_.
      if (!entry || entry->device.rfind("/dev/", 0) != 0) continue;
      const std::string device = entry->device.substr(5);
      bool removable = false;
      for (const std::string& disk : disks) {
        // The disk itself or one of its partitions ("sdb", "sdb1", "mmcblk0p1").
        if (device.rfind(disk, 0) == 0) removable = true;
      }
      struct statvfs status {};
      // The removable test comes first so that statvfs, which can block on an unresponsive file
      // system, is not called for other mounts.
      if (!removable || statvfs(entry->mount_point.c_str(), &status) != 0) continue;
      // Both sides of the lookup are resolved paths, so a mount source that is itself a link still
      // finds its label.
      const auto label = labels.find(real_path_of(entry->device));
      drives->push_back({entry->device, entry->mount_point, label == labels.end() ? std::string() : label->second});
    }
    return true;
  }

 private:
  // Device real path to label.
  std::map<std::string, std::string> readLabels() const {
    std::map<std::string, std::string> labels;
    GDir* dir = g_dir_open(by_label_.c_str(), 0, nullptr);
    // A missing label folder is not an error; the drives are then listed with empty labels.
    if (dir == nullptr) return labels;
    while (const char* name = g_dir_read_name(dir)) {
      // Each entry is a link named after the label, so resolving it gives the device node used as
      // the key.
      labels[real_path_of(by_label_ + "/" + name)] = unescape_label(name);
    }
    g_dir_close(dir);
    return labels;
  }

  std::string sys_block_;
  std::string mountinfo_;
  std::string by_label_;
};

// The folder's path serves as both volume and mount path, so renaming a folder makes it a new
// drive to the watcher.
class FolderRemovableDrives final : public RemovableDriveSource {
 public:
  explicit FolderRemovableDrives(std::string folder) : folder_(std::move(folder)) {}

  bool list(std::vector<RemovableDrive>* drives) override {
    GDir* dir = g_dir_open(folder_.c_str(), 0, nullptr);
    if (dir == nullptr) return false;
    std::vector<RemovableDrive> found;
    while (const char* name = g_dir_read_name(dir)) {
      const std::string path = folder_ + "/" + name;
      if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) found.push_back({path, path, name});
    }
    g_dir_close(dir);
    // Directory order is unspecified; sorting gives callers a stable list. Only the new entries
    // are sorted, leaving whatever the caller's vector already held in place.
    std::sort(found.begin(), found.end(),
              [](const RemovableDrive& a, const RemovableDrive& b) { return a.volume < b.volume; });
    drives->insert(drives->end(), found.begin(), found.end());
    return true;
  }

 private:
  std::string folder_;
};

}  // namespace

std::optional<MountInfoEntry> parse_mountinfo_line(std::string_view line) {
  // "id parent major:minor root mount-point options [optional...] - type source super-options"
  const std::vector<std::string_view> fields = split_blanks(line);
  // The number of optional fields varies, so the "-" is searched for from index 6, the first place
  // it can stand. In "36 35 8:17 / /media/usb rw - vfat /dev/sdb1 rw" it is at 6, making the
  // source field 8 and the mount point field 4.
  std::size_t separator = 6;
  while (separator < fields.size() && fields[separator] != "-") ++separator;
  if (fields.size() < 7 || separator + 2 >= fields.size()) return std::nullopt;
  const std::string_view mount_point = fields[4];
  const std::string_view source = fields[separator + 2];
  // The limit applies to the escaped text; undoing the escapes can only shorten it.
  if (mount_point.size() > kMountInfoFieldLimit || source.size() > kMountInfoFieldLimit) return std::nullopt;
  return MountInfoEntry{unescape_mount_field(source), unescape_mount_field(mount_point)};
}

std::unique_ptr<RemovableDriveSource> system_removable_drives(const std::string& sys_block,
                                                              const std::string& mountinfo,
                                                              const std::string& by_label) {
  return std::make_unique<SystemRemovableDrives>(sys_block, mountinfo, by_label);
}

std::unique_ptr<RemovableDriveSource> folder_removable_drives(const std::string& folder) {
  return std::make_unique<FolderRemovableDrives>(folder);
}

void RemovableDriveWatcher::attach() {
  known_.clear();
  enumerated_ = false;
  attached_ = true;
}

void RemovableDriveWatcher::detach() {
  if (!attached_) return;
  known_.clear();
  enumerated_ = false;
  attached_ = false;
}

bool RemovableDriveWatcher::enumerate(std::vector<RemovableDrive>* drives) {
  std::vector<RemovableDrive> present;
  // A failed listing returns before enumerated_ is set, so the next successful enumeration still
  // does the marking.
  if (!source_->list(&present)) return false;
  std::set<std::string> answered;
  for (const RemovableDrive& drive : present) {
    const auto known = known_.find(drive.volume);
    if (known != known_.end()) {
      // A known volume is answered as first seen, once.
      if (answered.insert(drive.volume).second) {
        drives->insert(drives->end(), known->second.begin(), known->second.end());
      }
      continue;
    }
    drives->push_back(drive);
    // Only the first enumeration marks drives. Later ones answer an unknown volume without
    // recording it, so nextNewDrive() can still report it.
    if (!enumerated_) known_[drive.volume].push_back(drive);
  }
  // Set even when no drive was present, so that one plugged in afterwards counts as new.
  enumerated_ = true;
  return true;
}

bool RemovableDriveWatcher::nextNewDrive(RemovableDrive* drive) {
  std::vector<RemovableDrive> present;
  if (!source_->list(&present)) return false;
  for (const RemovableDrive& candidate : present) {
    // Entries leave known_ only through attach() and detach(), so a volume that goes away and
    // comes back in between is not reported again.
    if (known_.count(candidate.volume) != 0) continue;
    known_[candidate.volume].push_back(candidate);
    *drive = candidate;
    // Stops at the first new volume; any others stay unknown and are reported by the following
    // calls.
    return true;
  }
  return false;
}

bool RemovableDriveWatcher::eject(const std::string& device) {
  // Refusing ".." keeps the path from climbing out of /dev.
  if (device.rfind("/dev/", 0) != 0 || device.find("..") != std::string::npos) return false;
  gchar* argv[] = {const_cast<gchar*>("udisksctl"), const_cast<gchar*>("unmount"), const_cast<gchar*>("-b"),
                   const_cast<gchar*>(device.c_str()), nullptr};
  // Success means only that the process started, not that the unmount worked. No child pid is
  // requested, and without the do-not-reap flag GLib collects the child itself.
  return g_spawn_async(
             nullptr, argv, nullptr,
             static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
             nullptr, nullptr, nullptr, nullptr) != 0;
}
