// The configuration of a new display, or of one whose files held no
// planter configuration.
#pragma once

#include <memory>

namespace veltrin::config {

class PlanterConfig;

// Clears *config and fills the defaults that differ from the schema's: the
// crops "Corn" (active) and Soybeans with their per-crop planter settings,
// drives and products, the default planter, tractor, population, drive
// sections, swath sections and down force, and each crop's row list.
// metric_units zeroes the crops' loss thresholds. The translated names
// ("Soybeans", the drive and down-force system names) follow the display
// language; the tractor make and lift-force system names stay English.
void initialise_planter_config(PlanterConfig* config, bool metric_units);

// A new configuration filled by initialise_planter_config (imperial units).
std::shared_ptr<PlanterConfig> make_initialised_config();

}  // namespace veltrin::config
