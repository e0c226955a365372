/*
 * Changes the down force and lift force settings and carries along the fields that depend on them.
 * Margin and ground contact targets exist in two pairs, the ones in force and a custom copy, and
 * both can be filled from rows of a control table. Rows are looked up through the change set, so
 * new values are stored before the lookup. The control gain has a custom copy as well, which comes
 * back into force when custom mode returns.
 */
#include "config/edits/down_force/down_force_edits.h"

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_profiles.h"
#include "config/limits/dependent/down_force_limits.h"
#include "config/limits/limit_tables.h"
#include "config/upgrade/upgrade_rules.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

using DownForce = PlanterConfig_DownForce;
using DownForceWrapper = PlanterConfig_CTDownForce;

const char kUnableToUpdateTargetText[] = "Unable to update target";

// Leaves the custom pair alone, so a preset mode can load its row without losing the targets that
// custom mode restores later.
void apply_control_row(DownForceWrapper& down_force, const DownForceControlProfile& row) {
  down_force.set_margin_target(row.margin_target);
  down_force.set_ground_contact_target(row.ground_contact_target);
}

void apply_control_row_to_custom_too(DownForceWrapper& down_force, const DownForceControlProfile& row) {
  apply_control_row(down_force, row);
  down_force.set_custom_margin_target(row.margin_target);
  down_force.set_custom_ground_contact_target(row.ground_contact_target);
}

// The nearest control-table row, when there is one, into both target pairs.
void snap_to_control_row(const ChangeSet<CTPlanterConfig>& handle) {
  // Without a row both pairs stay as they are and the caller carries on, where
  // step_down_force_custom_control and set_down_force_margin_target fail instead.
  if (const DownForceControlProfile* row = find_down_force_profile(handle, false, 0)) {
    apply_control_row_to_custom_too(*handle->mutable_down_force(), *row);
  }
}

// The custom gain and targets, those present, back into the ones in force.
void restore_custom_control(DownForceWrapper& down_force) {
  if (down_force.has_custom_control_gain()) down_force.set_control_gain(down_force.custom_control_gain());
  if (down_force.has_custom_margin_target()) down_force.set_margin_target(down_force.custom_margin_target());
  if (down_force.has_custom_ground_contact_target()) {
    down_force.set_ground_contact_target(down_force.custom_ground_contact_target());
  }
}

// From moderate, a step of 1 or more gives aggressive and -1 or less gives stable; from
// aggressive, -1 gives moderate and -2 or less gives stable. A gain outside the three is returned
// unchanged.
DownForce::ControlGain stepped_control_gain(DownForce::ControlGain gain, int32_t step) {
  switch (gain) {
    case DownForce::CONTROL_GAIN_STABLE:
      return step == 1 ? DownForce::CONTROL_GAIN_MODERATE : gain;
    case DownForce::CONTROL_GAIN_MODERATE:
      if (step >= 1) return DownForce::CONTROL_GAIN_AGGRESSIVE;
      return step <= -1 ? DownForce::CONTROL_GAIN_STABLE : gain;
    case DownForce::CONTROL_GAIN_AGGRESSIVE:
      if (step == -1) return DownForce::CONTROL_GAIN_MODERATE;
      return step <= -2 ? DownForce::CONTROL_GAIN_STABLE : gain;
    default:
      return gain;
  }
}

// Raises a value below the limits' lowest bound to it, then lowers one
// above the highest bound to that.
void keep_pressure_within(const ValueLimits<float>& limits, float (DownForceWrapper::*get)() const,
                          void (DownForceWrapper::*set)(float), DownForceWrapper& down_force) {
  // A side without a bound is skipped. The second test reads the field again, so it sees a value
  // the first has raised; with bounds 50 and 400, 20 becomes 50 and 450 becomes 400.
  float lowest = 0;
  if (limits.lowest_allowed(&lowest) && lowest > (down_force.*get)()) (down_force.*set)(lowest);
  float highest = 0;
  if (limits.highest_allowed(&highest) && (down_force.*get)() > highest) (down_force.*set)(highest);
}

// A target below 0 asks for the current value moved by step.
float requested_target(float target, float step, float current) { return target < 0 ? current + step : target; }

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_DOWN_FORCE_FIELD_EDITS)

