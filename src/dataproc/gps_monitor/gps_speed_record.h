// The GPS monitor's speed record: the last speed and fix figures the
// field-map records and the logging decisions read.
#pragma once

#include <cstdint>

struct GpsSpeedRecord {
  float heading = 0.0f;
  uint8_t gps_status = 0;  // 1 or 4
  uint8_t gps_state = 0;   // 0..8, 9 after a time jump
  uint8_t data_mode = 0;   // low 7 bits
  uint8_t simulated_speed = 0;
  int32_t gps_time_s = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  float displayed_speed = 0.0f;
  float ground_speed = 0.0f;
  float gps_heading = 0.0f;
  float altitude = 0.0f;
  float hdop = 0.0f;
  int32_t satellites = 0;
  uint8_t gps_logging = 0;
};
