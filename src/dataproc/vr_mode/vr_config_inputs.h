// What a new configuration tells the five variable-rate mode states: which
// products are configured for variable rate, and on the first configuration
// the operator's saved modes and the hybrid request. Also the row that gives
// each insecticide section its rate.
#pragma once

#include <array>

#include "dataproc/control_ports/control_ports.h"

namespace veltrin::config {
class PlanterConfig;
}

inline constexpr int kVrInsecticideSections = 4;

void apply_vr_configuration(const veltrin::config::PlanterConfig& config, bool first, VrModeStates vr);

// Per insecticide section, among its enabled rows that have a y offset, the
// middle one by offset (the lower middle for an even count; equal offsets
// count once, as their lowest row); -1 without the insecticide system or
// without such rows.
std::array<int, kVrInsecticideSections> insecticide_section_rows(const veltrin::config::PlanterConfig& config);
