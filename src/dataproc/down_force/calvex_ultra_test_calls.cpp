#include "dataproc/down_force/calvex_ultra_test_calls.h"

#include "dataproc/gui_feeds/gui_block_post.h"
#include "i18n/text_spec.h"
#include "packets/gui_packets.h"

namespace {

bool test_running(int32_t state) { return state != kCxTestIdle && state != kCxTestPreviousRun; }

bool refuse(std::string* message, const char* text) {
  if (message != nullptr) *message = TextSpec{0, text, nullptr}.translated();
  return false;
}

void post_status(const CalvexUltraTestStand& stand) { post_gui_block(GUI_DATA_IN_CXULTRA_TEST_STATE, stand.status); }

void clear_selection(CalvexUltraTestStand& stand) {
  stand.selected_run = -1;
  stand.status.cx_previous_run = 0;
  stand.status.cx_log_view = 0;
}

// The query with the lock held.
bool query_locked(CalvexUltraTestStand& stand, int32_t run, int32_t leave_log, std::string* message) {
  if (test_running(stand.status.cx_test_state)) return refuse(message, "Another test is in progress.");
  const auto found = stand.test_log.find(run);
  if (found == stand.test_log.end()) return refuse(message, "Error locating the data for the selected test.");
  stand.selected_run = run;
  stand.status.cx_test_state = kCxTestPreviousRun;
  stand.status.cx_previous_run = 1;
  stand.status.cx_log_view = 1;
  if (leave_log != 0) {
    stand.status.cx_log_view = 0;
    if (run != stand.test_log.rbegin()->first) {
      stand.status.cx_test_state = kCxTestIdle;
      clear_selection(stand);
    }
  }
  post_gui_block(GUI_DATA_IN_CXULTRA_TEST_DATA, found->second);
  post_status(stand);
  return true;
}

}  // namespace

std::mutex& calvex_ultra_test_stand_mutex() {
  static std::mutex mutex;
  return mutex;
}

CalvexUltraTestStand& calvex_ultra_test_stand() {
  static CalvexUltraTestStand stand;
  return stand;
}

void calvex_ultra_reset_test_stand() {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  calvex_ultra_test_stand() = CalvexUltraTestStand();
}

bool calvex_ultra_start_test(std::string* message) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  bool started = false;
  if (test_running(stand.status.cx_test_state)) {
    refuse(message, "Another test is already in progress.");
  } else {
    stand.status.cx_test_state = kCxTestStartRequested;
    clear_selection(stand);
    started = true;
  }
  post_status(stand);
  return started;
}

bool calvex_ultra_stop_test(std::string* message) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  bool stopped = false;
  if (test_running(stand.status.cx_test_state)) {
    stand.status.cx_test_state = kCxTestStopRequested;
    stopped = true;
  } else {
    refuse(message, "A test is not currently in progress.");
  }
  post_status(stand);
  return stopped;
}

bool calvex_ultra_exit_log(std::string* message) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  CalvexUltraTestStand& stand = calvex_ultra_test_stand();
  if (stand.test_log.empty()) return false;
  return query_locked(stand, stand.test_log.rbegin()->first, 1, message);
}

bool calvex_ultra_test_log_query(int32_t run, int32_t leave_log, std::string* message) {
  std::lock_guard lock(calvex_ultra_test_stand_mutex());
  return query_locked(calvex_ultra_test_stand(), run, leave_log, message);
}
