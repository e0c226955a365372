// The Lintrel test log file: sections appended per completed check and the
// newest section of each kind read back.
#include "dataproc/health_checks/lintrel/lintrel_test_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Values that print and read back exactly, with the fields that reading
// derives already consistent.
LintrelPowerTestResults sample_power() {
  LintrelPowerTestResults r;
  r.test_state = 7;
  r.test_date = 1500000000;
  r.lnm_count = 2;
  r.swath_control_style = 4;
  r.swath_clutch_type = 8;
  r.lnm_hardware_id = {1, 255};
  for (int m = 0; m < kLintrelTestModules; ++m) {
    for (int q = 0; q < kLintrelPowerQuantities; ++q) {
      const float v = 0.25f * static_cast<float>(m * 10 + q + 1);
      r.no_load[m].*kLintrelPowerQuantityFields[q] = v;
      r.full_load[m].*kLintrelPowerQuantityFields[q] = v + 1;
      r.sensor_output[m].*kLintrelPowerQuantityFields[q] = -v;
    }
  }
  r.no_load_test_passed = 1;
  r.sensor_output_test_passed = 1;
  for (int i = 0; i < kLintrelDriveMotors; ++i) r.drive_motors[i] = {i % 2, 12.5f + i, 0.5f * i, 9.25f};
  r.active_drive_motor = -1;
  r.drive_motors_tested = 3;
  r.drive_motor_test_passed = 1;
  for (int i = 0; i < kLintrelSwathSections; ++i) r.swath_sections[i] = {i % 3 == 0, i - 20, 12.0f + i, 0.125f * i};
  r.active_swath_section = -1;
  r.swath_sections_tested = 18;
  return r;
}

LintrelStabilityTestResults sample_stability() {
  LintrelStabilityTestResults r;
  r.test_state = 3;
  r.test_date = 86400;
  r.drive_motor_count = 6;
  r.active_subtest = 4;
  r.percent_complete = 100;
  r.test_passed = 1;
  r.drive_motor_tested = {1, 1, 0, 1, 0, 1};
  r.drive_motor_stalled = {0, 0, 1, 0, 0, 0};
  for (int m = 0; m < kLintrelDriveMotors; ++m) {
    for (int s = 0; s < kLintrelStabilitySubtests; ++s) {
      r.stability[m][s] = 0.5f * static_cast<float>(m * 4 + s);
      r.average_error[m][s] = -0.75f * static_cast<float>(s);
      r.absolute_error[m][s] = 100.0f + static_cast<float>(m);
    }
  }
  return r;
}

LintrelWiringTestResults sample_wiring() {
  LintrelWiringTestResults r;
  r.test_state = 4;
  r.test_date = -5;
  for (int row = 0; row < kLintrelPlanterRows; ++row) r.autoload_row_failed[row] = static_cast<int8_t>(row * 5 - 128);
  for (int s = 0; s < kLintrelDriveMotors; ++s) {
    LintrelWiringSectionResult& section = r.drive_motor_sections[s];
    section = {s < 4, 1, s % 2};
    section.rows_expected[s * 9] = 1;
    section.rows_detected[s * 9 + 1] = 1;
  }
  r.active_drive_motor_section = -1;
  r.drive_motor_section_total = 4;
  for (int s = 0; s < kLintrelSwathSections; ++s) {
    LintrelWiringSectionResult& section = r.swath_sections[s];
    section = {s < 30, 1, s % 5 == 0};
    section.rows_expected[s] = 1;
    section.rows_detected[53 - s] = 1;
  }
  r.swath_section_count = 30;
  r.active_swath_section = -1;
  r.swath_section_total = 30;
  r.swath_section_test_passed = 1;
  return r;
}

LintrelOrientationTestResults sample_orientation() {
  LintrelOrientationTestResults r;
  r.test_state = 4;
  r.test_date = 2000000000;
  r.starting_max_accel = 1.75f;
  r.stopping_max_accel = -2.5f;
  r.early_start_set = 1;
  r.lnm_orientation = 12;
  return r;  // vertical_min_accel stays the largest float
}

class LintrelTestLogTest : public ::testing::Test {
 protected:
  TempDir dir_;
  LintrelTestLog log_{dir_.file("Orvane_LintrelTests.csv")};
};

TEST_F(LintrelTestLogTest, DefaultPathIsTheDataFolderFile) {
  EXPECT_EQ(LintrelTestLog().path(), "./data/Orvane_LintrelTests.csv");
}

