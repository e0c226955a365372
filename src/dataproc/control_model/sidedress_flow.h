// The sidedress liquid application estimate from a Lintrel module's liquid
// motor speed, and the sidedressing flag it sets against the target.
#pragma once

#include <cstdint>

namespace veltrin::config {
class PlanterConfig;
}

class SidedressFlow {
 public:
  // motor_speed in tenths of rpm; speed_mph the tractor element's speed.
  void estimate(int64_t time_us, uint16_t motor_speed, int system_mode, float speed_mph,
                const veltrin::config::PlanterConfig& config);
  void clear_flag() { sidedressing = false; }

  float target_gal_per_acre = 0.0f;
  float estimate_gal_per_acre = 0.0f;
  int64_t last_time_us = 0;
  bool sidedressing = false;
};
