// Whether the planter's drive system switches between two tanks (kSort or
// wPrism).
#pragma once

#include "config/config_ref.h"

namespace veltrin::config {

class PlanterConfig;

// The configuration's planter section has a kSort or wPrism drive.
bool is_kprism_or_wprism_drive(const PlanterConfig& config);

// Reads the configuration's planter section, or the current configuration's
// when it holds none; the reference is released on return.
bool is_two_tank_drive(ConfigRef config);

}  // namespace veltrin::config
