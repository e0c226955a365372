// The drive watcher over a folder of drives and over a made-up system
// (sys/block, mountinfo and by-label folders), and mountinfo lines of any
// shape.
#include "platform/removable_drives.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A fresh temporary folder for each test, deleted with all its contents at the end. Names given to
// make and write are relative to it.
class DriveTestFolder {
 public:
  DriveTestFolder() : path_(g_dir_make_tmp("drives-XXXXXX", nullptr)) {}
  ~DriveTestFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }
  void make(const std::string& name) const { g_mkdir_with_parents((path_ + "/" + name).c_str(), 0777); }
  void write(const std::string& name, const std::string& text) const {
    // Parent folders are made first, because an ofstream does not create them. GLib allocates the
    // folder name, so it is freed here.
    gchar* folder = g_path_get_dirname((path_ + "/" + name).c_str());
    g_mkdir_with_parents(folder, 0777);
    g_free(folder);
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // when write returns.
    std::ofstream(path_ + "/" + name) << text;
  }

 private:
  std::string path_;
};

// Keeps the order of the list, so comparisons check order as well as content.
std::vector<std::string> drive_volumes(const std::vector<RemovableDrive>& drives) {
  std::vector<std::string> out;
  for (const RemovableDrive& drive : drives) out.push_back(drive.label);
  return out;
}

}  // namespace

TEST(RemovableDriveWatcherTest, DrivesPresentAtTheFirstEnumerationAreNeverNewAndLaterOnesOnce) {
  DriveTestFolder drives;
  drives.make("a");
  RemovableDriveWatcher watcher(folder_removable_drives(drives.path()));
  watcher.attach();
  std::vector<RemovableDrive> listed;
  // This first enumeration after attach makes the drives already present known; without it, "a"
  // would not be told apart from a drive plugged in later.
  ASSERT_TRUE(watcher.enumerate(&listed));
  EXPECT_EQ(drive_volumes(listed), std::vector<std::string>{"a"});
  RemovableDrive drive;
  EXPECT_FALSE(watcher.nextNewDrive(&drive));

  // Made in the order c, b but expected as b, c: new drives come out by name, one for each call.
  drives.make("c");
  drives.make("b");
  ASSERT_TRUE(watcher.nextNewDrive(&drive));
  EXPECT_EQ(drive.label, "b");
  ASSERT_TRUE(watcher.nextNewDrive(&drive));
  EXPECT_EQ(drive.label, "c");
  EXPECT_FALSE(watcher.nextNewDrive(&drive));

  // Removed and plugged in again while attached: not new.
  g_rmdir((drives.path() + "/b").c_str());
  EXPECT_FALSE(watcher.nextNewDrive(&drive));
  // The watcher still remembers "b" although a call in between saw the folder without it.
  drives.make("b");
  EXPECT_FALSE(watcher.nextNewDrive(&drive));

  // A new attach forgets them: the first enumeration knows them again.
  watcher.attach();
  listed.clear();
  ASSERT_TRUE(watcher.enumerate(&listed));
  EXPECT_EQ(listed.size(), 3U);
  EXPECT_FALSE(watcher.nextNewDrive(&drive));

  // A folder that cannot be read makes enumerate fail, which differs from an empty list, and gives
  // no new drive.
  RemovableDriveWatcher missing(folder_removable_drives(drives.path() + "/none"));
  EXPECT_FALSE(missing.enumerate(&listed));
  EXPECT_FALSE(missing.nextNewDrive(&drive));
}

