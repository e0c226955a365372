// Whether a planter configuration still equals the factory defaults.
#pragma once

namespace veltrin::config {

class PlanterConfig;

// True when config equals a configuration newly filled by
// initialise_planter_config for the unit system, field by field by value,
// crops included, leaving out the settings the defaults do not decide:
// which Lintrel, Nimbrel, in-cab, SDRM and PCS modules are expected, the
// two saved variable-rate modes and each crop's selected hybrid. Changes
// nothing.
bool is_default_planter_config(const PlanterConfig& config, bool metric_units);

}  // namespace veltrin::config
