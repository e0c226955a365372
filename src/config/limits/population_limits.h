// The population fields whose limits follow other settings: the modes the
// drive system and Lintrel modules allow, the liquid rate in granular or
// liquid units, and the set-point rule over the section as a whole. Each
// reads through the section wrappers, which report the reads.
#pragma once

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// Single setting needs ground drives and no expected Lintrel module;
// specific rows needs ground drives; variable rate is always offered.
ValueLimits<PlanterConfig_Population_Mode> PlanterConfig_CTPopulation_mode_limits(
    const PlanterConfig_CTPlanter& planter, const PlanterConfig_CTLintrel& lintrel);
// Any mode: the population mode inside a crop's own configuration.
ValueLimits<PlanterConfig_Population_Mode> PlanterConfig_CTPopulation_mode_any_limits();
ValueLimits<double> PlanterConfig_CTPopulation_liquid_rate_limits(const PlanterConfig_CTVariableRate& variable_rate);

// Accepts every section whose set points have one row list each, whose row
// lists form the row option assigned, and that give no row two set points.
// The validator reads num_rows through the planter wrapper: the limits must
// not outlive it.
ValueLimits<PlanterConfig_CTPopulation> CTPlanterConfig_population_limits(const PlanterConfig_CTPlanter& planter);

}  // namespace veltrin::config
