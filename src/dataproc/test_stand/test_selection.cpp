// Browsing and editing the stored runs: loading one as the completed run,
// stepping to its neighbours, changing a column, deleting it, clearing the
// log.
#include <cstring>

#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/test_stand/test_log_columns.h"
#include "dataproc/test_stand/test_log_statement.h"
#include "dataproc/test_stand/test_stand.h"
#include "dataproc/test_stand/test_stand_internal.h"
#include "dataproc/test_stand/test_stand_outputs.h"
#include "debuglog/debug_log.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kTransferCommandClear = 0;
constexpr int32_t kTransferCommandRemoveItems = 7;

// The caller must hold the mutex, since a std::mutex cannot be taken twice by one thread. A test
// in progress is refused before anything is changed or posted; past that check the status and the
// record go out whether or not the run could be read.
bool load_locked(CalvexUltraTestStand& stand, int32_t test_number, bool only_if_held, std::string* message) {
  CalvexUltraTestStatus& status = stand.status;
  bool loaded = false;
  if (status.test_state != CXULTRA_TEST_IDLE && status.test_state != CXULTRA_TEST_COMPLETE) {
    return answer(message, "Another test is in progress.");
  }
  // Filled as a local copy first, so a failed read does not by itself disturb the stand's current
  // record.
  CalvexUltraTestRecord record{};
  if (stand.log.summaries().count(test_number) == 0) {
    answer(message, "Error locating the data for the selected test.");
  } else if (!stand.log.is_open()) {
    answer(message, "Error accessing test log database.");
  } else if (!stand.log.read_test(static_cast<uint32_t>(test_number), &record)) {
    answer(message, "Error retrieving the data for the selected test.");
  } else {
    // Has to come before the assignment below: it clears the results in stand.record, so the other
    // way round it would wipe the run just read. It also drops the histogram and sums of the run
    // shown before.
    initialize_test_data(stand);
    stand.record = record;
    stand.selected_test = test_number;
    status.live_settings = 0;
    debug_printf(DLOG_TS "Updating state for a completed, previous test due to load_calvex_ultra_test\n",
                 get_current_time_us());
    status.test_state = CXULTRA_TEST_COMPLETE;
    status.completed_test_selected = 1;
    status.loaded_from_log = 1;
    loaded = true;
  }
  if (only_if_held) {
    // The run stays selected only when the statistics hold the same run number. If run 7 is loaded
    // while they hold run 6, the results are cleared again and the stand goes idle with
    // selected_test at -1. A failed load ends the same way.
    if (!loaded || test_number != stand.statistics.held_test_number()) {
      initialize_test_data(stand);
      status.test_state = CXULTRA_TEST_IDLE;
      status.completed_test_selected = 0;
      stand.selected_test = -1;
    }
    // Set in both outcomes and undoing the two flags of the load above: the run then counts as
    // live rather than opened from the log, which calvex_ultra_log_test_selected and
    // calvex_ultra_live_settings report.
    status.loaded_from_log = 0;
    status.live_settings = 1;
  }
  post_status(stand, false);
  post_record(stand, stand.inputs.now_us);
  return loaded;
}

// The list entry before (step -1) or after (+1) the selected run; 0: none.
int32_t neighbour_of_selected(const CalvexUltraTestStand& stand, int32_t step) {
  // The list is ordered by run number, and the iterators must not step past its ends. With runs 3,
  // 5 and 9 and run 5 selected, -1 gives 3 and +1 gives 9; with run 9 selected, +1 gives 0.
  const CalvexUltraTestSummaries& list = stand.log.summaries();
  const auto found = list.find(stand.selected_test);
  if (found == list.end()) return 0;
  if (step < 0) return found == list.begin() ? 0 : std::prev(found)->first;
  const auto next = std::next(found);
  return next == list.end() ? 0 : next->first;
}

// Drops the selection but neither clears results nor posts anything; the callers run
// initialize_test_data themselves.
void go_idle(CalvexUltraTestStand& stand) {
  stand.status.test_state = CXULTRA_TEST_IDLE;
  stand.status.completed_test_selected = 0;
  stand.status.loaded_from_log = 0;
  stand.selected_test = -1;
}

// Asks for more than a completed state: the run must also still be in the list, so an edit cannot
// target a number that has no entry.
bool selected_run_listed(const CalvexUltraTestStand& stand) {
  return stand.status.test_state == CXULTRA_TEST_COMPLETE && stand.selected_test > 0 &&
         stand.log.summaries().count(stand.selected_test) != 0;
}

// Finding the neighbour and loading it happen under one lock, so the list and the selection cannot
// change in between. At either end of the list it returns false and leaves the stand as it is.
bool load_neighbour(int32_t step) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  const int32_t neighbour = neighbour_of_selected(stand, step);
  return neighbour > 0 && load_locked(stand, neighbour, false, nullptr);
}

}  // namespace

bool load_calvex_ultra_test(int32_t test_number, bool only_if_held, std::string* message) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  return load_locked(calvex_ultra_test_stand(), test_number, only_if_held, message);
}

bool load_newest_test(std::string* message) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  if (stand.log.summaries().empty()) return false;
  // The last key is the highest run number. Passing true keeps the run selected only if the
  // statistics still hold it; an empty list has returned before this without touching the message.
  return load_locked(stand, stand.log.summaries().rbegin()->first, true, message);
}

bool load_previous_test() { return load_neighbour(-1); }

bool load_next_test() { return load_neighbour(1); }

