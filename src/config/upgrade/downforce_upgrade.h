// Brings the load sensors, down force, Nimbrel and Kalvorn settings and one
// factory crop list of a configuration written by an older release up to
// the values of this one; the down-force targets become those of the
// control profile and the configuration is normalised, whatever its release.
#pragma once

namespace veltrin::config {

class PlanterConfig;

void upgrade_downforce_config(PlanterConfig* config, int major, int minor, int patch);

}  // namespace veltrin::config
