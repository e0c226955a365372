// Whether a planter configuration still equals the factory defaults.
#pragma once

namespace veltrin::config {

class PlanterConfig;

// True when config equals a configuration newly filled by
// initialise_planter_config for the unit system, field by field by value,
// leaving out the crop lists and the settings the defaults do not decide:
// which Lintrel, Nimbrel, in-cab, SDRM and PCS modules are expected and the
// two saved variable-rate modes. Changes nothing.
bool matches_factory_defaults(const PlanterConfig& config, bool metric_units);

}  // namespace veltrin::config
