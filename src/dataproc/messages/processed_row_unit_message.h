// The planter-wide row-unit figures built right after the vacuum,
// ride-quality and downforce processing of one row-unit data packet.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::protobuf {
class ProcessedRowUnitData;
}

struct RowVacuum {
  bool has_reading = false;  // a vacuum or meter-pressure channel was found
  double inches_of_water = 0.0;
};

struct ProcessedRowUnitInput {
  uint64_t time_usec = 0;  // of the packet
  int num_rows = 0;
  std::span<const RowVacuum> rows;  // element r for planter row r
  // Display state codes of the data processing thread (0 to 7).
  int32_t vacuum_state = 1;
  int32_t ride_quality_state = 1;
  int32_t ground_contact_state = 1;
  int32_t down_force_margin_state = 1;
  double vacuum_average = 0.0;
  double ride_quality_average = 0.0;
  double ground_contact_average = 0.0;
  double down_force_margin = 0.0;
  double down_force_min = 0.0;
  double net_applied_force = 0.0;
  bool down_force_control_on = false;
};

void build_processed_row_unit_data(const ProcessedRowUnitInput& in, veltrin::protobuf::ProcessedRowUnitData& out);
