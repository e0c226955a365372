// The gyro and accelerometer peak hold between fixes: which report replaces
// the held reading and status, and when the valid flag expires.
#include "dataproc/planter_location/motion_peak_hold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds sequences of reports to a MotionPeakHold and checks the reading, status and validity it
// ends up holding. The parameterized test runs one table entry per case from a fresh object,
// restarting it where a report asks for that. The peak and the status are held independently, so
// they may come from different reports, while validity and time follow the latest one. A separate
// test covers how the valid flag expires.
constexpr int64_t kPeakHoldT0 = 50'000'000;

struct PeakReport {
  // Calls restart just before this report is added.
  bool restart_first;
  bool valid;
  int16_t reading;
  uint8_t status;
};

struct PeakHoldCase {
  const char* name;
  std::vector<PeakReport> reports;
  int16_t peak;
  int32_t status;
};

class MotionPeakHoldTest : public testing::TestWithParam<PeakHoldCase> {};

TEST_P(MotionPeakHoldTest, HoldsThePeakAndTheMostSeriousStatus) {
  MotionPeakHold hold;
  int64_t time_us = kPeakHoldT0;
  for (const PeakReport& report : GetParam().reports) {
    if (report.restart_first) hold.restart();
    // The time advances before each add, so the first report is at 50.1 s and each later one 100
    // ms after the last.
    hold.add(time_us += 100'000, report.valid, report.reading, report.status);
  }
  EXPECT_EQ(hold.peak(), GetParam().peak);
  EXPECT_EQ(hold.status(), GetParam().status);
  // Follows the last report alone, even when the peak came from an earlier one.
  EXPECT_EQ(hold.latest_present(), GetParam().reports.back().valid);
  EXPECT_EQ(hold.time_us(), time_us);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MotionPeakHoldTest,
    testing::Values(
        PeakHoldCase{"first_report_taken_whatever_its_size", {{false, true, 7, 0}}, 7, 0},
        PeakHoldCase{"larger_magnitude_replaces", {{false, true, 100, 0}, {false, true, -300, 0}}, -300, 0},
        PeakHoldCase{"smaller_magnitude_stays", {{false, true, -300, 0}, {false, true, 299, 0}}, -300, 0},
        PeakHoldCase{"invalid_held_reading_is_replaced", {{false, false, 500, 1}, {false, true, 20, 0}}, 20, 0},
        PeakHoldCase{"any_report_replaces_after_an_invalid_one",
                     {{false, true, 50, 0}, {false, false, -80, 0}, {false, true, 10, 0}},
                     10,
                     0},
        PeakHoldCase{"restart_starts_a_new_interval", {{false, true, 900, 2}, {true, true, 5, 0}}, 5, 0},
        PeakHoldCase{
            "status_two_outranks_three", {{false, true, 1, 3}, {false, true, 1, 2}, {false, true, 1, 3}}, 1, 2},
        PeakHoldCase{"status_one_outranks_zero", {{false, true, 1, 0}, {false, true, 1, 1}}, 1, 1},
        PeakHoldCase{"status_zero_does_not_outrank_one", {{false, true, 1, 1}, {false, true, 1, 0}}, 1, 1},
        PeakHoldCase{"codes_above_three_never_outrank", {{false, true, 1, 0}, {false, true, 1, 4}}, 1, 0}),
    [](const testing::TestParamInfo<PeakHoldCase>& param_info) { return std::string(param_info.param.name); });

TEST(MotionPeakHoldExpiry, ValidFlagLastsTwoSecondsAfterItsTime) {
  MotionPeakHold hold;
  // Before the first report the status is -1, which is not one of the reported codes.
  EXPECT_EQ(hold.status(), -1);
  hold.add(kPeakHoldT0, true, 400, 3);
  // The limit is inclusive: at exactly kValidForUs the flag still stands, and one microsecond
  // later it is gone.
  hold.expire(kPeakHoldT0 + MotionPeakHold::kValidForUs);
  EXPECT_TRUE(hold.latest_present());
  hold.expire(kPeakHoldT0 + MotionPeakHold::kValidForUs + 1);
  EXPECT_FALSE(hold.latest_present());
  // Once expired, a smaller reading and a lesser status replace the held ones.
  hold.add(kPeakHoldT0 + 3'000'000, true, 10, 1);
  EXPECT_EQ(hold.peak(), 10);
  EXPECT_EQ(hold.status(), 1);
  EXPECT_TRUE(hold.latest_present());
}

}  // namespace
