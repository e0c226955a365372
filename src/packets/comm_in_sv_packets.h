// The Lintrel family's commands (COMM_IN_SUB_SV): the events the planter
// control sends each frame, and the quick-start switch. The set-config
// command is comm_in_sv_set_config.
#pragma once

#include <array>
#include <cstdint>

#include "packets/comm_in_packets.h"

namespace ThreadComm {

inline constexpr int kSvRows = 54, kSvDrives = 6, kSvSerialDrives = 4;

struct SvDriveEntry {
  uint16_t current_motor_distance = 0;  // 0.01
  uint16_t event_motor_distance = 0;    // 0.01
  uint32_t distance_to_event = 0;       // 0.01 ft
  double population = 0;                // the value the demo flow uses
};

struct SvSerialEntry {
  uint32_t distance_to_event = 0;  // 0.01 ft
  uint8_t current_rate = 0;
  uint8_t event_rate = 0;
};

class comm_in_sv_events : public comm_in_sv_cmd {
 public:
  comm_in_sv_events() : comm_in_sv_cmd(0) {}
  uint8_t radar_primary = 0, gps_invalid = 0, gps_fresh = 0;
  float gps_speed_mph = 0;
  int64_t time_us = 0;    // GPS data time, program clock
  uint32_t distance = 0;  // 0.01 ft since the previous command
  uint32_t elapsed_ms = 0;
  uint16_t creep_speed = 0;  // 0.01 rev/s
  uint8_t creep_enabled = 0, startup_pwm = 0, health_check = 0, disable_sensor = 0, swath_calibration = 0;
  std::array<uint8_t, kSvDrives> max_pwm{};
  int32_t motor_speed_limited = 0;  // the rate control's answer
  int32_t row_count = 0;
  // Bits 0-14 the distance to the row's next swath event (0.1 ft), bit 15 the
  // state it sets.
  std::array<uint16_t, kSvRows> rows{};
  std::array<SvDriveEntry, kSvDrives> drives{};
  std::array<SvSerialEntry, kSvSerialDrives> serials{};
};

class comm_in_sv_quick_start : public comm_in_sv_cmd {
 public:
  explicit comm_in_sv_quick_start(int32_t on) : comm_in_sv_cmd(2), value(on) {}
  int32_t value;
};

}  // namespace ThreadComm
