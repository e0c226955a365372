// What the population monitors share: the rows of the record in use,
// saturating counters, the row flag bits and the system events they raise.
#pragma once

#include <algorithm>
#include <cstdint>

#include "dataproc/population/population_log.h"
#include "packets/population_status.h"

inline constexpr int32_t kRowFailedEvent = 5;
inline constexpr int32_t kUnexpectedSeedsEvent = 779;
// A row counts as planting once it has planted this long, seconds.
inline constexpr float kCountedPlantingS = 1.5f;
// Bits 0 to 13 of a row's seed interval word, milliseconds.
inline constexpr uint16_t kSeedIntervalMask = 0x3FFF;
// A drive-error history entry without a value.
inline constexpr int32_t kNoDriveError = 10000;

// The record's rows, at most 54.
inline int population_rows(const population_status_t& record) {
  return std::clamp<int>(record.row_count, 0, kPopulationRows);
}

inline void count_up(uint8_t& counter) {
  if (counter < 255) ++counter;
}

inline bool has_flag(const population_row_t& row, uint8_t bit) { return (row.flags & bit) != 0; }
inline void set_flag(population_row_t& row, uint8_t bit, bool on = true) {
  row.flags = static_cast<uint8_t>(on ? row.flags | bit : row.flags & ~bit);
}
