// Brings a planter configuration written by an older release up to the
// values of this one: version steps, each tied to the release that changed
// a setting, then the normalisations every load runs.
#pragma once

#include <vector>

namespace veltrin::config {

class PlanterConfig;

// The numbers (1 to 24) of the version steps a file of major.minor.patch
// runs, in the order they run.
std::vector<int> planter_upgrade_steps(int major, int minor, int patch);

// Runs the steps of planter_upgrade_steps, then the normalisations.
void upgrade_planter_config(PlanterConfig* config, int major, int minor, int patch);

}  // namespace veltrin::config
