// The load-sensor gain of the down-force sensor type and the sensor type the
// planter make allows, over the configuration forms: the gain query, the
// rewrite of every load row's gain, the fallback to the make's first allowed
// sensor type, and the White 9000 make with its sensor.
#pragma once

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/down_force/down_force_sensor_rule.h"
#include "config/upgrade/upgrade_rules.h"

namespace veltrin::config::change {

// Pounds per count of a sensor type; 0.065 for types without a gain of
// their own.
inline float load_gain_of_sensor(int sensor_type) {
  using DownForce = PlanterConfig_DownForce;
  switch (sensor_type) {
    case DownForce::SENSOR_TYPE_DEERE_TESSIK_PIN:
    case DownForce::SENSOR_TYPE_KINZE_TESSIK_PIN: return 0.085f;
    case DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_LINK: return 0.035f;
    case DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_PIN: return 0.143f;
    case DownForce::SENSOR_TYPE_CNH_2100_LOAD_SENSOR: return 0.196f;
    default: return 0.065f;
  }
}

template <ConfigReadForm Form>
float load_gain_for_sensor_type(const Form& form) {
  return load_gain_of_sensor(form.read().down_force().sensor_type());
}

// The load rows grown to 54 (new rows enabled, gain 0.065, zero offset
// 32000, each marked present) and the gain of rows 0 to 53 set to the
// sensor type's; a longer list keeps its tail.
template <ConfigWriteForm Form>
void rewrite_load_row_gains(const Form& form) {
  const float gain = load_gain_for_sensor_type(form);
  auto* rows = form.write().mutable_sensors()->mutable_load();
  while (rows->row_size() < kLoadSensorRowCount) {
    auto* row = rows->add_row();
    row->set_enabled(true);
    row->set_gain(0.065f);
    row->set_zero_offset(32000);
  }
  for (int i = 0; i < kLoadSensorRowCount; ++i) rows->mutable_row(i)->set_gain(gain);
}

// A missing sensor type, or one the make does not allow, becomes the make's
// first allowed type, and the load-row gains follow it.
template <ConfigWriteForm Form>
void normalise_down_force_sensor_type(const Form& form) {
  const auto allowed = allowed_down_force_sensor_types(form.read().planter().make());
  const auto& down_force = form.read().down_force();
  if (down_force.has_sensor_type() && std::ranges::find(allowed, down_force.sensor_type()) != allowed.end()) return;
  form.write().mutable_down_force()->set_sensor_type(allowed.front());
  rewrite_load_row_gains(form);
}

// The White 9000 make is stored as White with a White 9000 load sensor (the
// link sensor unless the pin one is set) and that sensor's load-row gains.
template <ConfigWriteForm Form>
void apply_white_9000_make(const Form& form) {
  using Planter = PlanterConfig_Planter;
  using DownForce = PlanterConfig_DownForce;
  if (form.read().planter().make() != Planter::PLANTER_MAKE_WHITE_9000) return;
  form.write().mutable_planter()->set_make(Planter::PLANTER_MAKE_WHITE);
  if (form.read().down_force().sensor_type() != DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_PIN) {
    form.write().mutable_down_force()->set_sensor_type(DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_LINK);
  }
  rewrite_load_row_gains(form);
}

}  // namespace veltrin::config::change
