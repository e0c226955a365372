// The speed step: each speed packet of the planter control thread feeds the
// GPS monitor, the liquid controllers and the peak-stability tracker; a
// packet that began a GPS second completes its location record, keeps the
// distance-without-seeds and standstill counters, and, when the record
// follows a valid one, accounts the step (population set points, area,
// counters, legacy acres, live data) and publishes its planting data event.
// In sidedress mode each such packet also adds sidedress area.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/location/area_result.h"
#include "dataproc/location/location_queue.h"
#include "packets/hex_shaft_error.h"
#include "packets/population_status.h"

struct planting_log_data_t;
struct system_info_data;
class SpeedStepServices;

namespace ThreadComm {
struct DcSpeedDataPacket;
}

inline constexpr float kDistanceWithoutSeedsMaxFt = 52800.0f;  // 10 miles
inline constexpr float kStandstillMaxS = 36000.0f;             // 10 hours
inline constexpr float kStandstillSpeedMph = 0.1f;
inline constexpr int8_t kSeedStateNoSpacing = 4;
inline constexpr std::size_t kSidedressRecordBytes = 200;
inline constexpr std::size_t kSidedressAcresOffset = 164;

// Members of the thread's record the speed step writes. The two counters
// start at 0 and are cleared with the per-row data.
struct SpeedStepState {
  float ground_speed = 0.0f;
  float distance_without_seeds = 0.0f;  // feet
  float standstill_time_s = 0.0f;
  AreaResult area;  // the last accounted step's; kept so that its vectors keep their storage
};

// What the speed step reads of the thread's record and configuration.
struct SpeedStepContext {
  const system_info_data& info;
  const population_status_t& population;
  const hex_shaft_error_t& hex_shaft;
  int32_t system_mode = 0;
  bool seed_monitoring = false;   // replay lookup off
  bool processed_format = false;  // electric row drives or Kalvorn down force
  int32_t field_map_state = 0;
  bool log_kv_only = false;
  uint32_t dashboard_map_state = 0;
  planting_log_data_t* legacy_record = nullptr;  // the pending records, null when none
  std::array<uint8_t, kSidedressRecordBytes>* sidedress_record = nullptr;
};

void speed_step(const ThreadComm::DcSpeedDataPacket& packet, int64_t now_us, const SpeedStepContext& context,
                SpeedStepState& state, LocationQueue& queue, SpeedStepServices& services);
