// The down-force control profiles: the ground-contact and margin targets
// (with the band the screens draw around them) of each fixed control mode,
// the tables the custom mode steps through by control gain, and the search
// that maps the configured targets to a profile.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::config {

class ConfigRef;
class CTPlanterConfig;
template <class Root>
class ChangeSet;
class PlanterConfig;

struct DownForceControlProfile {
  int32_t ground_contact_low;  // per cent
  int32_t ground_contact_target;
  int32_t ground_contact_high;
  float margin_low;  // pounds
  float margin_target;
  float margin_high;
};

// The profile of a fixed control mode (light, standard, heavy, manual) for
// Kalvorn or the other down-force systems; null for any other mode.
const DownForceControlProfile* fixed_down_force_profile(int control_mode, bool kalvorn);

// The custom steps of a control gain (stable 15, moderate 16, aggressive 24
// rows); empty for any other gain.
std::span<const DownForceControlProfile> custom_down_force_profiles(int control_gain);

// The fixed modes give their profile whatever exact and step say. The custom
// mode looks among the rows of its gain whose margin lies within the custom
// margin target's limits for a row with both configured targets; without
// one, exact gives null, else the nearest row (on a tie the earlier row, the
// later one for the moderate gain). The row step rows away is returned,
// kept within the eligible rows. Null for any other mode or gain, or when no
// row is eligible.
const DownForceControlProfile* find_down_force_profile(const ConfigRef& config, bool exact, int step);
const DownForceControlProfile* find_down_force_profile(const PlanterConfig& config, bool exact, int step);
const DownForceControlProfile* find_down_force_profile(const CTPlanterConfig& config, bool exact, int step);
const DownForceControlProfile* find_down_force_profile(ChangeSet<CTPlanterConfig> handle, bool exact, int step);

// The target band of the configured control mode and gain: the profile
// find_down_force_profile gives with exact false and step 0; null for none.
const DownForceControlProfile* down_force_target_band(const PlanterConfig& config);

}  // namespace veltrin::config
