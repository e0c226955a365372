// Structural invariants of the drive sections that every load restores:
// one liquid or granular section per list, the sidedress layout, and the
// encoder pulses of sidedress drives by brand.
#pragma once

#include "config/drives/drive_sections.h"

namespace veltrin::config {

// The first FLUID or GRANULAR section gets start and stop delay 0; every
// later FLUID or GRANULAR section is disabled.
void keep_one_liquid_drive_section(DriveSectionList* sections);

// At least two sidedress drive sections, all disabled and each with a tank,
// every sidedress serial drive disabled; the second section FLUID and the
// first a custom drive with 10 encoder pulses.
void normalise_sidedress_layout(PlanterConfig* config);

// The encoder pulses of each sidedress drive section as its brand allows.
void normalise_sidedress_encoder_pulses(PlanterConfig* config);

}  // namespace veltrin::config
