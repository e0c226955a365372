// The liquid fertility section's editing operations: the system, the
// no-seed mode and each product's general, rate, pump, pressure-sensor and
// calibration settings. Every product operation starts with the product
// step (fertility_product_step.h).
#pragma once

#include <span>
#include <string>

#include "config/edits/fertility/fertility_product_step.h"

// FIELD(op, T, W, f) / CHOICE(op, T, W, f) on product fields, validated
// straight after the write.
#define ORV_FERTILITY_PRODUCT_FIELD_EDITS(FIELD, CHOICE)                                                              \
  FIELD(set_fertility_product_enabled, bool, PlanterConfig_Fertility_CTProduct, enabled)                              \
  CHOICE(set_fertility_product_pump_control_module, PlanterConfig_Fertility_Product_PumpControlModule,                \
         PlanterConfig_Fertility_CTProduct, pump_control_module)                                                      \
  FIELD(set_fertility_product_blend_name, std::string, PlanterConfig_Fertility_CTProduct, blend_name)                 \
  FIELD(set_fertility_product_tank_volume, float, PlanterConfig_Fertility_CTProduct, tank_volume)                     \
  FIELD(set_fertility_product_default_rate, float, PlanterConfig_Fertility_CTProduct, default_rate)                   \
  FIELD(set_fertility_product_target_rate_minimum, float, PlanterConfig_Fertility_CTProduct, target_rate_minimum)     \
  FIELD(set_fertility_product_target_rate_maximum, float, PlanterConfig_Fertility_CTProduct, target_rate_maximum)     \
  FIELD(set_fertility_product_min_rate_target_allowed_error, float, PlanterConfig_Fertility_CTProduct,                \
        min_rate_target_allowed_error)                                                                                \
  FIELD(set_fertility_product_max_rate_target_allowed_error, float, PlanterConfig_Fertility_CTProduct,                \
        max_rate_target_allowed_error)                                                                                \
  FIELD(set_fertility_product_minimum_section_rate, float, PlanterConfig_Fertility_CTProduct, minimum_section_rate)   \
  FIELD(set_fertility_product_maximum_section_rate, float, PlanterConfig_Fertility_CTProduct, maximum_section_rate)   \
  FIELD(set_fertility_product_target_speed_minimum, float, PlanterConfig_Fertility_CTProduct, target_speed_minimum)   \
  FIELD(set_fertility_product_target_speed_maximum, float, PlanterConfig_Fertility_CTProduct, target_speed_maximum)   \
  FIELD(set_fertility_product_flow_rate_adjustment_pct, int, PlanterConfig_Fertility_CTProduct,                       \
        flow_rate_adjustment_pct)                                                                                     \
  CHOICE(set_fertility_product_end_row_rate_adjustment, PlanterConfig_Fertility_Product_EndRowRateAdjustment,         \
         PlanterConfig_Fertility_CTProduct, end_row_rate_adjustment)                                                  \
  FIELD(set_fertility_product_use_current_rate, bool, PlanterConfig_Fertility_CTProduct, use_current_rate)            \
  CHOICE(set_fertility_product_vr_manual_mode, PlanterConfig_VariableRate_VRManualMode,                               \
         PlanterConfig_Fertility_CTProduct, vr_manual_mode)                                                           \
  CHOICE(set_fertility_product_saved_vr_mode, PlanterConfig_VariableRate_VRMode, PlanterConfig_Fertility_CTProduct,   \
         saved_vr_mode)                                                                                               \
  CHOICE(set_fertility_product_pump_style, PlanterConfig_Fertility_Product_PumpStyle,                                 \
         PlanterConfig_Fertility_CTProduct, pump_style)                                                               \
  FIELD(set_fertility_product_manual_pwm_percent, unsigned, PlanterConfig_Fertility_CTProduct, manual_pwm_percent)    \
  FIELD(set_fertility_product_pump_pwm_minimum, float, PlanterConfig_Fertility_CTProduct, pump_pwm_minimum)           \
  FIELD(set_fertility_product_pump_pwm_maximum, float, PlanterConfig_Fertility_CTProduct, pump_pwm_maximum)           \
  FIELD(set_fertility_product_pump_pwm_frequency, unsigned, PlanterConfig_Fertility_CTProduct, pump_pwm_frequency)    \
  FIELD(set_fertility_product_target_pwm_bump, unsigned, PlanterConfig_Fertility_CTProduct, target_pwm_bump)          \
  FIELD(set_fertility_product_encoder_pulses_per_rev, unsigned, PlanterConfig_Fertility_CTProduct,                    \
        encoder_pulses_per_rev)                                                                                       \
  FIELD(set_fertility_product_flow_meter_pulses_per_gallon, float, PlanterConfig_Fertility_CTProduct,                 \
        flow_meter_pulses_per_gallon)                                                                                 \
  FIELD(set_fertility_product_ball_position_maximum, float, PlanterConfig_Fertility_CTProduct, ball_position_maximum) \
  FIELD(set_fertility_product_pressure_sensor_voltage_zero_psi, float, PlanterConfig_Fertility_CTProduct,             \
        pressure_sensor_voltage_zero_psi)                                                                             \
  FIELD(set_fertility_product_pressure_sensor_voltage_max_psi, float, PlanterConfig_Fertility_CTProduct,              \
        pressure_sensor_voltage_max_psi)                                                                              \
  CHOICE(set_fertility_product_pressure_sensor_voltage_range,                                                         \
         PlanterConfig_Fertility_Product_PressureSensorVoltageRange, PlanterConfig_Fertility_CTProduct,               \
         pressure_sensor_voltage_range)                                                                               \
  FIELD(set_fertility_product_pressure_sensor_max_psi, float, PlanterConfig_Fertility_CTProduct,                      \
        pressure_sensor_max_psi)                                                                                      \
  FIELD(set_fertility_product_system_pressure_mode_automatic, bool, PlanterConfig_Fertility_CTProduct,                \
        system_pressure_mode_automatic)                                                                               \
  FIELD(set_fertility_product_system_pressure_auto_minimum, float, PlanterConfig_Fertility_CTProduct,                 \
        system_pressure_auto_minimum)                                                                                 \
  FIELD(set_fertility_product_system_pressure_auto_maximum, float, PlanterConfig_Fertility_CTProduct,                 \
        system_pressure_auto_maximum)                                                                                 \
  FIELD(set_fertility_product_system_pressure_manual, float, PlanterConfig_Fertility_CTProduct,                       \
        system_pressure_manual)                                                                                       \
  FIELD(set_fertility_product_system_pressure_hold, float, PlanterConfig_Fertility_CTProduct, system_pressure_hold)   \
  FIELD(set_fertility_product_pump_cal_duty_cycle_0, unsigned, PlanterConfig_Fertility_CTProduct,                     \
        pump_cal_duty_cycle_0)                                                                                        \
  FIELD(set_fertility_product_pump_cal_duty_cycle_1, unsigned, PlanterConfig_Fertility_CTProduct,                     \
        pump_cal_duty_cycle_1)                                                                                        \
  FIELD(set_fertility_product_pump_cal_flow_0, float, PlanterConfig_Fertility_CTProduct, pump_cal_flow_0)             \
  FIELD(set_fertility_product_pump_cal_flow_1, float, PlanterConfig_Fertility_CTProduct, pump_cal_flow_1)             \
  FIELD(set_fertility_product_pump_cal_stepped_to_off_time, float, PlanterConfig_Fertility_CTProduct,                 \
        pump_cal_stepped_to_off_time)                                                                                 \
  FIELD(set_fertility_product_pump_cal_at_rate_settling_time, float, PlanterConfig_Fertility_CTProduct,               \
        pump_cal_at_rate_settling_time)                                                                               \
  FIELD(set_fertility_product_pump_cal_at_rate_recording_time, float, PlanterConfig_Fertility_CTProduct,              \
        pump_cal_at_rate_recording_time)                                                                              \
  FIELD(set_fertility_product_cal_mass, float, PlanterConfig_Fertility_CTProduct, cal_mass)

