/*
 * Runs the load sensor zeroing on hand-made sensor states and checks what it commits, reports and
 * shows. Raw counts go in through a DownForceStatus and the present offsets through a planter
 * config; the results come back as return values and as offset lists, popups and events recorded
 * by the outputs object. Automatic zeroing is fed one reading per call, so the zeroing object
 * carries its readings between calls, while the manual calls decide from a single status.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dataproc/down_force/down_force_fixture.h"
#include "dataproc/down_force/row_load/zero_offsets.h"

namespace {

// The committed list of 54 offsets: these first, 0 beyond.
std::vector<int32_t> committed_offsets(std::initializer_list<int32_t> first) {
  std::vector<int32_t> offsets(first);
  offsets.resize(kDownForceBlockRows, 0);
  return offsets;
}

class ZeroOffsetsTest : public ::testing::Test {
 protected:
  // Row r reads readings[r] raw counts, present.
  void read(std::initializer_list<int32_t> readings) {
    // Rows past the end of the list keep what they held, so a shorter list on a used status leaves
    // old sensors present.
    int row = 0;
    for (const int32_t reading : readings) {
      status_.rows[static_cast<std::size_t>(row)].sensor_flags = kLoadSensorPresent;
      status_.rows[static_cast<std::size_t>(row)].raw_reading = reading;
      ++row;
    }
  }

  RecordingDownForceOutputs outputs_;
  LoadSensorZeroing zeroing_{outputs_};
  DownForceStatus status_{};
  veltrin::config::PlanterConfig config_ = down_force_config(3);
};

TEST_F(ZeroOffsetsTest, AutoZeroTakesTheMeanOfThreeCloseReadingsFarFromTheOffset) {
  struct Case {
    const char* name;
    std::array<int32_t, 3> readings;
    int32_t offset;
    bool sets;
  };
  // The first case spreads over 1010 - 1000 = 10 counts and passes; 11 is too much. In the third
  // the mean 1005 lies 25 from the offset 1030, too near to be replaced.
  for (const Case& c : {Case{"close readings", {1000, 1005, 1010}, 2000, true},
                        Case{"spread of 11", {1000, 1011, 1005}, 2000, false},
                        Case{"a reading within 40", {1000, 1005, 1010}, 1030, false}}) {
    SCOPED_TRACE(c.name);
    // New objects for each case, or readings of one case would count towards the next.
    RecordingDownForceOutputs outputs;
    LoadSensorZeroing zeroing(outputs);
    veltrin::config::PlanterConfig config = down_force_config(1);
    config.mutable_sensors()->mutable_load()->mutable_row(0)->set_zero_offset(c.offset);
    DownForceStatus status{};
    status.rows[0].sensor_flags = kLoadSensorPresent;
    for (const int32_t reading : c.readings) {
      status.rows[0].raw_reading = reading;
      zeroing.auto_zero(status, config);
    }
    ASSERT_EQ(outputs.offset_commits.size(), c.sets ? 1u : 0u);
    if (c.sets) {
      EXPECT_EQ(outputs.offset_commits[0], committed_offsets({1005}));
      ASSERT_EQ(outputs.events.size(), 1u);
      EXPECT_EQ(outputs.events[0].code, 403);
      EXPECT_EQ(outputs.events[0].text, " from 2.00 to 1.00");  // 1.005 in binary lies below
    }
  }
}

TEST_F(ZeroOffsetsTest, ZeroingReportsTheRowOutOfRangeAndSetsTheOthers) {
  read({1200, 60000, 1300});
  // The result is 0 although two rows are committed; the popup and the commit tell which ones.
  EXPECT_EQ(zeroing_.set_zero_offsets(status_, config_), 0);
  ASSERT_EQ(outputs_.popups.size(), 1u);
  EXPECT_EQ(outputs_.popups[0], "Zero calibration complete on rows 1, 3.  Error calibrating row 2.");
  ASSERT_EQ(outputs_.offset_commits.size(), 1u);
  EXPECT_EQ(outputs_.offset_commits[0], committed_offsets({1200, kTestZeroOffset, 1300}));
  EXPECT_EQ(outputs_.events.size(), 2u);
}

TEST_F(ZeroOffsetsTest, ZeroingWithoutAcceptableReadingsChangesNothing) {
  struct Case {
    std::initializer_list<int32_t> readings;
    const char* text;
  };
  for (const Case& c :
       {Case{{60000}, "The down force sensor reading is out of the acceptable range for zero calibration."},
        Case{{60000, 70000}, "The down force sensor readings are out of the acceptable range for zero calibration."},
        Case{{}, "There are no down force sensors to calibrate."}}) {
    RecordingDownForceOutputs outputs;
    LoadSensorZeroing zeroing(outputs);
    // read() does not clear rows, and the last case needs a status without sensors.
    status_ = DownForceStatus{};
    read(c.readings);
    EXPECT_EQ(zeroing.set_zero_offsets(status_, config_), 0);
    ASSERT_EQ(outputs.popups.size(), 1u);
    EXPECT_EQ(outputs.popups[0], c.text);
    EXPECT_TRUE(outputs.offset_commits.empty());
  }
}

TEST_F(ZeroOffsetsTest, OneRowsOffsetIsBoundedAndKeepsTheOthers) {
  read({1200, 1300, 1400});
  // 777 must come back in the commit: a list covers the whole block, so the untouched rows are
  // filled from the config and not from their readings.
  config_.mutable_sensors()->mutable_load()->mutable_row(2)->set_zero_offset(777);
  EXPECT_EQ(zeroing_.set_zero_offset(1, 50001, status_, config_), 0);
  EXPECT_EQ(zeroing_.set_zero_offset(5, 100, status_, config_), 0);
  EXPECT_TRUE(outputs_.offset_commits.empty());
  EXPECT_EQ(zeroing_.set_zero_offset(1, 50000, status_, config_), 1);
  ASSERT_EQ(outputs_.offset_commits.size(), 1u);
  EXPECT_EQ(outputs_.offset_commits[0], committed_offsets({kTestZeroOffset, 50000, 777}));
  ASSERT_EQ(outputs_.events.size(), 1u);
  EXPECT_EQ(outputs_.events[0].code, 401);
  EXPECT_EQ(outputs_.events[0].text, " to 50.00");
}

}  // namespace
