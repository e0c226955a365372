// What every downforce module reads alike: the planter's row count and
// load-sensor count (at most 54 each) and whether its debug lines are on.
#pragma once

#include <algorithm>
#include <cstdint>

#include "PlanterConfig.pb.h"
#include "options/options.h"
#include "packets/down_force_blocks.h"

inline int down_force_row_count(const veltrin::config::PlanterConfig& config) {
  return static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kDownForceBlockRows));
}

inline int down_force_sensor_count(const veltrin::config::PlanterConfig& config) {
  return std::min(config.sensors().load().row_size(), kDownForceBlockRows);
}

inline bool down_force_debug_on() { return opt::d_downforce != 0 || opt::d_detailed_log != 0; }
