// The editing operations of the down-force section. Beside the fields they
// store, the system, control-mode and target operations keep the settings
// that follow them consistent: the lift system that goes with a Kalvorn
// down-force system, the control gains, the margin and ground-contact
// targets of the control tables, the Nimbrel air springs, the pressure
// targets and the load-sensor gains. An enumeration number the schema does
// not declare is refused with its limits' verdict, writing nothing.
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

#define ORV_DOWN_FORCE_FIELD_EDITS(FIELD, CHOICE)                                                             \
  CHOICE(set_down_force_applied_force_units, PlanterConfig_DownForce_AppliedForceUnits, mutable_down_force(), \
         PlanterConfig_CTDownForce, applied_force_units)                                                      \
  CHOICE(set_down_force_control_auto_hold, PlanterConfig_DownForce_ControlAutoHold, mutable_down_force(),     \
         PlanterConfig_CTDownForce, control_auto_hold)                                                        \
  FIELD(set_down_force_control_hold_time, uint32_t, mutable_down_force(), PlanterConfig_CTDownForce,          \
        control_hold_time)                                                                                    \
  FIELD(set_down_force_system_enabled, bool, mutable_down_force(), PlanterConfig_CTDownForce, system_enabled)

namespace veltrin::config {

// The operations ORV_DOWN_FORCE_FIELD_EDITS defines.
ValidationResult set_down_force_applied_force_units(ChangeSet<CTPlanterConfig> handle,
                                                    PlanterConfig_DownForce_AppliedForceUnits value);
ValidationResult set_down_force_control_auto_hold(ChangeSet<CTPlanterConfig> handle,
                                                  PlanterConfig_DownForce_ControlAutoHold value);
ValidationResult set_down_force_control_hold_time(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_down_force_system_enabled(ChangeSet<CTPlanterConfig> handle, bool value);

// The down-force system with the name shown for it (null: empty). Kalvorn
// brings the Kalvorn lift system, aggressive gains and the control-table
// targets; leaving Kalvorn drops a Kalvorn lift system. A change between
// Kalvorn and another system brings the pressure targets within their
// limits. The Nimbrel air springs follow the systems.
ValidationResult set_down_force_down_force_system(ChangeSet<CTPlanterConfig> handle,
                                                  PlanterConfig_DownForce_DownForceSystem system, const char* name);
// The lift-force system with its name (null: empty); the Nimbrel air
// springs follow.
ValidationResult set_down_force_lift_force_system(ChangeSet<CTPlanterConfig> handle,
                                                  PlanterConfig_DownForce_LiftForceSystem system, const char* name);
// Light, standard and heavy take their control-table targets; custom
// restores the custom gain and targets and snaps them to a table row; every
// other mode sets the moderate gain.
ValidationResult set_down_force_control_mode(ChangeSet<CTPlanterConfig> handle,
                                             PlanterConfig_DownForce_ControlMode mode);
// Switches to custom mode, steps the gain by gain_step (stable and
// aggressive move one gain at a time from +1 and -1, aggressive down to
// stable from -2) and moves target_step rows through the gain's table.
// "Unable to update target" when no row qualifies.
ValidationResult step_down_force_custom_control(ChangeSet<CTPlanterConfig> handle, int32_t gain_step,
                                                int32_t target_step);
// The margin target, lb, snapped with the ground-contact target to the
// nearest control-table row; "Unable to update target" when none qualifies.
ValidationResult set_down_force_margin_target(ChangeSet<CTPlanterConfig> handle, float margin);

// A target below 0 asks for the current value moved by step; 0 and above
// is stored as given. A moved down pressure target outside its limits is
// brought to the nearer bound; the other two are stored as moved.
ValidationResult set_down_force_down_pressure_target(ChangeSet<CTPlanterConfig> handle, float target, float step);
ValidationResult set_down_force_lift_pressure_target(ChangeSet<CTPlanterConfig> handle, float target, float step);
// lb.
ValidationResult set_down_force_lift_override_force(ChangeSet<CTPlanterConfig> handle, float force, float step);

// A sensor type other than the one present sets the gain of the 54 load
// rows (the list grown to them) to the type's.
ValidationResult set_down_force_sensor_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_DownForce_SensorType type);

}  // namespace veltrin::config