// Only a snapshot: the mutex is released on return, so calvex_ultra_delete_selected makes the same
// check again.
bool calvex_ultra_can_delete(std::string* message) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  const CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  if (stand.status.test_state == CXULTRA_TEST_COMPLETE && stand.selected_test > 0) return true;
  return answer(message, "A completed test must be selected before it can be deleted.");
}

// Deletes from the database first and touches the list and the selection only once that succeeded,
// so a refusal leaves the stand unchanged. Returns true once the run is deleted, whatever the
// reload of the next one yields.
bool calvex_ultra_delete_selected(std::string* message) {
  int32_t reload = 0;
  {
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    CalvexUltraTestStand& stand = calvex_ultra_test_stand();
    if (stand.status.test_state != CXULTRA_TEST_COMPLETE || stand.selected_test <= 0) {
      return answer(message, "A completed test must be selected before it can be deleted.");
    }
    const int32_t deleted = stand.selected_test;
    if (stand.log.summaries().count(deleted) == 0) return answer(message, "Error locating test for deletion.");
    if (!stand.log.delete_test(static_cast<uint32_t>(deleted))) {
      return answer(message, "Error deleting the selected test.");
    }
    initialize_test_data(stand);
    // Looked up before forget_summary, because the search starts from the deleted run's own list
    // entry and would find nothing afterwards.
    const int32_t following = neighbour_of_selected(stand, 1);
    stand.log.forget_summary(deleted);
    post_gui_block(GUI_DATA_IN_CXULTRA_LOG_DELETE, deleted);
    // Only someone browsing the log moves on to the next run. With runs 3, 5 and 9, deleting 5
    // opens 9, while deleting 9 finds no later run and goes idle; a run kept from live data goes
    // idle too.
    if (stand.status.loaded_from_log != 0 && following > 0) {
      stand.selected_test = following;
      reload = following;
    } else {
      go_idle(stand);
    }
    post_record(stand, stand.inputs.now_us);
  }
  // Done after the block has released the mutex, because load_calvex_ultra_test locks it itself.
  if (reload > 0) load_calvex_ultra_test(reload, false, nullptr);
  return true;
}

bool calvex_ultra_update_field(const std::string& column_name, const std::string& value) {
  int32_t reload = 0;
  {
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    CalvexUltraTestStand& stand = calvex_ultra_test_stand();
    // The name must match a known column, so free text never reaches the update as a column name.
    const TestLogColumn* column = find_test_log_column(column_name);
    if (!selected_run_listed(stand) || column == nullptr) return false;
    if (!stand.log.update_column(static_cast<uint32_t>(stand.selected_test), *column, value)) return false;
    // The list keeps its own customer name for the run, so it has to follow the database.
    if (std::strcmp(column->name, "customer_name") == 0) stand.log.rename_summary(stand.selected_test, value);
    initialize_test_data(stand);
    post_record(stand, stand.inputs.now_us);
    reload = stand.selected_test;
  }
  // Reads the stored run back, so the record shows what the database now holds. The load also
  // marks the run as opened from the log, even if it was a live one before. Its result is ignored
  // because the edit is already stored.
  load_calvex_ultra_test(reload, false, nullptr);
  return true;
}

// Works in two stages: the log, numbering, results and selection are reset under the mutex, then
// the transfer commands are published without it. A failed delete returns before the numbering or
// the selection is touched.
bool calvex_ultra_clear_log(int32_t a, int32_t b, std::string* message) {
  TestStandOutputs* outputs = nullptr;
  {
    std::lock_guard lock(calvex_ultra_test_stand_mutex());
    CalvexUltraTestStand& stand = calvex_ultra_test_stand();
    if (calvex_ultra_state_in_progress(stand.status.test_state)) {
      return answer(message, "The test log cannot be cleared while a test is in progress.");
    }
    if (!stand.log.delete_all()) return answer(message, "Error deleting the test data.");
    stand.outputs->set_test_number(1);
    initialize_test_data(stand);
    stand.statistics.clear_live_seed_data();
    go_idle(stand);
    post_gui_block(GUI_DATA_IN_CXULTRA_LOG_CLEAR, nullptr, 0);
    // Copied under the mutex so that stand itself is not used after the release. Publishing
    // outside it means a handler that calls back into this module would not wait on a lock held
    // here.
    outputs = stand.outputs;
  }
  outputs->publish_transfer_command(kTransferCommandClear, a, b, false);
  outputs->publish_transfer_command(kTransferCommandRemoveItems, a, b, true);
  return true;
}

bool calvex_ultra_completed_test_selected() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  const CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  return stand.status.test_state == CXULTRA_TEST_COMPLETE && stand.selected_test > 0;
}

// Tells a run opened from the log from one that was just measured: both are completed with a
// number above 0, but only the first has loaded_from_log set.
bool calvex_ultra_log_test_selected() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  const CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  return stand.status.test_state == CXULTRA_TEST_COMPLETE && stand.selected_test > 0 &&
         stand.status.loaded_from_log != 0;
}

bool is_latest_test() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  const CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  const CalvexUltraTestSummaries& runs = stand.log.summaries();
  // Uses the number in the record rather than selected_test. With stored runs up to 7, a record
  // numbered 7 gives true, and one already numbered 8 for the next test gives false.
  const uint32_t current = stand.record.test_number;
  return current > 0 && !runs.empty() && runs.rbegin()->first == static_cast<int32_t>(current);
}

bool calvex_ultra_live_settings() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  return calvex_ultra_test_stand().status.live_settings != 0;
}

CalvexUltraTestSummaries calvex_ultra_test_summaries() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  // The returned copy is built before the lock is released, so callers can walk it without the
  // mutex.
  return calvex_ultra_test_stand().log.summaries();
}
