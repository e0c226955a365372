// The field-map replay state the GUI shows: whether recorded planting data
// was found at the current position, and where and what it was.
#pragma once

#include <cstdint>

enum ReplayKind : int32_t { kReplayOff = 0, kReplayNothingRecorded = 1, kReplayRecordFound = 2 };

struct ReplayState {
  int32_t kind = kReplayOff;
  int32_t gps_seconds = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  float ground_speed = 0.0f;
  int16_t nominal_seed_time_ms = 0;
};
