// The drive-system predicates (change/drive_queries.h): whether the planter
// switches between two tanks (kSort or wPrism) and whether it has electric
// row drives (kRotor, kSort, wPrism). The tree forms report what they read.
#pragma once

#include "config/change_set/config_ref.h"

namespace veltrin::config {

class CTPlanterConfig;
template <class Root>
class ChangeSet;
class PlanterConfig;

// The configuration's planter section has a kSort or wPrism drive.
bool is_kprism_or_wprism_drive(const PlanterConfig& config);
bool uses_ksort_or_wprism_drive(const CTPlanterConfig& config);
bool uses_ksort_or_wprism_drive(ChangeSet<CTPlanterConfig> handle);

// Reads the configuration's planter section, or the current configuration's
// when it holds none; the reference is released on return.
bool is_two_tank_drive(ConfigRef config);

// The drive system is kRotor, kSort or wPrism.
bool uses_electric_drive(const CTPlanterConfig& config);
bool uses_electric_drive(ChangeSet<CTPlanterConfig> handle);

}  // namespace veltrin::config
