// Location records: made from each new live GPS position and the seed sums
// gathered since the previous one, queued oldest first under the queue's
// two bounds, and found again by their key when the speed packet of their
// step arrives.
#pragma once

#include <cstdint>

#include "dataproc/location/location_queue.h"

namespace Comm {
struct GpsFix;
}

struct SeedAccumulators;
struct system_info_data;
class SpeedStepServices;

// The two results of the population trend taken just before the record is made.
struct LocationTrend {
  int32_t spacing_sample = 0;
  int8_t code = 0;
};

// Per row: bit 0 muted, bit 1 planting, bits 2-3 the row-status bits (the
// population monitors' row flag bytes).
using LocationRowFlags = std::array<uint8_t, kLocationRows>;

// Makes the record of a new position; clears the per-row sums it takes over
// and the seed and area totals.
LocationRecord make_location_record(const Comm::GpsFix& position, LocationTrend trend, SeedAccumulators& seeds,
                                    const system_info_data& info, const LocationRowFlags& row_flags);

// Appends the record and drops records from the head while the queue holds
// more than kLocationQueueMax, or holds two or more and the mean seed counts
// beyond the head exceed kLocationSeedSumMax.
void push_location_record(LocationQueue& queue, const LocationRecord& record);

// A new live position: makes its record, hands it to the position history
// and queues it.
void add_live_position(const Comm::GpsFix& position, LocationTrend trend, SeedAccumulators& seeds,
                       const system_info_data& info, const LocationRowFlags& row_flags, LocationQueue& queue,
                       SpeedStepServices& services);

// The index (from the oldest) of the record with this key, searched from
// the newest and stopping at the first smaller key; -1 when none.
int find_location(const LocationQueue& queue, int64_t key);
