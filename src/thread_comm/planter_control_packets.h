// Packets of the planter control inbox.
#pragma once

#include <cstdint>

namespace veltrin::config {
class PlanterConfig;
}

enum PlanterControlInType : int32_t {
  // A new configuration, or none: apply the current one again and reread
  // the debug switches.
  PLANTER_CONTROL_IN_CONFIG = 18,
};

struct PlanterControlConfigPacket {
  int32_t type;
  veltrin::config::PlanterConfig* config;
};