TEST_F(LintrelTestLogTest, EachRecordReadsBackAsWritten) {
  ASSERT_TRUE(log_.append_section(lintrel_power_test_columns, sample_power()));
  ASSERT_TRUE(log_.append_section(lintrel_stability_test_columns, sample_stability()));
  ASSERT_TRUE(log_.append_section(lintrel_wiring_test_columns, sample_wiring()));
  ASSERT_TRUE(log_.append_section(lintrel_orientation_test_columns, sample_orientation()));
  LintrelTestRecords records;
  log_.load(records);
  EXPECT_EQ(records.power, sample_power());
  EXPECT_EQ(records.stability, sample_stability());
  EXPECT_EQ(records.wiring, sample_wiring());
  EXPECT_EQ(records.orientation, sample_orientation());
}

TEST_F(LintrelTestLogTest, PowerSectionLines) {
  ASSERT_TRUE(log_.append_section(lintrel_power_test_columns, LintrelPowerTestResults{}));
  const std::vector<std::string> lines = lines_of(read_file_text(log_.path()));
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[0], "[Lintrel Health Check Voltage / Current Test]");
  EXPECT_EQ(lines[1], "test_state=,Complete");
  EXPECT_EQ(lines[2], "test_date=,1970-01-01T00:00:00Z");
  EXPECT_EQ(lines[5], "swath_clutch_type=,Air Clutches");
  EXPECT_EQ(lines[6], "lnm_hardware_id=,0,0");
  for (const std::string& line : lines) {
    if (line.find("_voltage=,") == std::string::npos || line.rfind("no_load", 0) != 0) continue;
    SCOPED_TRACE(line);
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 2);
  }
}

TEST_F(LintrelTestLogTest, WiringSectionLines) {
  ASSERT_TRUE(log_.append_section(lintrel_wiring_test_columns, LintrelWiringTestResults{}));
  const std::vector<std::string> lines = lines_of(read_file_text(log_.path()));
  ASSERT_EQ(lines.size(), 1u + 10u + 6u + 6u + 54u + 54u);
  EXPECT_EQ(lines[0], "[Lintrel Health Check Setup / Wiring Test]");
  EXPECT_EQ(lines[6].substr(0, 30), "drive_motor_rows_expected_1=,N");
  EXPECT_EQ(lines.back().substr(0, 33), "swath_section_count=,0");
  EXPECT_EQ(lines[lines.size() - 3].substr(0, 34), "swath_section_rows_detected_54=,No");
}

TEST_F(LintrelTestLogTest, LastSectionOfEachKindWins) {
  LintrelPowerTestResults first = sample_power();
  first.lnm_count = 1;
  LintrelOrientationTestResults orientation = sample_orientation();
  orientation.test_date = 42;
  ASSERT_TRUE(log_.append_section(lintrel_power_test_columns, first));
  ASSERT_TRUE(log_.append_section(lintrel_wiring_test_columns, sample_wiring()));
  ASSERT_TRUE(log_.append_section(lintrel_power_test_columns, LintrelPowerTestResults{}));
  ASSERT_TRUE(log_.append_section(lintrel_orientation_test_columns, orientation));

  LintrelTestRecords records;
  records.stability = sample_stability();  // no stability section: loads empty
  log_.load(records);
  EXPECT_EQ(records.power.lnm_count, 0);
  EXPECT_EQ(records.power.test_date, 0);  // the orientation section after it does not spill in
  EXPECT_EQ(records.wiring, sample_wiring());
  EXPECT_EQ(records.orientation, orientation);
  EXPECT_EQ(records.stability, LintrelStabilityTestResults{});
}

TEST_F(LintrelTestLogTest, DamagedFileReadsWhatItCan) {
  const std::string long_line = "lnm_count=,1" + std::string(LintrelTestLog::kMaxLineLength * 3, '0');
  write_file_text(log_.path(),
                  "lnm_count=,2\n"  // before any section
                  "[Lintrel Health Check Voltage / Current Test]\n" +
                      long_line +
                      "\n"
                      "garbage without equals\n"
                      "no_load_test_passed=,Yes\n"
                      "[Lintrel Health Check Orientation Test]\n"
                      "lnm_orientation=,7");
  LintrelTestRecords records;
  log_.load(records);
  EXPECT_EQ(records.power.lnm_count, 0);  // the cut line holds a number beyond the range
  EXPECT_EQ(records.power.no_load_test_passed, 1);
  EXPECT_EQ(records.orientation.lnm_orientation, 7);
  EXPECT_EQ(records.orientation.test_state, 4);  // a loaded record reads as completed
}

