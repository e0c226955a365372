// The population fields whose limits follow other settings: the modes the
// drive system and Lintrel modules allow, the liquid rate in granular or
// liquid units, and the set-point rule over the section as a whole. Each
// reads through the root, which reports its read of a section before the
// section reports the field read.
#pragma once

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// Single setting needs ground drives and no expected Lintrel module;
// specific rows needs ground drives; variable rate is always offered.
ValueLimits<PlanterConfig_Population_Mode> PlanterConfig_CTPopulation_mode_limits(const CTPlanterConfig& root);
// Any mode: the population mode inside a crop's own configuration.
ValueLimits<PlanterConfig_Population_Mode> PlanterConfig_CTPopulation_mode_limits_crop();
ValueLimits<double> PlanterConfig_CTPopulation_liquid_rate_limits(const CTPlanterConfig& root);

// Accepts every section whose set points have one row list each, whose row
// lists form the row option assigned, and that give no row two set points.
// The validator holds the root and reads num_rows through it: the limits must
// not outlive the tree, so a configuration outside a change is checked
// through validate_for_config.
ValueLimits<PlanterConfig_CTPopulation> CTPlanterConfig_population_limits(const CTPlanterConfig& root);

}  // namespace veltrin::config
