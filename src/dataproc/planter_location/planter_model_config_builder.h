// Builds the planter model's configuration record from the planter
// configuration: the geometry of tractor, hitch, planter, rows and sections
// that the model needs, in sidedress set-up from the sidedress bar.
#pragma once

#include "planter_model/planter_model_config.h"

namespace veltrin::config {
class PlanterConfig;
}

// Every byte of the record is set, padding and reserved bytes to zero, so
// two builds of one configuration compare equal byte for byte. Lists are
// narrowed to their low byte as stored.
veltrin::planting::planter_model::PlanterModelConfig build_planter_model_config(
    const veltrin::config::PlanterConfig& config, int pivot_mode);
