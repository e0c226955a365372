// The editing operations of the Nimbrel pneumatic and the Kalvorn hydraulic
// down-force sections: one field each, the Nimbrel control factors of one
// control gain, the Kalvorn row-enable list, and the Kalvorn applied-force
// limits, which lower the matching down-force pressure target to the
// pressure the limit converts to.
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

// Each row becomes one function when the table is passed to ORV_DEFINE_FIELD_EDITS. FIELD rows
// cast the argument to the field's own type and store it; CHOICE rows first look the number up in
// the enumeration. The wrapper and field names are pasted together to find the descriptor, so the
// disable_events row writes through PlanterConfig_CTNimbrel_disable_events_fd. A new row needs a
// declaration below with the same argument type, or the build stops; a CHOICE row also needs a
// limits function named after its wrapper and field.
#define ORV_NIMBREL_FIELD_EDITS(FIELD, CHOICE)                                                                         \
  CHOICE(set_nimbrel_compressor_type, PlanterConfig_Nimbrel_CompressorType, mutable_nimbrel(),                         \
         PlanterConfig_CTNimbrel, compressor_type)                                                                     \
  FIELD(set_nimbrel_compressor_max_duty_cycle, float, mutable_nimbrel(), PlanterConfig_CTNimbrel,                      \
        compressor_max_duty_cycle)                                                                                     \
  CHOICE(set_nimbrel_air_spring_type, PlanterConfig_Nimbrel_AirSpringType, mutable_nimbrel(), PlanterConfig_CTNimbrel, \
         air_spring_type)                                                                                              \
  FIELD(set_nimbrel_down_airbag_count, uint32_t, mutable_nimbrel(), PlanterConfig_CTNimbrel, down_airbag_count)        \
  FIELD(set_nimbrel_tank_pressure_target, float, mutable_nimbrel(), PlanterConfig_CTNimbrel, tank_pressure_target)     \
  FIELD(set_nimbrel_tank_pressure_sensor_gain, float, mutable_nimbrel(), PlanterConfig_CTNimbrel,                      \
        tank_pressure_sensor_gain)                                                                                     \
  FIELD(set_nimbrel_tank_pressure_zero_offset, int32_t, mutable_nimbrel(), PlanterConfig_CTNimbrel,                    \
        tank_pressure_zero_offset)                                                                                     \
  FIELD(set_nimbrel_down_pressure_sensor_gain, float, mutable_nimbrel(), PlanterConfig_CTNimbrel,                      \
        down_pressure_sensor_gain)                                                                                     \
  FIELD(set_nimbrel_down_pressure_zero_offset, int32_t, mutable_nimbrel(), PlanterConfig_CTNimbrel,                    \
        down_pressure_zero_offset)                                                                                     \
  FIELD(set_nimbrel_lift_pressure_sensor_gain, float, mutable_nimbrel(), PlanterConfig_CTNimbrel,                      \
        lift_pressure_sensor_gain)                                                                                     \
  FIELD(set_nimbrel_lift_pressure_zero_offset, int32_t, mutable_nimbrel(), PlanterConfig_CTNimbrel,                    \
        lift_pressure_zero_offset)                                                                                     \
  FIELD(set_nimbrel_control_min_force, float, mutable_nimbrel(), PlanterConfig_CTNimbrel, control_min_force)           \
  FIELD(set_nimbrel_control_max_force, float, mutable_nimbrel(), PlanterConfig_CTNimbrel, control_max_force)           \
  FIELD(set_nimbrel_disable_events, bool, mutable_nimbrel(), PlanterConfig_CTNimbrel, disable_events)

