// The one table from a dashboard figure's alarm level (0 to 7) to the
// ButtonState of recorded data. Builders write a state field only when the
// result is not normal.
#pragma once

#include <cstdint>

// ButtonState numbers of FieldMapData.proto.
enum RecordedButtonState : int32_t {
  kButtonStateUnused = 0,
  kButtonStateNormal = 1,
  kButtonStateAlert = 2,
  kButtonStateAlarm = 3,
  kButtonStateFailure = 4,
};

RecordedButtonState module_state_level(int32_t level);

// True when a field of this state is written.
inline bool button_state_written(RecordedButtonState state) { return state != kButtonStateNormal; }
