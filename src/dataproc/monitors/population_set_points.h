// The population set-point record of the population monitor: planter-wide
// figures, the alarm summary of the last seed report and one entry per row.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPopulationRows = 54;

struct PopulationRowEntry {
  uint8_t status = 0;     // display state; 7 row failure
  uint8_t row_flags = 0;  // bit 1 muted, 2 clutch planting, 3 clutch failure, 7 in alarm
  uint8_t extra_bits = 0;
  double population = 0.0;
  float set_point = 0.0f;
  int32_t counter = 0;
};

struct PopulationSetPoints {
  int32_t population_state = 1;
  double population_average = 0.0;
  double population_average_display = 0.0;
  int16_t nominal_seed_time_ms = 0;
  float nominal_spacing_ft = 0.0f;
  int16_t row_count = 0;
  uint8_t singulation_not_applicable_for_crop = 0;
  int32_t hex_shaft_error_state = 1;
  int32_t hex_shaft_error_count = 0;
  std::array<float, 3> hex_shaft_errors{};
  std::array<float, 3> set_points{};  // first population set point and up to two more
  int32_t set_point_count = 0;
  std::array<double, 3> summary{};  // the row-calculation summary (three values)
  // Alarm summary of the last calculation.
  int32_t alarm_row = -1;
  int32_t alarm_rows = 0;
  int32_t alert_rows = 0;
  int32_t acknowledged_rows = 0;
  int32_t acknowledged_alerts = 0;
  bool alarm_event = false;
  int64_t alarm_event_time_us = 0;
  bool alert_event = false;
  int64_t alert_event_time_us = 0;
  std::array<PopulationRowEntry, kPopulationRows> rows{};
};
