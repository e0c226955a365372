// The Nimbrel health checks' tables: the step counter values each step
// spans, the steps each check runs, the step texts and numbers shown by
// counter, and the check and state names (English, to be translated).
#pragma once

#include <cstdint>

inline constexpr int32_t kNimbrelCheckTypes = 5;  // 0..4
inline constexpr int32_t kNimbrelCheckSteps = 8;  // 1..8
inline constexpr int32_t kTankDrainCheck = 4;

// Health-check states of the control block.
inline constexpr int32_t kCheckInactive = 0;
inline constexpr int32_t kCheckActive = 1;
inline constexpr int32_t kCheckComplete = 2;
inline constexpr int32_t kCheckCancelled = 4;

struct NimbrelCheckSpan {
  int32_t first;
  int32_t last;
};

// The counters of a step 1..8.
NimbrelCheckSpan nimbrel_step_counters(int32_t step);
// The steps of a check type 0..4.
NimbrelCheckSpan nimbrel_check_steps(int32_t type);

// What a check shows at a counter: the step text (null past the table) and
// the step number (0 where the counter is not part of the check).
struct NimbrelStepText {
  const char* text;
  int32_t number;
};
NimbrelStepText nimbrel_step_text(int32_t type, int32_t counter);
// The number of steps a check type 0..4 shows.
int32_t nimbrel_check_total(int32_t type);

// "" for the tank drain check and for types outside 0..4.
const char* nimbrel_check_name(int32_t type);
// "" for states outside 0..4.
const char* nimbrel_check_state_name(int32_t state);