ValidationResult set_down_force_down_force_system(ChangeSet<CTPlanterConfig> handle, DownForce::DownForceSystem system,
                                                  const char* name) {
  if (!is_declared_option(system)) {
    return handle.fail(undeclared_option_text(PlanterConfig_CTDownForce_down_force_system_limits()));
  }
  DownForceWrapper& down_force = *handle->mutable_down_force();
  const bool was_kalvorn = down_force.down_force_system() == DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  const bool is_kalvorn = system == DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  down_force.set_down_force_system(system);
  down_force.set_down_force_system_name(name != nullptr ? name : "");
  if (is_kalvorn) {
    // Choosing Kalvorn takes over the lift side too, and sets the gain in force and its custom
    // copy alike. The snap here also covers choosing Kalvorn again, when the block for a change of
    // system is skipped.
    down_force.set_lift_force_system(DownForce::LIFT_FORCE_SYSTEM_KALVORN);
    down_force.set_lift_force_system_name("");
    down_force.set_control_gain(DownForce::CONTROL_GAIN_AGGRESSIVE);
    down_force.set_custom_control_gain(DownForce::CONTROL_GAIN_AGGRESSIVE);
    snap_to_control_row(handle);
  } else if (down_force.lift_force_system() == DownForce::LIFT_FORCE_SYSTEM_KALVORN) {
    down_force.set_lift_force_system(DownForce::LIFT_FORCE_SYSTEM_NONE);
    down_force.set_lift_force_system_name("");
  }
  // Comes after the branches above, since they may have replaced the lift system passed here.
  update_nimbrel_springs(handle, system, down_force.lift_force_system(),
                         handle->base().down_force().down_force_system());
  if (was_kalvorn != is_kalvorn) {
    snap_to_control_row(handle);
    // The limits are computed from the configuration with the new system already stored, so a
    // target carried over from the old system is brought within the new bounds.
    keep_pressure_within(PlanterConfig_CTDownForce_down_pressure_target_limits(*handle),
                         &DownForceWrapper::down_pressure_target, &DownForceWrapper::set_down_pressure_target,
                         down_force);
    keep_pressure_within(PlanterConfig_CTDownForce_lift_pressure_target_limits(*handle),
                         &DownForceWrapper::lift_pressure_target, &DownForceWrapper::set_lift_pressure_target,
                         down_force);
  }
  return handle.validate();
}

ValidationResult set_down_force_lift_force_system(ChangeSet<CTPlanterConfig> handle, DownForce::LiftForceSystem system,
                                                  const char* name) {
  if (!is_declared_option(system)) {
    return handle.fail(undeclared_option_text(PlanterConfig_CTDownForce_lift_force_system_limits()));
  }
  DownForceWrapper& down_force = *handle->mutable_down_force();
  down_force.set_lift_force_system(system);
  down_force.set_lift_force_system_name(name != nullptr ? name : "");
  update_nimbrel_springs(handle, down_force.down_force_system(), system,
                         handle->base().down_force().down_force_system());
  return handle.validate();
}

ValidationResult set_down_force_control_mode(ChangeSet<CTPlanterConfig> handle, DownForce::ControlMode mode) {
  if (!is_declared_option(mode)) {
    return handle.fail(undeclared_option_text(PlanterConfig_CTDownForce_control_mode_limits()));
  }
  DownForceWrapper& down_force = *handle->mutable_down_force();
  down_force.set_control_mode(mode);
  if (mode == DownForce::CONTROL_MODE_LIGHT || mode == DownForce::CONTROL_MODE_STANDARD ||
      mode == DownForce::CONTROL_MODE_HEAVY) {
    if (const DownForceControlProfile* row = find_down_force_profile(handle, true, 0)) {
      apply_control_row(down_force, *row);
    }
  }
  if (mode == DownForce::CONTROL_MODE_CUSTOM) {
    // Order matters: the custom targets go back in force first and the nearest row is then found
    // from them. Snapping first would overwrite the custom pair with a row chosen from the
    // previous mode's targets.
    restore_custom_control(down_force);
    snap_to_control_row(handle);
  } else {
    // Only the gain in force is reset; a custom gain of aggressive stays stored and returns with
    // custom mode.
    down_force.set_control_gain(DownForce::CONTROL_GAIN_MODERATE);
  }
  return handle.validate();
}