TEST(RemovableDriveWatcherTest, OnlyMountedRemovableDisksAreListedWithTheirLabels) {
  DriveTestFolder system;
  // Each disk stands for one outcome. sda is mounted but not removable; sdb is removable and
  // mounted on a folder that exists; mmcblk0 is removable, but its mount point is never created.
  system.write("sys/sda/removable", "0\n");
  system.write("sys/sdb/removable", "1\n");
  system.write("sys/mmcblk0/removable", "1\n");
  system.make("mnt/stick");
  system.make("by-label");
  const std::string stick = system.path() + "/mnt/stick";
  // The mounts name partitions while the removable flags belong to disks, so sdb1 has to be led
  // back to sdb and mmcblk0p1 to mmcblk0. The proc line has no disk behind it, and the garbage
  // line must be passed over without failing the enumeration.
  system.write("mountinfo",
               "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
               "40 22 8:17 / " +
                   stick +
                   " rw,nosuid - vfat /dev/sdb1 rw\n"
                   "41 22 179:1 / " +
                   system.path() +
                   "/mnt/gone rw - vfat /dev/mmcblk0p1 rw\n"
                   "42 22 0:5 / /proc rw - proc proc rw\n"
                   "garbage line\n");
  // The link's name holds the label with its space written as \x20, which must be decoded to "MY
  // STICK". The link's target is a real device path outside the test folder, so it may not exist
  // on the host.
  ASSERT_EQ(symlink("/dev/sdb1", (system.path() + "/by-label/MY\\x20STICK").c_str()), 0);
  RemovableDriveWatcher watcher(
      system_removable_drives(system.path() + "/sys", system.path() + "/mountinfo", system.path() + "/by-label"));
  watcher.attach();
  std::vector<RemovableDrive> listed;
  ASSERT_TRUE(watcher.enumerate(&listed));
  ASSERT_EQ(listed.size(), 1U);  // the card's mount point does not answer
  EXPECT_EQ(listed[0].volume, "/dev/sdb1");
  EXPECT_EQ(listed[0].path, stick);
  // The label is read only where the device really exists.
  if (g_file_test("/dev/sdb1", G_FILE_TEST_EXISTS)) {
    EXPECT_EQ(listed[0].label, "MY STICK");
  }
}

// The mount point is the fifth field, and the device is the second after the lone dash. Lines
// without the dash, or with nothing after it, are refused. An escape is a backslash and three
// octal digits, so \040 becomes a space; \777 is too large for a byte and stays as it is, as do \0
// and \12, which are too short.
TEST(MountInfoLineTest, LinesOfAnyShapeAreReadOrRefused) {
  struct Case {
    const char* line;
    bool read;
    const char* device;
    const char* mount_point;
  };
  for (const Case& c : {
           Case{"36 35 98:0 /mnt1 /mnt/my\\040stick rw,noatime master:1 - ext3 /dev/root rw", true, "/dev/root",
                "/mnt/my stick"},
           Case{"36 35 98:0 / /media/x rw - vfat /dev/sdb1 rw", true, "/dev/sdb1", "/media/x"},
           Case{"36 35 98:0 / /media/x rw -", false, "", ""},
           Case{"36 35 98:0 / /media/x rw vfat /dev/sdb1", false, "", ""},
           Case{"", false, "", ""},
           Case{"1 2 3 4 5 6 - t \\0", true, "\\0", "5"},
           Case{"1 2 3 4 \\777 6 - t \\12", true, "\\12", "\\777"},
       }) {
    const std::optional<MountInfoEntry> entry = parse_mountinfo_line(c.line);
    ASSERT_EQ(entry.has_value(), c.read) << c.line;
    // A refused line has no entry to compare.
    if (!entry) continue;
    EXPECT_EQ(entry->device, c.device) << c.line;
    EXPECT_EQ(entry->mount_point, c.mount_point) << c.line;
  }
}

TEST(RemovableDriveEjectTest, OnlyDevicePathsAreEjected) {
  // Refused are an empty name, a bare device name, a path outside /dev, one that starts in /dev
  // but climbs out of it, and shell text.
  for (const char* device : {"", "sdb1", "/etc/passwd", "/dev/../etc/passwd", "; rm -rf /"}) {
    EXPECT_FALSE(RemovableDriveWatcher::eject(device)) << device;
  }
}
