// The planter's singulation and spacing figures of one row calculation.
#pragma once

#include <cstdint>

namespace veltrin::protobuf {
class ProcessedSeedData;
}

struct ProcessedSeedInput {
  uint64_t time_usec = 0;  // of the row calculation
  bool not_applicable = false;
  bool unstable = false;
  int32_t singulation_alarm_level = 1;
  double singulation_pct = 100.0;
  double skips_pct = 0.0;
  double doubles_pct = 0.0;
  int32_t singulation_low_row = -1;  // -1: no counted row
  int32_t spacing_alarm_level = 1;
  double good_spacing_pct = 100.0;
  int32_t good_spacing_low_row = -1;
};

void build_processed_seed_data(const ProcessedSeedInput& in, veltrin::protobuf::ProcessedSeedData& out);