// Product fields after whose write the fertility section rule runs.
#define ORV_FERTILITY_PRODUCT_SECTION_EDITS(FIELD, CHOICE)                                                     \
  CHOICE(set_fertility_product_row_control_module, PlanterConfig_Fertility_Product_RowControlModule,           \
         PlanterConfig_Fertility_CTProduct, row_control_module)                                                \
  CHOICE(set_fertility_product_row_monitor_module, PlanterConfig_Fertility_Product_RowMonitorModule,           \
         PlanterConfig_Fertility_CTProduct, row_monitor_module)                                                \
  CHOICE(set_fertility_product_control_style, PlanterConfig_Fertility_Product_ControlStyle,                    \
         PlanterConfig_Fertility_CTProduct, control_style)                                                     \
  CHOICE(set_fertility_product_flow_measurement_source, PlanterConfig_Fertility_Product_FlowMeasurementSource, \
         PlanterConfig_Fertility_CTProduct, flow_measurement_source)

// The third argument is the path from the config root to the message that owns the field. The
// product lists above have no such argument, because their message is found through the product
// index instead.
#define ORV_FERTILITY_FIELD_EDITS(FIELD, CHOICE) \
  FIELD(set_fertility_kdose_no_seed_mode, bool, mutable_fertility(), PlanterConfig_CTFertility, kdose_no_seed_mode)

