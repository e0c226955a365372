// The seed record of one speed-data period (the row-calculation record)
// as the population monitors read it: a view of the thread's location
// record that holds nothing of its own.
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
  // The quality tier of the planter's seed interval.
  int8_t planter_interval_quality() const { return static_cast<int8_t>(record_.sample_extra); }
  // Bit 0: the planting flag.
  uint8_t status() const { return record_.planting; }
  // The record's per-row populations came with a population report (a
  // singulation adjustment or row-module seeds) since the previous record.
  bool has_row_populations() const { return (record_.sample_flags & kLocationSingulationAdjusted) != 0; }
  // The meters' new-seed report gave the planter's seed interval and no
  // nominal-spacing report has replaced it since.
  bool has_meter_data() const { return (record_.sample_flags & kLocationNominalSpacingPending) != 0; }
  // The speed sources' disagreement in percent and the seed-spacing trend
  // (-3 to 3, 4 none): how steady the period was.
  float stability_value() const { return record_.change_percent; }
  int8_t stability_class() const { return record_.seed_state; }
  float ground_speed() const { return record_.ground_speed; }

  // Rows 0 to 53; 0 for any other row.
  int32_t row_seeds(int row) const { return entry_at(std::span<const int32_t>(record_.row_seed_counts), row); }
  float row_seed_time_s(int row) const { return entry_at(std::span<const float>(record_.row_seed_time_s), row); }
  // Bit 0 muted, bit 1 planting.
  uint8_t row_status(int row) const { return entry_at(std::span<const uint8_t>(record_.row_bytes), row); }
  uint32_t row_population(int row) const {
    return static_cast<uint32_t>(entry_at(std::span<const int32_t>(record_.row_population), row));
  }
  // Bits 0 to 13 the row's seed interval in ms (10000: none), 14 and 15 its quality.
  uint16_t row_seed_interval(int row) const {
    return entry_at(std::span<const uint16_t>(record_.row_spacing_words), row, uint16_t{10000});
  }

 private:
  const LocationRecord& record_;
};
