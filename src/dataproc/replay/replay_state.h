// The field-map replay state the GUI shows: whether recorded planting data
// was found at the current position, and where and what it was.
#pragma once

#include <cstdint>

enum ReplayKind : int32_t { kReplayOff = 0, kReplayNothingRecorded = 1, kReplayRecordFound = 2 };

// Sent to the GUI as it is: 30 bytes, packed.
#pragma pack(push, 1)
struct ReplayState {
  int32_t kind = kReplayOff;
  int32_t gps_seconds = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  float ground_speed = 0.0f;
  int16_t nominal_seed_time_ms = 0;
};
#pragma pack(pop)
static_assert(sizeof(ReplayState) == 30);
