// What a planter configuration read from a data file must hold before the
// upgrades and normalisations run on it: the row count they size their
// work by lies within the row counts some make and type offer. A file
// outside it was not written by any release and is read as damaged.
#pragma once

#include <string>

namespace veltrin::config {

class PlanterConfig;

// Empty when the configuration holds it; else the field and its value.
std::string loaded_planter_out_of_limits(const PlanterConfig& config);

}  // namespace veltrin::config
