// What the GPS data log keeps of one GPS unit's fix: the unit, the fix time
// and position, and three values of the planter control thread that go into
// unit 0's extra columns.
#pragma once

#include <cstdint>

#include "comm/gps/gps_fix.h"

struct GpsUnitRecord {
  uint8_t unit_index = 0;  // 0 to 6 are logged
  uint64_t fix_time_us = 0;
  double latitude = 0.0;   // degrees
  double longitude = 0.0;  // degrees
  int8_t column6_value = 0;
  float column5_value = 0.0f;
  float column1_value = 0.0f;
};

// The record of a fix, with the three column values 0.
inline GpsUnitRecord make_gps_unit_record(const Comm::GpsFix& fix) {
  GpsUnitRecord record;
  record.unit_index = fix.unit;
  record.fix_time_us = static_cast<uint64_t>(fix.gps_time);
  record.latitude = fix.latitude;
  record.longitude = fix.longitude;
  return record;
}
