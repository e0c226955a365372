// The kinematic state of one element of the planter model: its map point,
// heading, turn radius and speed at one GPS fix, with flags that say what
// is known. A fresh state is zero but for the flags, which hold
// STATE_FORWARD.
#pragma once

#include <cstdint>

namespace veltrin::planting::planter_model {

enum PlanterStateFlag : uint8_t {
  STATE_VALID = 1u << 0,
  STATE_GPS_VALID = 1u << 1,
  STATE_LOCATION_OK = 1u << 2,
  STATE_RADIUS_KNOWN = 1u << 3,
  STATE_HEADING_KNOWN = 1u << 4,
  STATE_HEADING_CORRECTED = 1u << 5,
  STATE_FORWARD = 1u << 6,
  STATE_SOURCE_FLAG = 1u << 7,
};

struct PlanterElementState {
  int64_t clock_us = 0;     // program clock when the fix arrived
  int64_t gps_time_us = 0;  // the receiver's time of the fix
  uint8_t flags = STATE_FORWARD;
  uint8_t pivot_arm_from_offset = 0;  // bit 0 selects the pivot arm
  uint8_t weight = 0;                 // heading smoothing weight, 0 to 255
  float x = 0.0f;                     // own forward offset from the parent, ft
  float y = 0.0f;                     // own right offset from the parent, ft
  float width = 0.0f;                 // ft
  float full_width = 0.0f;            // ft
  float scale = 0.0f;                 // ft per zoom-23 map pixel
  uint32_t map_x = 0;
  uint32_t map_y = 0;
  float radius = 0.0f;   // ft, positive turning left, 0 unknown
  float heading = 0.0f;  // compass degrees
  int64_t interval_us = 0;
  float travelled = 0.0f;  // ft since the previous fix
  float speed = 0.0f;      // mph
  float speed_check = 0.0f;

  bool has(uint8_t flag) const { return (flags & flag) != 0; }
  void set(uint8_t flag, bool on) {
    flags = on ? static_cast<uint8_t>(flags | flag) : static_cast<uint8_t>(flags & ~flag);
  }
};

}  // namespace veltrin::planting::planter_model
