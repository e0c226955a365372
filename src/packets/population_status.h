// The population status record of the data processing thread's planting
// monitors (GUI_DATA_IN_ROW_POPULATION): the planter's population, set
// point and row-failure counts, and one entry per row. The GUI data model
// keeps a whole copy; the producer compares it byte for byte with the copy
// last sent, so a record is always made from a zeroed one.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

inline constexpr int kPopulationRows = 54;
inline constexpr int kRankedSetPoints = 4;
inline constexpr uint8_t kNoSingleFailedRow = 255;

// population_row_t::state.
inline constexpr uint8_t kRowStateNone = 0;
inline constexpr uint8_t kRowStateNormal = 1;
inline constexpr uint8_t kRowStateNormalPlanterNot = 3;
inline constexpr uint8_t kRowStateAlert = 4;
inline constexpr uint8_t kRowStateAlarm = 7;

// population_row_t::flags.
inline constexpr uint8_t kRowFailCandidate = 1u << 0;
inline constexpr uint8_t kRowMuted = 1u << 1;
inline constexpr uint8_t kRowPlanting = 1u << 2;
inline constexpr uint8_t kRowClutchFailure = 1u << 3;
inline constexpr uint8_t kRowClutchEventRaised = 1u << 4;
inline constexpr uint8_t kRowClutchEventLatched = 1u << 5;
inline constexpr uint8_t kRowExcluded = 1u << 6;
inline constexpr uint8_t kRowHeld = 1u << 7;

struct population_row_t {
  uint8_t state;
  uint8_t flags;
  uint8_t status_bits;  // two bits of the row-status report
  float no_seed_time;   // seconds without seeds
  float planting_time;  // seconds since the planting flag was last set
  uint8_t clutch_count;
  uint8_t alarm_count;
  uint8_t low_count;
  uint8_t deviation_count;
  double population;  // seeds per acre
  double scaled_population;
  float target;  // seeds per acre
  float drive_scale;
};

struct population_status_t {
  uint8_t state;  // ButtonState: 0 unused, 1 normal, 4 failure
  uint8_t fail_candidate_rows;
  uint8_t alarm_rows;
  uint8_t single_failed_row;  // kNoSingleFailedRow: none
  uint8_t muted_rows;
  uint8_t settling_rows;
  uint8_t planting_rows;
  uint8_t system_planting;
  double average_population;  // seeds per acre
  double average_scaled_population;
  float average_spacing_in;
  int16_t planter_interval_ms;
  uint8_t row_report_code;
  uint8_t held_rows;
  double set_point;  // the most common row target
  double average_deviation;
  double average_scaled_deviation;
  double alert_deviation;
  float alarm_low_pct;
  float target_spacing_ft;  // 100: no set point
  int16_t row_count;
  int16_t active_rows;
  uint8_t misplacement_disabled;
  std::array<population_row_t, kPopulationRows> row;
  std::array<double, kRankedSetPoints> ranked_set_point;  // -1: empty slot
  std::array<double, kRankedSetPoints> ranked_average;
};
static_assert(std::is_trivially_copyable_v<population_status_t>);
