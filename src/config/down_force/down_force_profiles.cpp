// The down-force control profile tables and the forms of their search
// (change/down_force_profile_rules.h).
#include "config/down_force/down_force_profiles.h"

#include <array>

#include "PlanterConfig.pb.h"
#include "config/change/down_force_profile_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using ProfileMode = PlanterConfig_DownForce;

// Index: control mode light 0, standard 1, heavy 2, (custom 3), manual 4.
constexpr std::array<DownForceControlProfile, 5> kSpringProfiles = {{
    {60, 80, 95, 0, 0, 20},
    {100, 100, 100, 25, 60, 80},
    {100, 100, 100, 80, 100, 120},
    {},
    {100, 100, 100, 0, 20, 40},
}};
// Indexed like the table above. The three margins of each filled row are equal, so its margin band
// has no width. The empty fourth row only holds the custom mode's place, so that a mode can be
// used directly as an index.
constexpr std::array<DownForceControlProfile, 5> kKalvornProfiles = {{
    {100, 100, 100, 50, 50, 50},
    {100, 100, 100, 100, 100, 100},
    {100, 100, 100, 150, 150, 150},
    {},
    {100, 100, 100, 70, 70, 70},
}};

// Row order matters, because the search moves by rows. No value falls from one row to the next, so
// a positive step never asks for less contact or margin: one step on from targets 100 and 5 is 100
// and 20. No two rows share both targets, so an exact match is unique.
constexpr DownForceControlProfile kStableProfiles[] = {
    {60, 85, 100, 0, 0, 10},       {65, 95, 100, 0, 0, 20},       {75, 100, 100, 0, 5, 30},
    {85, 100, 100, 0, 20, 45},     {95, 100, 100, 0, 30, 60},     {100, 100, 100, 5, 40, 70},
    {100, 100, 100, 15, 50, 80},   {100, 100, 100, 25, 60, 90},   {100, 100, 100, 35, 70, 100},
    {100, 100, 100, 45, 80, 110},  {100, 100, 100, 55, 90, 120},  {100, 100, 100, 65, 100, 130},
    {100, 100, 100, 75, 110, 140}, {100, 100, 100, 85, 120, 150}, {100, 100, 100, 95, 130, 160},
};

// Steps are uneven, for example 45, 55, 65, then 80 pounds of target margin. Targets of 100 and 30
// lie 5 pounds from both the row of 25 and the row of 35, a tie that goes to the later row for
// this gain.
constexpr DownForceControlProfile kModerateProfiles[] = {
    {60, 80, 100, 0, 0, 0},         {65, 85, 100, 0, 0, 10},       {80, 95, 100, 0, 5, 25},
    {95, 100, 100, 0, 20, 40},      {100, 100, 100, 0, 25, 45},    {100, 100, 100, 5, 35, 50},
    {100, 100, 100, 20, 45, 70},    {100, 100, 100, 30, 55, 80},   {100, 100, 100, 40, 65, 90},
    {100, 100, 100, 50, 80, 100},   {100, 100, 100, 60, 90, 110},  {100, 100, 100, 70, 100, 120},
    {100, 100, 100, 80, 110, 130},  {100, 100, 100, 90, 120, 140}, {100, 100, 100, 100, 130, 150},
    {100, 100, 100, 110, 140, 160},
};

// The first four rows have negative margin targets, from -20 to -5, while their low margin is 0.
// Code that uses a row must not assume that the target lies between low and high.
constexpr DownForceControlProfile kAggressiveProfiles[] = {
    {65, 80, 95, 0, -20, 0},        {70, 85, 100, 0, -15, 0},       {75, 90, 100, 0, -10, 5},
    {80, 95, 100, 0, -5, 10},       {85, 100, 100, 0, 5, 20},       {100, 100, 100, 0, 20, 40},
    {100, 100, 100, 5, 25, 45},     {100, 100, 100, 15, 35, 55},    {100, 100, 100, 30, 50, 70},
    {100, 100, 100, 40, 60, 80},    {100, 100, 100, 50, 70, 90},    {100, 100, 100, 60, 80, 100},
    {100, 100, 100, 70, 90, 110},   {100, 100, 100, 80, 100, 120},  {100, 100, 100, 90, 110, 130},
    {100, 100, 100, 100, 120, 140}, {100, 100, 100, 110, 130, 150}, {100, 100, 100, 120, 140, 160},
    {100, 100, 100, 130, 150, 170}, {100, 100, 100, 140, 160, 180}, {100, 100, 100, 150, 170, 190},
    {100, 100, 100, 160, 180, 200}, {100, 100, 100, 170, 190, 210}, {100, 100, 100, 185, 195, 215},
};

}  // namespace

const DownForceControlProfile* fixed_down_force_profile(int control_mode, bool kalvorn) {
  // The range test keeps the index inside the five rows, as the mode arrives as a plain int.
  // Custom lies within that range and needs its own test, or the caller would get the empty row as
  // if it were a profile.
  if (control_mode < ProfileMode::CONTROL_MODE_LIGHT || control_mode > ProfileMode::CONTROL_MODE_MANUAL ||
      control_mode == ProfileMode::CONTROL_MODE_CUSTOM) {
    return nullptr;
  }
  const auto& profiles = kalvorn ? kKalvornProfiles : kSpringProfiles;
  // Points into a constant table, so the caller may keep it and must not free it.
  return &profiles[static_cast<std::size_t>(control_mode)];
}

// Each span takes its length from its array, so an added row is picked up without a change here.
std::span<const DownForceControlProfile> custom_down_force_profiles(int control_gain) {
  switch (control_gain) {
    case ProfileMode::CONTROL_GAIN_STABLE:
      return kStableProfiles;
    case ProfileMode::CONTROL_GAIN_MODERATE:
      return kModerateProfiles;
    case ProfileMode::CONTROL_GAIN_AGGRESSIVE:
      return kAggressiveProfiles;
    default:
      return {};
  }
}

const DownForceControlProfile* find_down_force_profile(const ConfigRef& config, bool exact, int step) {
  return change::find_down_force_profile(RefConfigReader(config), exact, step);
}
const DownForceControlProfile* find_down_force_profile(const PlanterConfig& config, bool exact, int step) {
  return change::find_down_force_profile(PlainConfigReader(config), exact, step);
}
// With exact false, custom targets that match no row still get the nearest eligible row's band.
const DownForceControlProfile* down_force_target_band(const PlanterConfig& config) {
  return find_down_force_profile(config, false, 0);
}
const DownForceControlProfile* find_down_force_profile(const CTPlanterConfig& config, bool exact, int step) {
  return change::find_down_force_profile(TreeConfigReader(config), exact, step);
}
const DownForceControlProfile* find_down_force_profile(ChangeSet<CTPlanterConfig> handle, bool exact, int step) {
  return change::find_down_force_profile(ChangeSetConfigForm(handle), exact, step);
}

}  // namespace veltrin::config
