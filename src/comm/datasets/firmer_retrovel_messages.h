// TessikFirmerData and RetrovelData of one update cycle of their data
// sets: every per-row list holds one element per planter row (at most 54).
// A row without a soil-data sample takes the values of the nearest row
// with one and lists that row twice as its source; the search looks only
// at the planter's rows, so a stale sample above the row count never hides
// a valid row.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "comm/datasets/scaled_fields.h"
#include "comm/datasets/stamped_record.h"

namespace veltrin::protobuf {
class RetrovelData;
class TessikFirmerData;
}  // namespace veltrin::protobuf

enum FirmerStream { kFirmerSoil = 0, kFirmerNormalized = 1, kFirmerRaw = 2, kFirmerVolts = 3 };

// The current cycle's samples of one row, by stream.
struct FirmerRowSamples {
  std::array<StampedRecord, 4> streams;
};

struct RetrovelRowSamples {
  StampedRecord status;
  StampedRecord diagnostics;
};

struct CycleRows {
  uint32_t sequence = 0;
  int num_rows = 0;
};

// Both return false (nothing built) for a row count of 0, or when no row
// has a sample of the stream that dates the message or its stamp is 0.
bool build_firmer_data(const CycleRows& cycle, std::span<const FirmerRowSamples> rows,
                       veltrin::protobuf::TessikFirmerData& out);
bool build_retrovel_data(const CycleRows& cycle, std::span<const RetrovelRowSamples> rows,
                         veltrin::protobuf::RetrovelData& out);
