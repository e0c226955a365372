// The test stand's steps shared by its files. Called with the test-stand
// mutex held.
#pragma once

#include <cstdint>

#include "dataproc/test_stand/test_stand.h"

// The settings and crop into the current record and the status.
void copy_test_settings(CalvexUltraTestStand& stand, const TestStandInputs& in);
// The record's results, the histogram and the stand-data sums cleared.
void initialize_test_data(CalvexUltraTestStand& stand);
// The list rebuilt from the database, the selection cleared, and the next
// test number moved past the highest stored one.
void load_log_summaries(CalvexUltraTestStand& stand, const TestStandInputs& in);
// GUI_DATA_IN_CXULTRA_TEST_STATE when it changed (or always).
void post_status(CalvexUltraTestStand& stand, bool always);
// GUI_DATA_IN_CXULTRA_TEST_DATA.
void post_record(CalvexUltraTestStand& stand, int64_t now_us);
// States 1 to 3.
inline bool calvex_ultra_state_in_progress(int32_t state) {
  return state >= CXULTRA_TEST_START && state <= CXULTRA_TEST_ENDING;
}
// The message translated into *message (may be null); returns false.
bool answer(std::string* message, const char* text);
