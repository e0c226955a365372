// How much a new planter configuration differs from the one distributed
// last, in the classes the worker threads re-initialise by.
#pragma once

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace ThreadComm {

struct ChangeClasses {
  bool needs_reset = false;             // electric drives or Kalvorn down force switched (never in demo mode)
  bool crop_changed = false;            // no valid active crop, or its averaging window changed
  bool layout_changed = false;          // rows, drive sections or serial drives changed
  bool product_drives_changed = false;  // a drive became or stopped being a liquid or granular one
};

ChangeClasses classify_change(const veltrin::config::PlanterConfig& old_config,
                              const veltrin::config::PlanterConfig& new_config, bool demo_mode);

// kRotor, kSort or wPrism drives.
bool has_electric_drives(const veltrin::config::PlanterConfig& config);
// Kalvorn down force.
bool kalvorn_down_force(const veltrin::config::PlanterConfig& config);
// A Nimbrel module: learned as expected, or VT air bags for the down or the lift force.
bool nimbrel_module_expected(const veltrin::config::PlanterConfig& config);

}  // namespace ThreadComm
