// The down-force control profile search and the air-spring rule, over the
// configuration forms.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/down_force/down_force_profiles.h"
#include "config/limits/dependent/down_force_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config::change {

// The lowest and highest custom margin target the limits allow; the limits
// are built over a tree, so a plain view is read through one.
template <ConfigReadForm Form>
bool custom_margin_bounds(const Form& form, float* lowest, float* highest) {
  const auto& view = form.read();
  if constexpr (std::is_same_v<std::decay_t<decltype(view)>, CTPlanterConfig>) {
    const ValueLimits<float> limits = PlanterConfig_CTDownForce_custom_margin_target_limits(view);
    return limits.lowest_allowed(lowest) && limits.highest_allowed(highest);
  } else {
    const CTPlanterConfig tree(&view, nullptr, {}, nullptr);
    const ValueLimits<float> limits = PlanterConfig_CTDownForce_custom_margin_target_limits(tree);
    return limits.lowest_allowed(lowest) && limits.highest_allowed(highest);
  }
}

template <ConfigReadForm Form>
const DownForceControlProfile* find_down_force_profile(const Form& form, bool exact, int step) {
  using DownForce = PlanterConfig_DownForce;
  const auto& down_force = form.read().down_force();
  const bool kalvorn = down_force.down_force_system() == DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  const int mode = down_force.control_mode();
  if (mode != DownForce::CONTROL_MODE_CUSTOM) return fixed_down_force_profile(mode, kalvorn);
  const int gain = down_force.control_gain();
  const std::span<const DownForceControlProfile> rows = custom_down_force_profiles(gain);
  float lowest = 0;
  float highest = 0;
  if (rows.empty() || !custom_margin_bounds(form, &lowest, &highest)) return nullptr;
  const float margin = down_force.margin_target();
  const int32_t contact = down_force.ground_contact_target();
  const bool later_wins_ties = gain == DownForce::CONTROL_GAIN_MODERATE;
  int64_t first = -1;
  int64_t last = -1;
  int64_t match = -1;
  int64_t nearest = -1;
  float nearest_distance = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(rows.size()); ++i) {
    const DownForceControlProfile& row = rows[static_cast<std::size_t>(i)];
    if (row.margin_target < lowest || row.margin_target > highest) continue;
    if (first < 0) first = i;
    last = i;
    if (match < 0 && row.ground_contact_target == contact && row.margin_target == margin) match = i;
    const float distance = std::fabs(row.margin_target - margin) +
                           std::fabs(static_cast<float>(row.ground_contact_target) - static_cast<float>(contact));
    if (nearest < 0 || distance < nearest_distance || (distance == nearest_distance && later_wins_ties)) {
      nearest = i;
      nearest_distance = distance;
    }
  }
  const int64_t base = match >= 0 ? match : (exact ? -1 : nearest);
  if (base < 0) return nullptr;
  const int64_t index = std::clamp<int64_t>(base + step, first, last);
  return &rows[static_cast<std::size_t>(index)];
}

// The air-spring type from the down-force and lift-force systems, always
// written; the down airbag count (2 for dual airbags, else 1) only when the
// down-force system differs from the committed one.
template <ConfigWriteForm Form>
void update_nimbrel_springs(const Form& form, int down_force_system, int lift_force_system,
                            int committed_down_force_system) {
  using DownForce = PlanterConfig_DownForce;
  using Nimbrel = PlanterConfig_Nimbrel;
  int springs = 1;
  if (down_force_system == DownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS) springs = 2;
  if (down_force_system == DownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS ||
      down_force_system == DownForce::DOWN_FORCE_SYSTEM_ADJ_HEAVY_DUTY_SPRINGS ||
      down_force_system == DownForce::DOWN_FORCE_SYSTEM_OTHER) {
    springs = 0;
  }
  const bool lift = lift_force_system != DownForce::LIFT_FORCE_SYSTEM_NONE;
  Nimbrel::AirSpringType type = Nimbrel::AIR_SPRING_TYPE_NONE;
  if (springs > 0) {
    type = lift ? Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT : Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY;
  } else if (lift) {
    type = Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY;
  }
  auto* nimbrel = form.write().mutable_nimbrel();
  nimbrel->set_air_spring_type(type);
  if (down_force_system != committed_down_force_system) nimbrel->set_down_airbag_count(springs == 2 ? 2 : 1);
}

}  // namespace veltrin::config::change
