/*
 * Appends location copies and trims the oldest, with seed_sum_ kept equal to the queue's total,
 * apart from float rounding.
 */
#include "dataproc/monitors/position_history.h"

#include "dataproc/location/location_queue.h"

void PositionHistory::add(const LocationRecord& record, float displayed_speed) {
  entries_.push_back({record.gps_seconds, record.latitude, record.longitude, displayed_speed, record.mean_seed_count,
                      record.population_trend});
  seed_sum_ += record.mean_seed_count;
  while (entries_.size() > kMaxEntries ||
         (entries_.size() >= 2 && seed_sum_ - entries_.front().mean_seed_count > kMaxSeedSum)) {
    // Subtracted first, while the oldest entry still exists.
    seed_sum_ -= entries_.front().mean_seed_count;
    entries_.pop_front();
  }
}