TEST_F(LintrelTestLogTest, UnopenableFileWritesNothingAndLeavesTheRecords) {
  const LintrelTestLog missing(dir_.file("no_such_folder/Orvane_LintrelTests.csv"));
  EXPECT_FALSE(missing.append_section(lintrel_orientation_test_columns, sample_orientation()));
  EXPECT_EQ(read_file_text(missing.path()), "");
  LintrelTestRecords records;
  records.orientation = sample_orientation();
  records.power = sample_power();
  EXPECT_EQ(missing.load(records), 0);
  EXPECT_EQ(records.orientation, sample_orientation());
  EXPECT_EQ(records.power, sample_power());
}

TEST_F(LintrelTestLogTest, AnyHeaderLikeLineEndsTheOpenSection) {
  write_file_text(log_.path(),
                  "[Lintrel Health Check Voltage / Current Test]\n"
                  "lnm_count=,1\n"
                  "[Lintrel Health Check Setup / Wiring Test]\n"
                  "lnm_count=,2\n"
                  "swath_section_count=,5\n"
                  "[Lintrel Health Check of another kind]\n"
                  "swath_section_count=,9\n");
  LintrelTestRecords records;
  EXPECT_EQ(log_.load(records), 1);
  EXPECT_EQ(records.power.lnm_count, 1);
  EXPECT_EQ(records.wiring.swath_section_count, 5);
}

TEST_F(LintrelTestLogTest, ASectionStillOpenAtTheLineLimitIsNotLoaded) {
  std::string text =
      "[Lintrel Health Check Orientation Test]\nlnm_orientation=,3\n"
      "[Lintrel Health Check Voltage / Current Test]\nlnm_count=,1\n";
  for (int line = 4; line < LintrelTestLog::kMaxFileLines + 10; ++line) text += "x\n";
  write_file_text(log_.path(), text);
  LintrelTestRecords records;
  EXPECT_EQ(log_.load(records), 1);
  EXPECT_EQ(records.orientation.lnm_orientation, 3);
  EXPECT_EQ(records.power.lnm_count, 0);
}

TEST_F(LintrelTestLogTest, ClearEmptiesAllFour) {
  LintrelTestRecords records{sample_power(), sample_stability(), sample_wiring(), sample_orientation()};
  LintrelTestLog::clear(records);
  EXPECT_EQ(records.power, LintrelPowerTestResults{});
  EXPECT_EQ(records.stability, LintrelStabilityTestResults{});
  EXPECT_EQ(records.wiring, LintrelWiringTestResults{});
  EXPECT_EQ(records.orientation, LintrelOrientationTestResults{});
}

// The export copies the whole log, byte for byte, into the display's folder
// on the drive.
class LintrelTestLogExportTest : public LintrelTestLogTest {
 protected:
  ScopedWorkingDir cwd_{dir_.path()};
};

TEST_F(LintrelTestLogExportTest, CopiesTheLogToTheDisplaysFolderOnTheDrive) {
  ASSERT_TRUE(log_.append_section(lintrel_power_test_columns, sample_power()));
  ASSERT_TRUE(log_.append_section(lintrel_orientation_test_columns, sample_orientation()));
  EXPECT_TRUE(log_.export_csv(42));
  EXPECT_EQ(read_file_text("usb/DisplayUnit_0000042/Orvane_LintrelTests.csv"), read_file_text(log_.path()));
}

TEST_F(LintrelTestLogExportTest, WithoutALogThereIsNothingToCopy) {
  EXPECT_TRUE(log_.export_csv(42));
  EXPECT_FALSE(std::filesystem::exists("usb/DisplayUnit_0000042/Orvane_LintrelTests.csv"));
}

TEST_F(LintrelTestLogExportTest, AFailedCopyIsReported) {
  ASSERT_TRUE(log_.append_section(lintrel_power_test_columns, sample_power()));
  std::filesystem::create_directories("usb");
  write_file_text("usb/DisplayUnit_0000042", "a file in the folder's place");
  EXPECT_FALSE(log_.export_csv(42));
}

}  // namespace
