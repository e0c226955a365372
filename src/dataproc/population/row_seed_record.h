// The seed record of one speed-data period as the population averager
// reads it: a view of the thread's location record that holds nothing of
// its own.
#pragma once

#include <cstdint>
#include <span>

#include "dataproc/location/location_queue.h"
#include "util/entry_at.h"

class RowSeedRecord {
 public:
  static constexpr int kRows = kLocationRows;

  explicit RowSeedRecord(const LocationRecord& record) : record_(record) {}

  float interval_s() const { return record_.elapsed_s; }
  float distance_ft() const { return record_.distance_ft; }
  float planter_seed_time_s() const { return record_.planter_seed_time_s; }
  int32_t planter_seed_interval_ms() const { return record_.planter_seed_interval_ms; }
  // Bit 0: the planting flag.
  uint8_t status() const { return record_.planting; }

  // Rows 0 to 53; 0 for any other row.
  int32_t row_seeds(int row) const { return entry_at(std::span<const int32_t>(record_.row_seed_counts), row); }
  float row_seed_time_s(int row) const { return entry_at(std::span<const float>(record_.row_seed_time_s), row); }
  // Bit 0 muted, bit 1 planting.
  uint8_t row_status(int row) const { return entry_at(std::span<const uint8_t>(record_.row_bytes), row); }

 private:
  const LocationRecord& record_;
};