ValidationResult step_down_force_custom_control(ChangeSet<CTPlanterConfig> handle, int32_t gain_step,
                                                int32_t target_step) {
  DownForceWrapper& down_force = *handle->mutable_down_force();
  // Coming from another mode, the custom values are restored first so that the step counts from
  // them: a stored custom gain of moderate with a step of 1 gives aggressive, whatever gain was in
  // force.
  if (down_force.control_mode() != DownForce::CONTROL_MODE_CUSTOM) {
    down_force.set_control_mode(DownForce::CONTROL_MODE_CUSTOM);
    restore_custom_control(down_force);
  }
  const DownForce::ControlGain gain = down_force.control_gain();
  const DownForce::ControlGain stepped = stepped_control_gain(gain, gain_step);
  if (stepped != gain) down_force.set_control_gain(stepped);
  down_force.set_custom_control_gain(down_force.control_gain());
  const DownForceControlProfile* row = find_down_force_profile(handle, false, target_step);
  if (row == nullptr) return handle.fail(translate(kUnableToUpdateTargetText));
  apply_control_row_to_custom_too(down_force, *row);
  return handle.validate();
}

ValidationResult set_down_force_margin_target(ChangeSet<CTPlanterConfig> handle, float margin) {
  DownForceWrapper& down_force = *handle->mutable_down_force();
  // The lookup takes the change set and not the margin, so the margin has to be stored first. The
  // row found then replaces it, and the ground contact target moves with it.
  down_force.set_margin_target(margin);
  const DownForceControlProfile* row = find_down_force_profile(handle, false, 0);
  if (row == nullptr) return handle.fail(translate(kUnableToUpdateTargetText));
  apply_control_row_to_custom_too(down_force, *row);
  return handle.validate();
}

ValidationResult set_down_force_down_pressure_target(ChangeSet<CTPlanterConfig> handle, float target, float step) {
  DownForceWrapper& down_force = *handle->mutable_down_force();
  float value = requested_target(target, step, down_force.down_pressure_target());
  if (target < 0) {
    const ValueLimits<float> limits = PlanterConfig_CTDownForce_down_pressure_target_limits(*handle);
    float lowest = 0;
    float highest = 0;
    // Only a stepped value is brought back within the bounds, and only when both exist; a target
    // given outright is stored as it is and left to the validation. With bounds 50 and 400, 390
    // stepped by 25 gives 415 and becomes 400, while 60 stepped by -25 gives 35 and becomes 50.
    if (!limits.validate(value).ok && limits.lowest_allowed(&lowest) && limits.highest_allowed(&highest)) {
      value = lowest > value ? lowest : highest;
    }
  }
  down_force.set_down_pressure_target(value);
  return handle.validate();
}

ValidationResult set_down_force_lift_pressure_target(ChangeSet<CTPlanterConfig> handle, float target, float step) {
  DownForceWrapper& down_force = *handle->mutable_down_force();
  // A target of -1 with a step of 10 turns 100 into 110; a target of 0 or more ignores the step.
  down_force.set_lift_pressure_target(requested_target(target, step, down_force.lift_pressure_target()));
  return handle.validate();
}

ValidationResult set_down_force_lift_override_force(ChangeSet<CTPlanterConfig> handle, float force, float step) {
  DownForceWrapper& down_force = *handle->mutable_down_force();
  down_force.set_lift_override_force(requested_target(force, step, down_force.lift_override_force()));
  return handle.validate();
}

ValidationResult set_down_force_sensor_type(ChangeSet<CTPlanterConfig> handle, DownForce::SensorType type) {
  if (!is_declared_option(type)) {
    return handle.fail(undeclared_option_text(PlanterConfig_CTDownForce_sensor_type_limits(*handle)));
  }
  DownForceWrapper& down_force = *handle->mutable_down_force();
  // Choosing the stored type again keeps the load row gains as they are. The presence test lets a
  // type that merely equals an unset field's default still be written.
  if (down_force.has_sensor_type() && down_force.sensor_type() == type) return handle.validate();
  down_force.set_sensor_type(type);
  rewrite_load_row_gains(*handle);
  return handle.validate();
}

}  // namespace veltrin::config
