// The position history: a short copy of each location record (GPS second,
// position, displayed speed, mean seed count, latest spacing sample), kept
// in a queue bounded like the location queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

struct LocationRecord;

struct PositionHistoryEntry {
  uint32_t gps_seconds = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  float displayed_speed = 0.0f;
  float mean_seed_count = 0.0f;
  int32_t spacing_sample = 0;
};

class PositionHistory {
 public:
  static constexpr std::size_t kMaxEntries = 1000;
  static constexpr float kMaxSeedSum = 1000.0f;

  // Appends a copy, then drops entries from the head while more than
  // kMaxEntries are kept, or while at least two are kept and the mean seed
  // counts beyond the oldest sum to more than kMaxSeedSum.
  void add(const LocationRecord& record, float displayed_speed);

  const std::deque<PositionHistoryEntry>& entries() const { return entries_; }
  float seed_sum() const { return seed_sum_; }

 private:
  std::deque<PositionHistoryEntry> entries_;
  float seed_sum_ = 0.0f;
};
