// The swath clutch calibration file's dated copy on the USB drive.
#include "dataproc/monitors/calibrations/clutch_cal_export.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/local_time.h"
#include "support/temp_dir.h"

namespace {

constexpr char kCalFile[] = "./data/Orvane_SwathClutchCal.csv";
// The unit number 42 used below, padded with zeros to seven digits.
constexpr char kUnitFolder[] = "./usb/DisplayUnit_0000042/";

class ClutchCalExportTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so the relative path already lies in the temporary
  // directory.
  ClutchCalExportTest() { g_mkdir_with_parents("usb", 0777); }

  // Must stay before cwd_, which needs its path and is destroyed first.
  TempDir dir_;
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST(ClutchCalExportName, IsTheLocalDateWithPaddedMonthAndDay) {
  std::tm day{};
  // std::tm counts years from 1900 and months from 0, so month 0 must print as 01 and 11 as 12.
  day.tm_year = 2027 - 1900;
  day.tm_mon = 0;
  day.tm_mday = 5;
  EXPECT_EQ(clutch_cal_export_name(day), "SwathClutchCal_2027_01_05.csv");
  day.tm_mon = 11;
  day.tm_mday = 31;
  EXPECT_EQ(clutch_cal_export_name(day), "SwathClutchCal_2027_12_31.csv");
}

TEST_F(ClutchCalExportTest, TheFileIsCopiedUnderTodaysName) {
  g_mkdir_with_parents("data", 0777);
  write_file_text(kCalFile, "Planter Start,Planter Start RPS\n410,1.250\n");
  std::string error;
  ASSERT_TRUE(archive_to_usb(kCalFile, 42, &error)) << error;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  local_time(now, &local);
  EXPECT_EQ(read_file_text(kUnitFolder + clutch_cal_export_name(local)),
            "Planter Start,Planter Start RPS\n410,1.250\n");
}

// A planter that was never calibrated has nothing to export, so this succeeds without creating the
// unit's folder.
TEST_F(ClutchCalExportTest, NoFileIsNoFailureAndCopiesNothing) {
  std::string error;
  EXPECT_TRUE(archive_to_usb(kCalFile, 42, &error));
  EXPECT_FALSE(g_file_test(kUnitFolder, G_FILE_TEST_EXISTS));
}

TEST_F(ClutchCalExportTest, ADriveThatTakesNoFolderFailsWithItsText) {
  g_mkdir_with_parents("data", 0777);
  write_file_text(kCalFile, "x\n");
  // A plain file holding the folder's name makes creating the directory fail, without needing a
  // faulty drive.
  write_file_text("usb/DisplayUnit_0000042", "a file where the folder goes");
  std::string error;
  EXPECT_FALSE(archive_to_usb(kCalFile, 42, &error));
  EXPECT_EQ(error, "Error creating export directory.");
}

}  // namespace
