// The USB mount point and its user count.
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
  EXPECT_EQ(take_log_lines(), (Lines{"Mounting USB drive (0)\n", "Mounting USB drive (1)\n",
                                     "Unmounting USB drive (2)\n", "Unmounting USB drive (1)\n",
                                     "Unmounting USB drive (0)\n", "Mounting USB drive (0)\n",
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

}  // namespace