// Some rows here reach one message deeper: their path runs through mutable_applied_force_test() or
// mutable_air_purge_test(), and the wrapper column must name the nested type the path ends at. A
// mismatch can compile, because the path yields a plain CTMessage reference. That column also
// keeps equal field names apart: hold_pressure and ramp_time occur in both tests, each with its
// own descriptor. The enabled-rows choice, the row flags and the applied-force limits are not in
// the table, since their operations touch more than one field and have bodies of their own.
#define ORV_KALVORN_FIELD_EDITS(FIELD, CHOICE)                                                                         \
  CHOICE(set_kalvorn_response_mode, PlanterConfig_Kalvorn_ResponseMode, mutable_kalvorn(), PlanterConfig_CTKalvorn,    \
         response_mode)                                                                                                \
  CHOICE(set_kalvorn_lift_override_mode, PlanterConfig_Kalvorn_LiftOverrideMode, mutable_kalvorn(),                    \
         PlanterConfig_CTKalvorn, lift_override_mode)                                                                  \
  CHOICE(set_kalvorn_row_control_mode, PlanterConfig_Kalvorn_RowControlMode, mutable_kalvorn(),                        \
         PlanterConfig_CTKalvorn, row_control_mode)                                                                    \
  FIELD(set_kalvorn_cylinder_mech_advantage, float, mutable_kalvorn(), PlanterConfig_CTKalvorn,                        \
        cylinder_mech_advantage)                                                                                       \
  FIELD(set_kalvorn_cylinder_rod_diameter, float, mutable_kalvorn(), PlanterConfig_CTKalvorn, cylinder_rod_diameter)   \
  FIELD(set_kalvorn_cylinder_head_diameter, float, mutable_kalvorn(), PlanterConfig_CTKalvorn, cylinder_head_diameter) \
  FIELD(set_kalvorn_enable_time, float, mutable_kalvorn(), PlanterConfig_CTKalvorn, enable_time)                       \
  FIELD(set_kalvorn_disable_time, float, mutable_kalvorn(), PlanterConfig_CTKalvorn, disable_time)                     \
  FIELD(set_kalvorn_snapshot_delay_time, float, mutable_kalvorn(), PlanterConfig_CTKalvorn, snapshot_delay_time)       \
  FIELD(set_kalvorn_integrator_fast_limit, float, mutable_kalvorn(), PlanterConfig_CTKalvorn, integrator_fast_limit)   \
  FIELD(set_kalvorn_integrator_slow_gain, float, mutable_kalvorn(), PlanterConfig_CTKalvorn, integrator_slow_gain)     \
  FIELD(set_kalvorn_integrator_fast_gain, float, mutable_kalvorn(), PlanterConfig_CTKalvorn, integrator_fast_gain)     \
  FIELD(set_kalvorn_disable_applied_force_diagnostics, bool, mutable_kalvorn(), PlanterConfig_CTKalvorn,               \
        disable_applied_force_diagnostics)                                                                             \
  FIELD(set_kalvorn_disable_low_supply_pressure_popup, bool, mutable_kalvorn(), PlanterConfig_CTKalvorn,               \
        disable_low_supply_pressure_popup)                                                                             \
  FIELD(set_kalvorn_applied_force_test_hold_pressure, float, mutable_kalvorn()->mutable_applied_force_test(),          \
        PlanterConfig_Kalvorn_CTAppliedForceTest, hold_pressure)                                                       \
  FIELD(set_kalvorn_applied_force_test_lift_delay_time, float, mutable_kalvorn()->mutable_applied_force_test(),        \
        PlanterConfig_Kalvorn_CTAppliedForceTest, lift_delay_time)                                                     \
  FIELD(set_kalvorn_applied_force_test_ramp_time, float, mutable_kalvorn()->mutable_applied_force_test(),              \
        PlanterConfig_Kalvorn_CTAppliedForceTest, ramp_time)                                                           \
  FIELD(set_kalvorn_applied_force_test_row_delay_time, float, mutable_kalvorn()->mutable_applied_force_test(),         \
        PlanterConfig_Kalvorn_CTAppliedForceTest, row_delay_time)                                                      \
  FIELD(set_kalvorn_applied_force_test_advanced_test_ramp_time, float,                                                 \
        mutable_kalvorn()->mutable_applied_force_test(), PlanterConfig_Kalvorn_CTAppliedForceTest,                     \
        advanced_test_ramp_time)                                                                                       \
  FIELD(set_kalvorn_air_purge_test_hold_pressure, float, mutable_kalvorn()->mutable_air_purge_test(),                  \
        PlanterConfig_Kalvorn_CTAirPurgeTest, hold_pressure)                                                           \
  FIELD(set_kalvorn_air_purge_test_hold_time, float, mutable_kalvorn()->mutable_air_purge_test(),                      \
        PlanterConfig_Kalvorn_CTAirPurgeTest, hold_time)                                                               \
  FIELD(set_kalvorn_air_purge_test_ramp_time, float, mutable_kalvorn()->mutable_air_purge_test(),                      \
        PlanterConfig_Kalvorn_CTAirPurgeTest, ramp_time)

