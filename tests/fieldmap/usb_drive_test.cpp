// The USB mount point and its user count, and the lookups of files on it.
#include "fieldmap/usb_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

class UsbDriveTest : public ::testing::Test {
 protected:
  void SetUp() override { take_log_lines(); }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(UsbDriveTest, MountsAreCountedAndTheCountNeverGoesBelowZero) {
  ASSERT_EQ(mount_usb(nullptr), 1);
  EXPECT_TRUE(std::filesystem::is_directory(usb_root()));
  EXPECT_EQ(mount_usb(nullptr), 1);
  EXPECT_EQ(unmount_usb(), 1);
  EXPECT_EQ(unmount_usb(), 1);
  EXPECT_EQ(unmount_usb(), 1);
  EXPECT_EQ(mount_usb(nullptr), 1);
  EXPECT_EQ(unmount_usb(), 1);
  EXPECT_EQ(take_log_lines(),
            (Lines{"Mounting USB drive (0)\n", "Mounting USB drive (1)\n", "Unmounting USB drive (2)\n",
                   "Unmounting USB drive (1)\n", "Unmounting USB drive (0)\n", "Mounting USB drive (0)\n",
                   "Unmounting USB drive (1)\n"}));
}

TEST_F(UsbDriveTest, AMountPointThatCannotBeMadeFailsWithoutCounting) {
  write_file_text("usb", "not a folder");
  std::string error;
  EXPECT_EQ(mount_usb(&error), 0);
  EXPECT_EQ(mount_usb(nullptr), 0);
  EXPECT_EQ(error, "Error creating USB mount point.");
  EXPECT_EQ(unmount_usb(), 1);
  EXPECT_EQ(take_log_lines(), (Lines{"Error creating USB mount point (./usb).\n",
                                     "Error creating USB mount point (./usb).\n", "Unmounting USB drive (0)\n"}));
}

TEST_F(UsbDriveTest, OnlyNamesThatStayOnTheDriveHaveAPath) {
  namespace fs = std::filesystem;
  ASSERT_EQ(mount_usb(nullptr), 1);
  fs::create_directories("usb/configs/old");
  fs::create_directories("outside");
  fs::create_symlink("../outside", "usb/away");
  fs::create_symlink(fs::absolute("outside"), "usb/configs/away_absolute");
  fs::create_symlink("old", "usb/configs/newer");
  fs::create_symlink("../../outside/missing.txt", "usb/configs/dangling");
  struct Case {
    const char* name;
    bool on_drive;
  };
  const Case cases[] = {
      {"config.txt", true},
      {"configs/old/config.txt", true},
      {"configs/newer/config.txt", true},  // a link that stays on the drive
      {"new folder/not yet made/config.txt", true},
      {"./configs//config.txt", true},
      {"", true},
      {"../config.txt", false},
      {"configs/../../outside/config.txt", false},
      {"configs/..", false},
      {"/etc/passwd", false},
      {"away/config.txt", false},
      {"away", false},
      {"configs/away_absolute/new folder/config.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(usb_path(c.name), c.on_drive ? std::string("./usb/") + c.name : std::string());
  }
  // A link that leads out, dangling or not, is refused wherever it resolves.
  EXPECT_EQ(usb_path("configs/dangling"), std::string());
  EXPECT_EQ(unmount_usb(), 1);
  fs::remove_all("usb");
  EXPECT_EQ(usb_path("config.txt"), std::string());  // no drive, no path
}

TEST_F(UsbDriveTest, AFileOnTheDriveIsFoundWithTheDriveMountedAroundTheTest) {
  std::filesystem::create_directories("usb/configs");
  write_file_text("usb/configs/a.cfg", "x");
  take_log_lines();
  EXPECT_EQ(usb_file_exists("configs", "a.cfg"), 1);
  EXPECT_EQ(usb_file_exists("configs", "b.cfg"), 0);
  EXPECT_EQ(usb_file_exists("configs", ""), 1);  // the folder itself
  EXPECT_EQ(take_log_lines(),
            (Lines{"Mounting USB drive (0)\n", "Unmounting USB drive (1)\n", "Mounting USB drive (0)\n",
                   "Unmounting USB drive (1)\n", "Mounting USB drive (0)\n", "Unmounting USB drive (1)\n"}));
}

TEST_F(UsbDriveTest, PathsAreFoundWhateverTheCaseOfTheirLetters) {
  std::filesystem::create_directories("usb/data/Field_1");
  write_file_text("usb/data/Field_1/Map.DAT", "x");
  const struct {
    std::string path;
    int exists;
  } cases[] = {
      {"./USB/Data", 1},
      {"./usb/data", 1},
      {"usb/DATA/field_1/map.dat", 1},
      {"./Usb/Data/", 1},
      {"./usb//data", 1},
      {dir_.path() + "/USB/DATA/FIELD_1", 1},
      {"./usb/dat", 0},
      {"./usb/data/Field_1/Map.DAT/x", 0},
      {"./usbx", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(file_exists_nocase(c.path), c.exists);
  }
}

}  // namespace
