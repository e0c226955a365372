// The data processing thread's holder of the Lintrel results: loaded from
// the log at start-up, extended by each completed run, posted whole to the
// GUI whenever it changes.
#include "dataproc/health_checks/lintrel/lintrel_test_holder.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "packets/gui_packets.h"
#include "support/health_check_run.h"
#include "support/temp_dir.h"

namespace {

class LintrelTestHolderTest : public ::testing::Test {
 protected:
  GuiLintrelTestLogRecord posted() const { return outputs_.last_gui_record<GuiLintrelTestLogRecord>(); }

  TempDir dir_;
  RecordingHealthCheckOutputs outputs_;
  LintrelTestHolder holder_{outputs_, dir_.file("Orvane_LintrelTests.csv")};
};

TEST_F(LintrelTestHolderTest, WithoutAFileTheLoadLeavesTheHolderAndPostsNothing) {
  holder_.clear();
  EXPECT_EQ(holder_.load(), 0);
  EXPECT_EQ(holder_.records().power, LintrelPowerTestResults{});
  EXPECT_TRUE(outputs_.gui_types.empty());
}

TEST_F(LintrelTestHolderTest, AStoredRunIsAppendedPostedAndLoadedBackAsCompleted) {
  LintrelWiringTestResults wiring;
  wiring.test_state = 4;
  wiring.test_date = 1'700'000'000;
  wiring.swath_section_count = 3;
  holder_.store(wiring);
  ASSERT_EQ(outputs_.gui_types, std::vector<int32_t>{GUI_DATA_IN_LINTREL_TEST_LOG});
  EXPECT_EQ(posted().wiring.swath_section_count, 3);

  LintrelOrientationTestResults orientation;
  orientation.test_state = 4;
  orientation.lnm_orientation = 7;
  holder_.store(orientation);
  EXPECT_EQ(posted().orientation.lnm_orientation, 7);
  EXPECT_EQ(posted().wiring.swath_section_count, 3);  // the holder is posted whole

  RecordingHealthCheckOutputs restarted_outputs;
  LintrelTestHolder restarted(restarted_outputs, holder_.log().path());
  restarted.clear();
  EXPECT_EQ(restarted.load(), 1);
  EXPECT_EQ(restarted.records().wiring.swath_section_count, 3);
  EXPECT_EQ(restarted.records().wiring.test_state, 4);
  EXPECT_EQ(restarted.records().orientation.test_state, 4);
  EXPECT_EQ(restarted.records().power.test_state, 0);  // no power section
  ASSERT_EQ(restarted_outputs.gui_types, std::vector<int32_t>{GUI_DATA_IN_LINTREL_TEST_LOG});
  EXPECT_EQ(restarted_outputs.last_gui.size(), sizeof(GuiLintrelTestLogRecord));
}

TEST_F(LintrelTestHolderTest, TheClearedHolderIsTheGuisFreshRecord) {
  holder_.clear();
  // The record as the GUI packet carries it, compared field by field (the
  // padding between fields holds anything).
  const auto sent = std::bit_cast<GuiLintrelTestLogRecord>(holder_.records());
  const GuiLintrelTestLogRecord fresh{};
  EXPECT_TRUE(sent == fresh);
  EXPECT_EQ(fresh.power.swath_clutch_type, 1);
  EXPECT_EQ(fresh.orientation.vertical_min_accel, 3.4028235e38f);
}

}  // namespace
