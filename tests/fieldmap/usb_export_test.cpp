// Copies of exported files in the display unit's folder on the USB drive.
#include "fieldmap/usb_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fieldmap/usb_drive.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr char kExportedCsv[] = "Orvane_SystemLog.csv";
constexpr char kUnitFolder[] = "./usb/DisplayUnit_0000042";

class UsbExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    take_log_lines();
    write_file_text(kExportedCsv, "Event Code\r\n");
  }

  // Whether every mount was paired with an unmount.
  static bool mounts_paired(const std::vector<std::string>& lines) {
    int mounts = 0;
    int unmounts = 0;
    for (const std::string& line : lines) {
      mounts += line.rfind("Mounting USB drive", 0) == 0 ? 1 : 0;
      unmounts += line.rfind("Unmounting USB drive", 0) == 0 ? 1 : 0;
    }
    return mounts == 1 && unmounts == 1;
  }

  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(UsbExportTest, CopiesTheSystemLogExportIntoTheFolderOfTheUnit) {
  std::string error;
  ASSERT_EQ(syslog_copy_export_to_usb(42, &error), 1) << error;
  EXPECT_EQ(read_file_text(std::string(kUnitFolder) + "/" + kExportedCsv), "Event Code\r\n");
  EXPECT_TRUE(mounts_paired(take_log_lines()));
}

TEST_F(UsbExportTest, FailuresReportATextAndReleaseTheDrive) {
  const TempDir outside;
  const struct {
    const char* name;
    std::function<void()> prepare;
    const char* error;
  } cases[] = {
      {"a file in the folder's place",
       [] {
         fs::create_directories("usb");
         write_file_text(kUnitFolder, "x");
       },
       "Error creating export directory."},
      {"a link leading off the drive",
       [&outside] {
         fs::create_directories("usb");
         fs::create_directory_symlink(outside.path(), kUnitFolder);
       },
       "Error creating export directory."},
      {"no export to copy", [] { fs::remove(kExportedCsv); }, "Error reading source file."},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    fs::remove_all("usb");
    write_file_text(kExportedCsv, "Event Code\r\n");
    test.prepare();
    take_log_lines();
    std::string error;
    EXPECT_EQ(syslog_copy_export_to_usb(42, &error), 0);
    EXPECT_EQ(error, test.error);
    EXPECT_TRUE(mounts_paired(take_log_lines()));
    EXPECT_TRUE(fs::is_empty(outside.path()));
  }
}

}  // namespace