// Each takes the control gain (0 stable, 1 moderate, 2 aggressive) whose
// factors it sets; the factor list grows to it with default factors. A
// higher gain fails with "Invalid control gain" and writes nothing.
#define ORV_NIMBREL_CONTROL_FACTOR_EDITS(ELEMENT)                                                                     \
  ELEMENT(set_nimbrel_control_factors_integral_down, uint32_t, PlanterConfig_Nimbrel_CTControlFactors, integral_down) \
  ELEMENT(set_nimbrel_control_factors_integral_lift, uint32_t, PlanterConfig_Nimbrel_CTControlFactors, integral_lift) \
  ELEMENT(set_nimbrel_control_factors_ground_contact, uint32_t, PlanterConfig_Nimbrel_CTControlFactors,               \
          ground_contact)                                                                                             \
  ELEMENT(set_nimbrel_control_factors_proportional, uint32_t, PlanterConfig_Nimbrel_CTControlFactors, proportional)

namespace veltrin::config {

// The operations ORV_NIMBREL_FIELD_EDITS defines.
ValidationResult set_nimbrel_compressor_type(ChangeSet<CTPlanterConfig> handle,
                                             PlanterConfig_Nimbrel_CompressorType value);
// Writes first and validates second: the operation neither clamps nor rounds the number, and the
// verdict it returns is the change set's.
ValidationResult set_nimbrel_compressor_max_duty_cycle(ChangeSet<CTPlanterConfig> handle, float value);
// A number the enumeration lacks is refused before the write. Neither the airbag count nor the
// down-force systems are adjusted to the new type here.
ValidationResult set_nimbrel_air_spring_type(ChangeSet<CTPlanterConfig> handle,
                                             PlanterConfig_Nimbrel_AirSpringType value);
// The count is unsigned, so a negative argument would arrive as a very large number: -1 becomes
// 4294967295.
ValidationResult set_nimbrel_down_airbag_count(ChangeSet<CTPlanterConfig> handle, uint32_t value);
// Sets the target alone; the tank sensor's gain and zero offset stay as they are.
ValidationResult set_nimbrel_tank_pressure_target(ChangeSet<CTPlanterConfig> handle, float value);
// Gain and zero offset are separate fields, so changing both takes two calls, and the verdict of
// the first is given with the other still at its old value.
ValidationResult set_nimbrel_tank_pressure_sensor_gain(ChangeSet<CTPlanterConfig> handle, float value);
// Takes a signed number, so an offset below zero can be given; validation decides whether it
// passes.
ValidationResult set_nimbrel_tank_pressure_zero_offset(ChangeSet<CTPlanterConfig> handle, int32_t value);
// The tank, down and lift gains are independent; setting one does not carry over to the other two.
ValidationResult set_nimbrel_down_pressure_sensor_gain(ChangeSet<CTPlanterConfig> handle, float value);
// Stored as a number only: no pressure target is shifted to make up for a new offset.
ValidationResult set_nimbrel_down_pressure_zero_offset(ChangeSet<CTPlanterConfig> handle, int32_t value);
ValidationResult set_nimbrel_lift_pressure_sensor_gain(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_nimbrel_lift_pressure_zero_offset(ChangeSet<CTPlanterConfig> handle, int32_t value);
// Stores the lower bound without comparing it with the upper one itself. Moving both bounds takes
// two calls, so the first verdict speaks for a mix of new and old values.
ValidationResult set_nimbrel_control_min_force(ChangeSet<CTPlanterConfig> handle, float value);
// Moves no pressure target, unlike set_down_pressure_target_with_applied_force_max, which sets the
// Kalvorn section's maximum.
ValidationResult set_nimbrel_control_max_force(ChangeSet<CTPlanterConfig> handle, float value);
// The flag is negative: true sets the disable field and false clears it, so a caller holding an
// "events on" switch must invert it.
ValidationResult set_nimbrel_disable_events(ChangeSet<CTPlanterConfig> handle, bool value);
// The operations ORV_KALVORN_FIELD_EDITS defines.
ValidationResult set_kalvorn_response_mode(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Kalvorn_ResponseMode value);
// Stores the mode only; the lift override force is a down-force setting with its own operation,
// set_down_force_lift_override_force.
ValidationResult set_kalvorn_lift_override_mode(ChangeSet<CTPlanterConfig> handle,
                                                PlanterConfig_Kalvorn_LiftOverrideMode value);
// Leaves the enabled-rows choice and the row flags untouched; those change through
// set_kalvorn_enabled_rows_option and set_kalvorn_custom_rows.
ValidationResult set_kalvorn_row_control_mode(ChangeSet<CTPlanterConfig> handle,
                                              PlanterConfig_Kalvorn_RowControlMode value);
// The three cylinder operations each write their one field and recompute nothing. A target lowered
// earlier by an applied-force limit is not converted afresh here.
ValidationResult set_kalvorn_cylinder_mech_advantage(ChangeSet<CTPlanterConfig> handle, float value);
// Not compared here with the head diameter; when both change, the first call is validated with the
// other diameter still at its old value.
ValidationResult set_kalvorn_cylinder_rod_diameter(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_kalvorn_cylinder_head_diameter(ChangeSet<CTPlanterConfig> handle, float value);
// No unit is converted on the way in, so the caller must give the time in the field's own unit.
// The disable time is not moved along with it.
ValidationResult set_kalvorn_enable_time(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_kalvorn_disable_time(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_kalvorn_snapshot_delay_time(ChangeSet<CTPlanterConfig> handle, float value);
// Independent of the fast gain: changing that gain does not scale this limit.
ValidationResult set_kalvorn_integrator_fast_limit(ChangeSet<CTPlanterConfig> handle, float value);
// The table has a limit row for the fast integrator only, so this gain has no matching limit
// operation.
ValidationResult set_kalvorn_integrator_slow_gain(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_kalvorn_integrator_fast_gain(ChangeSet<CTPlanterConfig> handle, float value);
// Only stores the flag. The applied-force minimum and maximum are still checked by their own
// operations, whichever way it stands.
ValidationResult set_kalvorn_disable_applied_force_diagnostics(ChangeSet<CTPlanterConfig> handle, bool value);
// Negative in sense too: pass false to clear the disable setting.
ValidationResult set_kalvorn_disable_low_supply_pressure_popup(ChangeSet<CTPlanterConfig> handle, bool value);
// Written into the applied-force test message inside the Kalvorn section; the air-purge test's
// hold pressure is not affected.
ValidationResult set_kalvorn_applied_force_test_hold_pressure(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_kalvorn_applied_force_test_lift_delay_time(ChangeSet<CTPlanterConfig> handle, float value);
// Separate from the advanced test's ramp time, which has its own operation; neither is derived
// from the other.
ValidationResult set_kalvorn_applied_force_test_ramp_time(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_kalvorn_applied_force_test_row_delay_time(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_kalvorn_applied_force_test_advanced_test_ramp_time(ChangeSet<CTPlanterConfig> handle, float value);
// Using the same pressure in both tests takes a call to this operation and one to its
// applied-force counterpart.
ValidationResult set_kalvorn_air_purge_test_hold_pressure(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_kalvorn_air_purge_test_hold_time(ChangeSet<CTPlanterConfig> handle, float value);
// Setting up the whole air-purge test takes three calls, each validating the change set, so the
// last verdict is the one given with all three values in place.
ValidationResult set_kalvorn_air_purge_test_ramp_time(ChangeSet<CTPlanterConfig> handle, float value);
// The operations ORV_NIMBREL_CONTROL_FACTOR_EDITS defines.
ValidationResult set_nimbrel_control_factors_integral_down(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                           uint32_t value);
// Only the addressed element gets the value. With an empty list, index 2 adds elements 0, 1 and 2
// and writes to element 2; the first two keep their default factors.
ValidationResult set_nimbrel_control_factors_integral_lift(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                           uint32_t value);
// Index 3 is the first one refused: the bound is tested before the list grows, so a refused call
// adds no element.
ValidationResult set_nimbrel_control_factors_ground_contact(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            uint32_t value);
// Index and value are both unsigned integers, so swapped arguments still compile: (1, 40) stores
// 40 for gain 1, while (40, 1) is refused as a control gain.
ValidationResult set_nimbrel_control_factors_proportional(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          uint32_t value);

// The enabled-rows choice; a choice other than custom rewrites the 54 row
// flags for the planter's row count. An undeclared choice is refused with
// its limits' verdict, writing nothing.
ValidationResult set_kalvorn_enabled_rows_option(ChangeSet<CTPlanterConfig> handle, PlanterConfig_ActiveRows option);
// Custom rows: row i is enabled unless bit i of disabled_rows is set. The
// list grows to 54 flags; a longer one keeps its tail.
ValidationResult set_kalvorn_custom_rows(ChangeSet<CTPlanterConfig> handle, uint64_t disabled_rows);

// The minimum applied force, lb; a lift pressure target above the pressure
// it converts to (sign turned) is lowered to it.
ValidationResult set_lift_pressure_target_with_applied_force_min(ChangeSet<CTPlanterConfig> handle, float force);
// The maximum applied force, lb; a down pressure target above the pressure
// it converts to is lowered to it.
// A force outside its limits fails with their verdict and no target moves.
ValidationResult set_down_pressure_target_with_applied_force_max(ChangeSet<CTPlanterConfig> handle, float force);

}  // namespace veltrin::config
