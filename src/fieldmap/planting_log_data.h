// One planting record of the older field-map file, in the newest layout at
// fixed size: per-row arrays of every row, row-unit module entries in the
// slot of their row, the muted mask as one flag per row, both Lintrel
// module slots and the Quarnel block. Older records are converted into it
// when read. Byte blocks are carried as the data processing thread fills
// them.
#pragma once

#include <cstdint>

#include "config/planter/row_flags.h"

inline constexpr int kLegacyRows = veltrin::config::kRowListSize;
inline constexpr int kLegacyRumEntryBytes = 32;
inline constexpr int kLegacyRowCalcBytes = 8;
inline constexpr int kLegacyLintrelSlots = 2;
inline constexpr int kLegacyLintrelBlockBytes = 114;
inline constexpr int kLegacyQuarnelRowBytes = 32;

struct planting_log_data_t {
  uint32_t time_sec;
  uint32_t time_usec;
  uint32_t gps_time;
  double latitude;
  double longitude;
  float speed;
  int16_t nominal_spacing;
  int16_t row_count;
  uint8_t rum_count;
  uint8_t nominal_spacing_quality;
  uint8_t gps_info;
  uint16_t displayed_speed;
  uint16_t heading;
  int16_t altitude;
  uint32_t planting_status;
  uint16_t set_nominal_spacing;
  uint8_t expansion2;
  uint8_t gps_hdop;
  float hex_shaft_error;
  uint8_t row_muted[kLegacyRows];
  uint8_t row_calc[kLegacyRows][kLegacyRowCalcBytes];
  uint8_t rum[kLegacyRows][kLegacyRumEntryBytes];
  uint32_t population[kLegacyRows];
  uint16_t new_seeds[kLegacyRows];
  uint8_t row_status[kLegacyRows];
  uint16_t row_calc2[kLegacyRows];
  uint16_t new_seed_time[kLegacyRows];
  uint8_t expansion4[kLegacyRows];
  uint8_t tk_voltage[16];
  uint8_t down_force_control[26];
  uint16_t hex_shaft_error2;
  uint16_t hex_shaft_error3;
  float acres;
  uint8_t map_status;
  uint8_t can_errors;
  uint8_t tk_current[4];
  uint16_t pass_count;
  uint16_t gps_heading;
  uint8_t unused9[2];
  uint8_t unused10[16];
  uint8_t planter_bar_left_end[16];
  uint8_t planter_bar_right_end[16];
  uint16_t current_motor_distance;
  uint16_t next_motor_distance;
  uint8_t switch_status;
  // Bits 0-1 module count, bits 2-3 valid module count.
  uint8_t lintrel_status;
  uint8_t lintrel[kLegacyLintrelSlots][kLegacyLintrelBlockBytes];
  uint8_t quarnel_rows[kLegacyRows][kLegacyQuarnelRowBytes];
  uint8_t wheel_weight[12];
  uint8_t wheel_force_status;
  uint8_t unused11[35];
};
