// The test stand's requests: which states start and stop a test, the
// messages of the refusals, loading a stored run with and without leaving
// the log, and the status and run they post to the GUI.
#include "dataproc/down_force/calvex_ultra_test_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataproc/gui_block_inbox.h"
#include "packets/gui_packets.h"

namespace calvex_ultra_test_calls_test {
namespace {

std::size_t block_size(int32_t type) {
  switch (type) {
    case GUI_DATA_IN_CXULTRA_TEST_STATE:
      return sizeof(GuiCxUltraTestState);
    case GUI_DATA_IN_CXULTRA_TEST_DATA:
      return sizeof(GuiCxUltraTestRecord);
    default:
      return 0;
  }
}

class CalvexUltraTestCallsTest : public GuiBlockPostsTest {
 protected:
  CalvexUltraTestCallsTest() : GuiBlockPostsTest(&block_size) { calvex_ultra_reset_test_stand(); }
  ~CalvexUltraTestCallsTest() override { calvex_ultra_reset_test_stand(); }

  static void set_stand(int32_t state, int32_t previous_run, int32_t log_view, std::vector<int32_t> runs = {}) {
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    CalvexUltraTestStand& stand = calvex_ultra_test_stand();
    stand.status.cx_test_state = state;
    stand.status.cx_previous_run = previous_run;
    stand.status.cx_log_view = log_view;
    stand.selected_run = previous_run == 1 ? 3 : -1;
    for (const int32_t run : runs) {
      GuiCxUltraTestRecord record{run};
      record.cx_seed_count = static_cast<int16_t>(run * 100);
      stand.test_log[run] = record;
    }
  }
  static CalvexUltraTestStand stand() {
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    return calvex_ultra_test_stand();
  }
  GuiCxUltraTestState posted_status() { return last_posted<GuiCxUltraTestState>(GUI_DATA_IN_CXULTRA_TEST_STATE); }
};

TEST_F(CalvexUltraTestCallsTest, StartAndStopFollowTheTestState) {
  struct Case {
    const char* call;
    int32_t state;
    bool accepted;
    int32_t state_after;
    const char* message;
  };
  const Case cases[] = {
      {"start", 0, true, 1, ""},
      {"start", 4, true, 1, ""},
      {"start", 1, false, 1, "Another test is already in progress."},
      {"start", 2, false, 2, "Another test is already in progress."},
      {"start", 3, false, 3, "Another test is already in progress."},
      {"stop", 2, true, 3, ""},
      {"stop", 1, true, 3, ""},
      {"stop", 7, true, 3, ""},
      {"stop", 0, false, 0, "A test is not currently in progress."},
      {"stop", 4, false, 4, "A test is not currently in progress."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.call << " in state " << c.state);
    set_stand(c.state, 1, 1);
    std::string message;
    const bool accepted =
        std::string(c.call) == "start" ? calvex_ultra_start_test(&message) : calvex_ultra_stop_test(&message);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(message, c.message);
    const GuiCxUltraTestState status = posted_status();
    EXPECT_EQ(status.cx_test_state, c.state_after);
    EXPECT_EQ(stand().status.cx_test_state, c.state_after);
    const bool start_accepted = accepted && std::string(c.call) == "start";
    EXPECT_EQ(status.cx_previous_run, start_accepted ? 0 : 1);
    EXPECT_EQ(status.cx_log_view, start_accepted ? 0 : 1);
    EXPECT_EQ(stand().selected_run, start_accepted ? -1 : 3);
  }
  // Without a message text the refusal still answers false.
  set_stand(0, 0, 0);
  EXPECT_FALSE(calvex_ultra_stop_test(nullptr));
}

TEST_F(CalvexUltraTestCallsTest, AQueryLoadsTheRunAsThePreviousRunWhileTheLogIsBrowsed) {
  set_stand(0, 0, 0, {2, 5, 9});
  std::string message = "unchanged";
  EXPECT_TRUE(calvex_ultra_test_log_query(5, 0, &message));
  EXPECT_EQ(message, "unchanged");
  const GuiCxUltraTestRecord run = last_posted<GuiCxUltraTestRecord>(GUI_DATA_IN_CXULTRA_TEST_DATA);
  EXPECT_EQ(run.cx_current_test_id, 5);
  EXPECT_EQ(run.cx_seed_count, 500);
  const GuiCxUltraTestState status = posted_status();
  EXPECT_EQ(status.cx_test_state, 4);
  EXPECT_EQ(status.cx_previous_run, 1);
  EXPECT_EQ(status.cx_log_view, 1);
  EXPECT_EQ(stand().selected_run, 5);
}

TEST_F(CalvexUltraTestCallsTest, LeavingTheLogKeepsOnlyTheLatestRunSelected) {
  struct Case {
    int32_t run;
    int32_t state;
    int32_t previous_run;
    int32_t selected;
  };
  const Case cases[] = {{9, 4, 1, 9}, {5, 0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    set_stand(4, 1, 1, {2, 5, 9});
    EXPECT_TRUE(calvex_ultra_test_log_query(c.run, 1, nullptr));
    EXPECT_EQ(last_posted<GuiCxUltraTestRecord>(GUI_DATA_IN_CXULTRA_TEST_DATA).cx_current_test_id, c.run);
    const GuiCxUltraTestState status = posted_status();
    EXPECT_EQ(status.cx_test_state, c.state);
    EXPECT_EQ(status.cx_previous_run, c.previous_run);
    EXPECT_EQ(status.cx_log_view, 0);
    EXPECT_EQ(stand().selected_run, c.selected);
  }
}

TEST_F(CalvexUltraTestCallsTest, RefusedQueriesChangeAndPostNothing) {
  struct Case {
    int32_t state;
    int32_t run;
    const char* message;
  };
  const Case cases[] = {
      {2, 5, "Another test is in progress."},
      {1, 5, "Another test is in progress."},
      {0, 4, "Error locating the data for the selected test."},
      {4, -1, "Error locating the data for the selected test."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.run);
    set_stand(c.state, 0, 0, {2, 5});
    std::string message;
    EXPECT_FALSE(calvex_ultra_test_log_query(c.run, 0, &message));
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(posted<GuiCxUltraTestState>(GUI_DATA_IN_CXULTRA_TEST_STATE).empty());
    EXPECT_TRUE(posted<GuiCxUltraTestRecord>(GUI_DATA_IN_CXULTRA_TEST_DATA).empty());
    EXPECT_EQ(stand().status.cx_test_state, c.state);
    EXPECT_EQ(stand().selected_run, -1);
  }
}

TEST_F(CalvexUltraTestCallsTest, ExitingTheLogLoadsTheNewestRunOrFailsSilentlyWhenEmpty) {
  set_stand(4, 1, 1);
  std::string message;
  EXPECT_FALSE(calvex_ultra_exit_log(&message));
  EXPECT_EQ(message, "");
  EXPECT_TRUE(posted<GuiCxUltraTestState>(GUI_DATA_IN_CXULTRA_TEST_STATE).empty());

  set_stand(4, 1, 1, {2, 5, 9});
  EXPECT_TRUE(calvex_ultra_exit_log(&message));
  EXPECT_EQ(last_posted<GuiCxUltraTestRecord>(GUI_DATA_IN_CXULTRA_TEST_DATA).cx_current_test_id, 9);
  const GuiCxUltraTestState status = posted_status();
  EXPECT_EQ(status.cx_test_state, 4);
  EXPECT_EQ(status.cx_log_view, 0);
  EXPECT_EQ(status.cx_previous_run, 1);

  set_stand(2, 0, 0, {2});
  EXPECT_FALSE(calvex_ultra_exit_log(&message));
  EXPECT_EQ(message, "Another test is in progress.");
}

}  // namespace
}  // namespace calvex_ultra_test_calls_test
