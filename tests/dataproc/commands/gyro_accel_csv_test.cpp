// The gyro and acceleration test's CSV log in a temporary working folder:
// a row at 0 seconds starts a new file with its title and column lines,
// later rows are appended with their stage names, and a missing folder
// loses the row.
#include "dataproc/commands/gyro_accel_csv.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <string>

#include "packets/data_proc_packets.h"
#include "support/temp_dir.h"

namespace {

// Checks the CSV writer through the file it leaves on disk. The fixture makes a fresh folder
// holding an empty data folder and moves the process into it, because the writer is given only a
// row and no path. The tests feed rows built by gyro_csv_row(), which vary only in time and stage,
// and compare the text read back with exact lines.
const char kGyroCsvColumns[] =
    "Seconds After Test Start,Test Stage,Radar Speed In MPH,GPS Speed In MPH,GPS Heading In Degrees,"
    "Gyro Heading In Degrees,Gyro Turn Rate In Degrees/Second,Forward Acceleration In Gs\n";

// The readings sit on or near rounding edges so that the printed digits show the rounding: 4.25 is
// an exact tie and is expected as 4.2, while -2.45f is stored slightly beyond the tie and is
// expected as -2.5.
GyroAccelTestRow gyro_csv_row(float seconds, int32_t stage) {
  return {seconds, stage, 4.25f, 5.04f, 181.26f, 359.94f, -2.45f, 0.0125f};
}

class GyroAccelCsvTest : public ::testing::Test {
 protected:
  // The folder is created in the body, after both members exist. folder_ must stay declared before
  // in_folder_, which is built from its path and is destroyed first.
  GyroAccelCsvTest() : in_folder_(folder_.path()) { ::mkdir(folder_.file("data").c_str(), 0755); }
  std::string csv_text() const { return read_file_text(folder_.file("data/Orvane_Gyro_Acceleration_Test.csv")); }

  TempDir folder_;
  ScopedWorkingDir in_folder_;
};

TEST_F(GyroAccelCsvTest, TheFirstRowStartsANewFileAndLaterRowsAreAppended) {
  // Old content has to be there beforehand, otherwise a writer that merely appended at 0 seconds
  // would pass too.
  write_file_text(folder_.file("data/Orvane_Gyro_Acceleration_Test.csv"), "an earlier run\n");
  ASSERT_TRUE(write_gyro_accel_csv(gyro_csv_row(0.0f, 1)));
  ASSERT_TRUE(write_gyro_accel_csv(gyro_csv_row(0.1675f, 2)));
  ASSERT_TRUE(write_gyro_accel_csv(gyro_csv_row(12.5f, 3)));
  const std::string text = csv_text();
  const std::size_t title_end = text.find('\n') + 1;
  // The title holds the clock time of the run, so it is matched by pattern; the text after the
  // first newline is compared exactly.
  EXPECT_TRUE(std::regex_match(text.substr(0, title_end),
                               std::regex(R"(\[Gyro/Acceleration Health Check \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]\n)")))
      << text;
  EXPECT_EQ(text.substr(title_end), std::string(kGyroCsvColumns) +
                                        "0.000,straight,4.2,5.0,181.3,359.9,-2.5,0.013\n"
                                        "0.168,right,4.2,5.0,181.3,359.9,-2.5,0.013\n"
                                        "12.500,left,4.2,5.0,181.3,359.9,-2.5,0.013\n");
}

TEST_F(GyroAccelCsvTest, EachStageIsNamedAndAnUnknownStageLeavesItsCellEmpty) {
  const struct {
    int32_t stage;
    const char* cell;
  } cases[] = {{0, "idle,"}, {1, "straight,"}, {2, "right,"}, {3, "left,"}, {4, "pass,"},
               {5, "fail,"}, {6, ","},         {-1, ","}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    ASSERT_TRUE(write_gyro_accel_csv(gyro_csv_row(-1.0f, c.stage)));
    const std::string text = csv_text();
    // The search starts at size - 2 to step over the newline that ends the file, and so finds the
    // one before the last row.
    const std::size_t last_line = text.rfind('\n', text.size() - 2) + 1;
    EXPECT_EQ(text.substr(last_line), std::string("-1.000,") + c.cell + "4.2,5.0,181.3,359.9,-2.5,0.013\n");
    // No row at 0 seconds is written in this test, yet the column line must follow the title: a
    // missing file gets its header from a row at -1 too.
    EXPECT_EQ(text.find(kGyroCsvColumns), text.find('\n') + 1);
  }
}

TEST_F(GyroAccelCsvTest, ARowWithoutItsFolderIsLost) {
  ASSERT_EQ(::rmdir(folder_.file("data").c_str()), 0);
  EXPECT_FALSE(write_gyro_accel_csv(gyro_csv_row(0.0f, 1)));
  // The 0-second row and the later row are both tried, since starting a file and appending to one
  // must each report the failure.
  EXPECT_FALSE(write_gyro_accel_csv(gyro_csv_row(3.0f, 1)));
  EXPECT_EQ(csv_text(), "");
}

}  // namespace