namespace veltrin::config {

// The operations ORV_FERTILITY_FIELD_EDITS defines.
ValidationResult set_fertility_kdose_no_seed_mode(ChangeSet<CTPlanterConfig> handle, bool value);
// The operations ORV_FERTILITY_PRODUCT_FIELD_EDITS defines.
ValidationResult set_fertility_product_enabled(ChangeSet<CTPlanterConfig> handle, unsigned index, bool value);
// An accepted index beyond the current list first creates the products up to it: with an empty
// list, index 2 adds three products and writes to the last. The same holds for the other product
// setters below.
ValidationResult set_fertility_product_pump_control_module(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                           PlanterConfig_Fertility_Product_PumpControlModule value);
// Writes blend_name alone. The name stored for the placement hardware is a separate field, which
// set_fertility_product_placement_hardware writes together with the hardware.
ValidationResult set_fertility_product_blend_name(ChangeSet<CTPlanterConfig> handle, unsigned index, std::string value);
// The value is already in the change set when validation runs, so the returned result judges the
// config with the new volume in it.
ValidationResult set_fertility_product_tank_volume(ChangeSet<CTPlanterConfig> handle, unsigned index, float value);
// Separate from the indexed set points of set_fertility_product_liquid_rate: writing the default
// rate leaves that list alone, and the other way round.
ValidationResult set_fertility_product_default_rate(ChangeSet<CTPlanterConfig> handle, unsigned index, float value);
// Minimum and maximum are two calls, each with its own validation. Moving a range from 5-10 to
// 12-20 by minimum first puts 12 beside the old 10 during the first pass.
ValidationResult set_fertility_product_target_rate_minimum(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                           float value);
// Writing the maximum first suits a range that moves up, and the minimum first one that moves
// down: from 5-10 to 12-20 the pair then goes through 5-20 and stays ordered at each validation.
ValidationResult set_fertility_product_target_rate_maximum(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                           float value);
// The allowed error is kept apart from the target rate itself, so changing target_rate_minimum
// does not adjust it.
ValidationResult set_fertility_product_min_rate_target_allowed_error(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                     float value);
// Stored on its own beside the minimum's allowed error; a caller that wants the same tolerance at
// both ends has to make both calls.
ValidationResult set_fertility_product_max_rate_target_allowed_error(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                     float value);
// Belongs to the plain field list, so the fertility section rule does not run after this write,
// although the field is about sections.
ValidationResult set_fertility_product_minimum_section_rate(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            float value);
// As with the minimum, validation follows directly without the section rule. When both bounds move
// up, writing this one first keeps the pair ordered in between.
ValidationResult set_fertility_product_maximum_section_rate(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            float value);
// Writes just the lower speed. The validation after it sees this value beside whatever maximum is
// stored at that moment.
ValidationResult set_fertility_product_target_speed_minimum(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            float value);
// Raising both speeds works best with this call first, for the same reason as with the target
// rates: the minimum never passes the stored maximum on the way.
ValidationResult set_fertility_product_target_speed_maximum(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            float value);
// The one signed whole number among the product fields, so an adjustment of -5 reaches the field
// as -5. A fractional argument loses its fraction in the conversion to int: 2.5 becomes 2.
ValidationResult set_fertility_product_flow_rate_adjustment_pct(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                int value);
// Listed as a CHOICE because the value is an enum constant; a number that the enum does not
// declare is refused instead of being written.
ValidationResult set_fertility_product_end_row_rate_adjustment(
    ChangeSet<CTPlanterConfig> handle, unsigned index, PlanterConfig_Fertility_Product_EndRowRateAdjustment value);
// Changes the flag and no rate: default_rate and the liquid_rate set points keep their values
// whichever way it is switched.
ValidationResult set_fertility_product_use_current_rate(ChangeSet<CTPlanterConfig> handle, unsigned index, bool value);
// The enum comes from the VariableRate message, not from the fertility product, so its constants
// are not specific to fertility.
ValidationResult set_fertility_product_vr_manual_mode(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                      PlanterConfig_VariableRate_VRManualMode value);
// VRMode is a different enum type from the VRManualMode taken above. The two fields are written
// independently, and setting one does not bring the other along.
ValidationResult set_fertility_product_saved_vr_mode(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                     PlanterConfig_VariableRate_VRMode value);
// Pump style is validated straight after the write, while control_style, further down, also
// triggers the section rule. Moving an entry between the two lists changes that behaviour.
ValidationResult set_fertility_product_pump_style(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                  PlanterConfig_Fertility_Product_PumpStyle value);
// The parameter is unsigned, so a negative argument wraps before the call: with a 32-bit unsigned,
// -1 arrives as 4294967295. Callers holding signed values need to check them first.
ValidationResult set_fertility_product_manual_pwm_percent(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          unsigned value);
// A float, unlike manual_pwm_percent: 12.5 can be passed here whole, while the unsigned setter
// would receive 12.
ValidationResult set_fertility_product_pump_pwm_minimum(ChangeSet<CTPlanterConfig> handle, unsigned index, float value);
// Separate from the minimum, with a validation pass of its own; raise this bound before the
// minimum when both move up.
ValidationResult set_fertility_product_pump_pwm_maximum(ChangeSet<CTPlanterConfig> handle, unsigned index, float value);
// Takes whole numbers: a caller's 99.9 is cut to 99 by the conversion, not rounded to 100.
ValidationResult set_fertility_product_pump_pwm_frequency(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          unsigned value);
// Writes the bump alone and leaves the PWM minimum, maximum and frequency as stored.
ValidationResult set_fertility_product_target_pwm_bump(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                       unsigned value);
// A whole count, so a fractional pulse figure has to be rounded by the caller beforehand; passing
// 359.9 would store from 359.
ValidationResult set_fertility_product_encoder_pulses_per_rev(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                              unsigned value);
// Float where the encoder setting is unsigned, so a fractional pulse count per gallon is not cut
// off at the call.
ValidationResult set_fertility_product_flow_meter_pulses_per_gallon(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                    float value);
// Has no minimum counterpart among these operations, so there is no second bound to write in a
// particular order.
ValidationResult set_fertility_product_ball_position_maximum(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                             float value);
// Not among the fields that a change of sensor type resets: after a switch away from custom, the
// value written here is still in place.
ValidationResult set_fertility_product_pressure_sensor_voltage_zero_psi(ChangeSet<CTPlanterConfig> handle,
                                                                        unsigned index, float value);
// Also survives a change of sensor type. Only the voltage range and the full-scale pressure are
// reset then, so this voltage can outlast the max_psi it was entered with.
ValidationResult set_fertility_product_pressure_sensor_voltage_max_psi(ChangeSet<CTPlanterConfig> handle,
                                                                       unsigned index, float value);
// Call this after set_fertility_product_pressure_sensor_type when setting up a custom sensor. A
// later call there with any other type resets the range chosen here.
ValidationResult set_fertility_product_pressure_sensor_voltage_range(
    ChangeSet<CTPlanterConfig> handle, unsigned index,
    PlanterConfig_Fertility_Product_PressureSensorVoltageRange value);
// Subject to the same order as the voltage range: store 150 for a custom sensor, then select
// another type, and the field reads as its default again, not 150.
ValidationResult set_fertility_product_pressure_sensor_max_psi(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                               float value);
// Flips the mode without touching the automatic bounds or the manual pressure, so the values of
// the mode that is left remain stored for a switch back.
ValidationResult set_fertility_product_system_pressure_mode_automatic(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                      bool value);
// Can be written whether or not automatic mode is on, since the mode flag is a separate field that
// this call does not change.
ValidationResult set_fertility_product_system_pressure_auto_minimum(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                    float value);
// Completes the pair with the automatic minimum. A range moving from 20-30 to 40-50 stays ordered
// if 50 is written here before 40 goes into the minimum.
ValidationResult set_fertility_product_system_pressure_auto_maximum(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                    float value);
// Setting a manual pressure does not switch automatic mode off; that takes a separate call to
// set_fertility_product_system_pressure_mode_automatic.
ValidationResult set_fertility_product_system_pressure_manual(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                              float value);
// Independent of the manual pressure and the automatic bounds, none of which are updated to match
// it.
ValidationResult set_fertility_product_system_pressure_hold(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            float value);
// The 0 is part of the field's name, while index picks the product: index 2 writes
// pump_cal_duty_cycle_0 of the third product.
ValidationResult set_fertility_product_pump_cal_duty_cycle_0(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                             unsigned value);
// Duty cycles are whole numbers and the flows below are floats, so a duty cycle of 42.7 would
// arrive as 42 while its flow keeps its fraction.
ValidationResult set_fertility_product_pump_cal_duty_cycle_1(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                             unsigned value);
// Flow and duty cycle with the same suffix are stored by separate calls. Replacing all four values
// means four validations, the first three of which see a mix of old and new.
ValidationResult set_fertility_product_pump_cal_flow_0(ChangeSet<CTPlanterConfig> handle, unsigned index, float value);
// Does not change pump_cal_status. Storing a flow and marking the calibration as passed are
// separate steps, the second being set_fertility_product_pump_cal_status.
ValidationResult set_fertility_product_pump_cal_flow_1(ChangeSet<CTPlanterConfig> handle, unsigned index, float value);
// Each of the three calibration times has its own field and call, so one can be changed without
// resending the others.
ValidationResult set_fertility_product_pump_cal_stepped_to_off_time(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                    float value);
// Kept apart from the recording time that follows; lengthening one does not shorten the other to
// hold a total.
ValidationResult set_fertility_product_pump_cal_at_rate_settling_time(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                                      float value);
// Leaves stored duty cycles and flows as they are: a new recording time does not clear values
// entered before it.
ValidationResult set_fertility_product_pump_cal_at_rate_recording_time(ChangeSet<CTPlanterConfig> handle,
                                                                       unsigned index, float value);
// Writes the mass alone; no rate, flow or calibration status is worked out from it in this step.
ValidationResult set_fertility_product_cal_mass(ChangeSet<CTPlanterConfig> handle, unsigned index, float value);
// The operations ORV_FERTILITY_PRODUCT_SECTION_EDITS defines.
ValidationResult set_fertility_product_row_control_module(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          PlanterConfig_Fertility_Product_RowControlModule value);
// The section rule receives the whole config, not just this product, and runs before validation.
// An undeclared module is refused first, so the rule does not run for it.
ValidationResult set_fertility_product_row_monitor_module(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          PlanterConfig_Fertility_Product_RowMonitorModule value);
// One call can change more than control_style, because the section rule may update the sections
// afterwards; read section data again after the call instead of relying on earlier values.
ValidationResult set_fertility_product_control_style(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                     PlanterConfig_Fertility_Product_ControlStyle value);
// When several of these section-list fields change together, the rule and validation run after
// each call, so the intermediate calls work on a partly updated product.
ValidationResult set_fertility_product_flow_measurement_source(
    ChangeSet<CTPlanterConfig> handle, unsigned index, PlanterConfig_Fertility_Product_FlowMeasurementSource value);

// The fertility system, then the fertility section rule.
ValidationResult set_fertility_fertility_system(ChangeSet<CTPlanterConfig> handle,
                                                PlanterConfig_Fertility_FertilitySystem system);
// The placement hardware with the name shown for it.
ValidationResult set_fertility_product_placement_hardware(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          PlanterConfig_Fertility_Product_PlacementHardware hardware,
                                                          const std::string& name);
// Rate set point 0 to 7, the list padded with 0 up to it; past 7 "Invalid
// fertility product rate set-point index" (after the product guard).
ValidationResult set_fertility_product_liquid_rate(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                   unsigned set_point, float rate);
// The manual rates of the product's sections: the first rates, as many as
// the product has sections and at most 54.
ValidationResult set_fertility_product_section_manual_rates(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            std::span<const float> rates);
// A sensor type other than custom brings back the default voltage range and
// full-scale pressure (a stored default is read again, not rewritten).
ValidationResult set_fertility_product_pressure_sensor_type(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            PlanterConfig_Fertility_Product_PressureSensorType type);
// The pump calibration passed.
ValidationResult set_fertility_product_pump_cal_status(ChangeSet<CTPlanterConfig> handle, unsigned index);

}  // namespace veltrin::config
