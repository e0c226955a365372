// The removable drives present and the watcher the drive-picking screens
// poll: the first enumeration after attach() marks every drive present as
// known, each later nextNewDrive() reports one drive plugged in since.
// Drives come from a source: the system's removable disks (the block
// devices marked removable in /sys/block that are mounted), or the
// sub-folders of a folder for tests and desktops.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RemovableDrive {
  std::string volume;  // the key: device path or file system UUID
  std::string path;    // where it is mounted
  std::string label;   // empty when it has none
};

class RemovableDriveSource {
 public:
  virtual ~RemovableDriveSource() = default;
  // The drives present and ready; false when they cannot be listed.
  virtual bool list(std::vector<RemovableDrive>* drives) = 0;
};

// One line of /proc/self/mountinfo: the device and where it is mounted,
// with the "\040"-style escapes undone. Nothing for a line of another shape.
struct MountInfoEntry {
  std::string device;
  std::string mount_point;
};
std::optional<MountInfoEntry> parse_mountinfo_line(std::string_view line);

// The system's removable disks: /sys/block/<disk>/removable is 1, a
// partition (or the disk) is mounted, and statvfs answers at its mount
// point; labels from /dev/disk/by-label. The roots are for tests.
std::unique_ptr<RemovableDriveSource> system_removable_drives(const std::string& sys_block = "/sys/block",
                                                              const std::string& mountinfo = "/proc/self/mountinfo",
                                                              const std::string& by_label = "/dev/disk/by-label");

// Every sub-folder of folder is a drive, named by its folder name.
std::unique_ptr<RemovableDriveSource> folder_removable_drives(const std::string& folder);

class RemovableDriveWatcher {
 public:
  explicit RemovableDriveWatcher(std::shared_ptr<RemovableDriveSource> source) : source_(std::move(source)) {}
  // Forgets every known drive; the next enumeration marks those present.
  void attach();
  void detach();
  bool attached() const { return attached_; }
  // Appends the drives present; known ones as first seen.
  bool enumerate(std::vector<RemovableDrive>* drives);
  // The first drive whose volume is not known yet, made known.
  bool nextNewDrive(RemovableDrive* drive);
  // Unmounts the drive's device with "udisksctl unmount -b <device>", started
  // by argument vector (never a shell) without waiting; false when it could
  // not be started or the device is not a "/dev/" path.
  static bool eject(const std::string& device);

 private:
  std::shared_ptr<RemovableDriveSource> source_;
  std::map<std::string, std::vector<RemovableDrive>> known_;
  bool enumerated_ = false;
  bool attached_ = false;
};
