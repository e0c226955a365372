// The operator's requests to the seed-meter test stand: start and stop a
// test, load a run of the test log, leave the log. The stand's controller
// and its test log database are not built yet; this keeps what the
// requests need (the test state, the selection, the stored runs) under the
// test stand's lock and posts the status (GUI_DATA_IN_CXULTRA_TEST_STATE)
// and a loaded run (GUI_DATA_IN_CXULTRA_TEST_DATA) to the GUI. Messages are
// translated. Any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "packets/gui_live_records.h"

inline constexpr int32_t kCxTestIdle = 0;
inline constexpr int32_t kCxTestStartRequested = 1;
inline constexpr int32_t kCxTestStopRequested = 3;
inline constexpr int32_t kCxTestPreviousRun = 4;

struct CalvexUltraTestStand {
  GuiCxUltraTestState status{};
  int32_t selected_run = -1;                         // -1: none
  std::map<int32_t, GuiCxUltraTestRecord> test_log;  // the stored runs by run number
};

// The stand's state; hold the mutex while touching it.
std::mutex& calvex_ultra_test_stand_mutex();
CalvexUltraTestStand& calvex_ultra_test_stand();
// Back to idle with an empty log (tests).
void calvex_ultra_reset_test_stand();

// Idle or previous run: start requested, selection and both run flags
// cleared. Otherwise "Another test is already in progress.". The status is
// posted either way.
bool calvex_ultra_start_test(std::string* message);
// A test running (neither idle nor previous run): stop requested.
// Otherwise "A test is not currently in progress.". The status is posted
// either way.
bool calvex_ultra_stop_test(std::string* message);
// Loads the run with the highest number, leaving the log; false with the
// message left alone when the log is empty.
bool calvex_ultra_exit_log(std::string* message);
// Refused while a test runs ("Another test is in progress."); a run not in
// the log: "Error locating the data for the selected test.". Otherwise the
// run becomes the selected previous run (state 4) and is posted; without
// leave_log the log is being browsed, with it the browsing ends and the
// state returns to idle unless the run is the latest.
bool calvex_ultra_test_log_query(int32_t run, int32_t leave_log, std::string* message);
