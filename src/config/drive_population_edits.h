// The manual populations of the variable-rate drives in use (the sidedress
// lists while config_mode is VR_CONFIG_SIDEDRESS, the planting lists
// otherwise), computed against the configuration the caller holds and
// committed on a change set of its own (planter_config_edit.h); a refused
// value changes nothing and its message goes to *error (when given).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace veltrin::config {

class PlanterConfig;

// The manual populations of drive sections 0 to 5 (tanks 0 and 1) and of
// the serial drives 0 to 3, seeds per acre.
struct VrManualPopulations {
  std::array<std::array<double, 2>, 6> sections{};
  std::array<double, 4> serials{};
};

// Writes the manual populations into the tanks and serial drives in use
// that exist; *changed tells whether the configuration changed. Refused:
// a value outside 0 to 1,000,000.
bool set_vr_manual_populations(PlanterConfig& config, const VrManualPopulations& rates, bool* changed,
                               std::string* error);

}  // namespace veltrin::config
