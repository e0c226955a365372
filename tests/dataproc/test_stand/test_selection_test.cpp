// Browsing and editing the stored runs: loading with and without the held
// live seeds, stepping, editing a column, deleting, clearing, and the
// refusals with their messages.
#include <gtest/gtest.h>

#include <string>

#include "dataproc/test_stand/test_stand_fixture.h"

namespace test_stand_test {
namespace {

// Checks how the shown run follows the log as runs are loaded, edited, deleted and cleared. The
// tests put runs 1 to 3 straight into the module's log, act through its public calls, then read
// back the selection, the shown record, the summaries and the posted blocks. A refused call has to
// leave the state and selection as they were. The module is shared by the whole process, so direct
// access to it goes through its mutex.
class TestSelectionTest : public TestStandTest {
 protected:
  // Three runs, 1 to 3, stored without running them.
  void store_runs() {
    // The module is started before runs are inserted into its log. The inserts bypass a test run,
    // so the next test number and the held seeds know nothing of them.
    start();
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    CalvexUltraTestStand& stand = calvex_ultra_test_stand();
    for (uint32_t number = 1; number <= 3; ++number) {
      CalvexUltraTestRecord run{};
      run.test_number = number;
      // Run 2 has 200 seeds, which lets a test tell from the count which run was loaded.
      run.seed_count = static_cast<int32_t>(number * 100);
      bool full = false;
      // A failed assertion ends this helper only; the calling test goes on.
      ASSERT_TRUE(stand.log.insert(run, &full, 0.0F));
    }
  }
  static int32_t selected() {
    // Takes the mutex for the one read, so the tests call it with no lock of their own held.
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    return calvex_ultra_test_stand().selected_test;
  }
  static uint32_t shown_run() { return calvex_ultra_get_test_record().test_number; }
};

TEST_F(TestSelectionTest, LoadingARunShowsItAsTheCompletedRun) {
  store_runs();
  std::string message;
  ASSERT_TRUE(load_calvex_ultra_test(2, false, &message));
  EXPECT_EQ(shown_run(), 2U);
  // The unary plus makes a copy, because the assertion takes its arguments by reference and a
  // packed field cannot be bound to one.
  EXPECT_EQ(+calvex_ultra_get_test_record().seed_count, 200);
  EXPECT_TRUE(calvex_ultra_log_test_selected());
  EXPECT_FALSE(calvex_ultra_live_settings());
  EXPECT_TRUE(load_next_test());
  EXPECT_EQ(selected(), 3);
  // Run 3 is the last, so the step is refused and the selection stays; the same holds below run 1.
  EXPECT_FALSE(load_next_test()) << "no newer run";
  EXPECT_EQ(selected(), 3);
  EXPECT_TRUE(load_previous_test());
  EXPECT_TRUE(load_previous_test());
  EXPECT_EQ(selected(), 1);
  EXPECT_FALSE(load_previous_test());
  // Run 9 does not exist. The failed load must not disturb the selected run 1.
  EXPECT_FALSE(load_calvex_ultra_test(9, false, &message));
  EXPECT_EQ(message, "Error locating the data for the selected test.");
  EXPECT_EQ(selected(), 1);
}

TEST_F(TestSelectionTest, LoadingIsRefusedWhileATestRuns) {
  store_runs();
  for (const int32_t state : {CXULTRA_TEST_START, CXULTRA_TEST_RUNNING, CXULTRA_TEST_ENDING}) {
    SCOPED_TRACE(state);
    {
      // The state is forced, and the inner block releases the lock before the module is called.
      std::lock_guard lock(calvex_ultra_test_stand_mutex());
      calvex_ultra_test_stand().status.test_state = state;
    }
    std::string message;
    EXPECT_FALSE(load_calvex_ultra_test(2, false, &message));
    EXPECT_EQ(message, "Another test is in progress.");
    EXPECT_EQ(+calvex_ultra_get_status().test_state, state);
    // Emptied so that the text compared next can only come from the clearing call.
    message.clear();
    EXPECT_FALSE(calvex_ultra_clear_log(1, 2, &message));
    EXPECT_EQ(message, "The test log cannot be cleared while a test is in progress.");
  }
  EXPECT_EQ(calvex_ultra_test_summaries().size(), 3U);
}

TEST_F(TestSelectionTest, TheNewestRunStaysShownOnlyWhenItsSeedsAreHeld) {
  store_runs();
  ASSERT_TRUE(load_newest_test(nullptr));
  EXPECT_EQ(+calvex_ultra_get_status().test_state, CXULTRA_TEST_IDLE) << "run 3's seeds are not held";
  EXPECT_EQ(selected(), -1);
  // The stored runs went in after the start, so the number is moved past them by hand. The run
  // made here has its seeds in memory, unlike run 3.
  in_.settings.test_number = 4;
  run_test();
  ASSERT_TRUE(load_newest_test(nullptr));
  EXPECT_EQ(+calvex_ultra_get_status().test_state, CXULTRA_TEST_COMPLETE);
  EXPECT_EQ(selected(), 4);
  EXPECT_EQ(+calvex_ultra_get_status().loaded_from_log, 0);
  EXPECT_TRUE(calvex_ultra_live_settings());
}

TEST_F(TestSelectionTest, EditingAColumnReloadsTheRun) {
  store_runs();
  // With no run selected there is no row to change.
  EXPECT_FALSE(calvex_ultra_update_field("memo", "none selected"));
  ASSERT_TRUE(load_calvex_ultra_test(2, false, nullptr));
  // Both kinds of quote must come back unchanged from the store.
  EXPECT_TRUE(calvex_ultra_update_field("memo", "it's \"dusty\""));
  EXPECT_STREQ(calvex_ultra_get_test_record().memo.data(), "it's \"dusty\"");
  EXPECT_TRUE(calvex_ultra_completed_test_selected());
  // Only a plain column name is accepted. Pasted into an SQL update, this text would also set
  // seed_count to 1, which the check for 200 rules out.
  EXPECT_FALSE(calvex_ultra_update_field("memo = 'x', seed_count", "1"));
  EXPECT_FALSE(calvex_ultra_update_field("nonsense", "1"));
  EXPECT_EQ(+calvex_ultra_get_test_record().seed_count, 200);
  // The result is dropped; the look is there so that the count at the end covers the customer name
  // edit alone.
  posted<CalvexUltraTestSummary>(GUI_DATA_IN_CXULTRA_LOG_ROW);
  // 40 characters go in and the summary keeps the first 30.
  EXPECT_TRUE(calvex_ultra_update_field("customer_name", std::string(40, 'c')));
  const CalvexUltraTestSummary entry = calvex_ultra_test_summaries().at(2);
  EXPECT_EQ(std::string(entry.customer_name.data()), std::string(30, 'c'));
  EXPECT_EQ(posted<CalvexUltraTestSummary>(GUI_DATA_IN_CXULTRA_LOG_ROW).size(), 1U);
}

TEST_F(TestSelectionTest, DeletingMovesToTheNextNewerRunOrToIdle) {
  store_runs();
  std::string message;
  EXPECT_FALSE(calvex_ultra_can_delete(&message));
  EXPECT_EQ(message, "A completed test must be selected before it can be deleted.");
  ASSERT_TRUE(load_calvex_ultra_test(2, false, nullptr));
  EXPECT_TRUE(calvex_ultra_can_delete(nullptr));
  ASSERT_TRUE(calvex_ultra_delete_selected(&message));
  EXPECT_EQ(posted<int32_t>(GUI_DATA_IN_CXULTRA_LOG_DELETE), std::vector<int32_t>{2});
  // From run 2 the selection goes up to 3, not down to 1.
  EXPECT_EQ(selected(), 3);
  EXPECT_EQ(shown_run(), 3U);
  EXPECT_TRUE(calvex_ultra_log_test_selected());
  ASSERT_TRUE(calvex_ultra_delete_selected(&message));
  // Run 3 has no newer one, so nothing is selected although run 1 is still stored.
  EXPECT_EQ(+calvex_ultra_get_status().test_state, CXULTRA_TEST_IDLE) << "the newest run was deleted";
  EXPECT_EQ(selected(), -1);
  EXPECT_EQ(calvex_ultra_test_summaries().size(), 1U);
  EXPECT_FALSE(calvex_ultra_delete_selected(&message));
}

TEST_F(TestSelectionTest, ClearingEmptiesTheLogAndTellsTheFieldMapWriter) {
  store_runs();
  ASSERT_TRUE(load_calvex_ultra_test(2, false, nullptr));
  // A value clearing would not produce, so the 1 expected below must have been written by the
  // clear.
  outputs_.test_number = 99;
  ASSERT_TRUE(calvex_ultra_clear_log(11, 22, nullptr));
  EXPECT_TRUE(calvex_ultra_test_summaries().empty());
  EXPECT_EQ(outputs_.test_number, 1U);
  EXPECT_EQ(+calvex_ultra_get_status().test_state, CXULTRA_TEST_IDLE);
  using Command = RecordingTestStandOutputs::TransferCommand;
  // The two numbers given to the clear are passed on in both commands, in this order.
  EXPECT_EQ(outputs_.transfer_commands, (std::vector<Command>{{0, 11, 22, false}, {7, 11, 22, true}}));
  // The module lets go of the log before the same folder is opened again; the empty reload shows
  // that the clearing reached the disk.
  calvex_ultra_shutdown();
  CalvexUltraTestLog reopened(dir_.file("data"));
  ASSERT_TRUE(reopened.open({}));
  EXPECT_EQ(reopened.load_summaries(), 0U);
}

TEST_F(TestSelectionTest, StartingMovesTheNextNumberPastTheStoredRuns) {
  store_runs();
  calvex_ultra_shutdown();
  // Zeroed so that the 4 can only come from the second start. The setting of 2 is too low, as run
  // 3 is the highest stored.
  outputs_.test_number = 0;
  in_.settings.test_number = 2;
  calvex_ultra_start(in_);
  EXPECT_EQ(outputs_.test_number, 4U);
  // The shown record already has the next number, but it is not stored: the log still has three
  // runs.
  EXPECT_EQ(shown_run(), 4U);
  EXPECT_EQ(calvex_ultra_test_summaries().size(), 3U);
}

}  // namespace
}  // namespace test_stand_test
