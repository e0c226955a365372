// The Lintrel Module control constants and the kRotor drive settings.
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

#define ORV_LINTREL_FIELD_EDITS(FIELD, CHOICE)                                                                         \
  CHOICE(set_lintrel_orientation, PlanterConfig_Lintrel_ModuleOrientation, mutable_lintrel(), PlanterConfig_CTLintrel, \
         orientation)                                                                                                  \
  FIELD(set_lintrel_adjust_control_by_radius, bool, mutable_lintrel(), PlanterConfig_CTLintrel,                        \
        adjust_control_by_radius)                                                                                      \
  FIELD(set_lintrel_ignore_lnm_events, bool, mutable_lintrel(), PlanterConfig_CTLintrel, ignore_lnm_events)            \
  FIELD(set_lintrel_min_accel_to_use_radar_speed, float, mutable_lintrel(), PlanterConfig_CTLintrel,                   \
        min_accel_to_use_radar_speed)                                                                                  \
  FIELD(set_lintrel_start_vrd_speed, float, mutable_lintrel(), PlanterConfig_CTLintrel, start_vrd_speed)               \
  FIELD(set_lintrel_stop_vrd_speed, float, mutable_lintrel(), PlanterConfig_CTLintrel, stop_vrd_speed)                 \
  FIELD(set_lintrel_min_motor_rev_per_sec, float, mutable_lintrel(), PlanterConfig_CTLintrel, min_motor_rev_per_sec)   \
  FIELD(set_lintrel_pwm_per_rps, float, mutable_lintrel(), PlanterConfig_CTLintrel, pwm_per_rps)                       \
  FIELD(set_lintrel_pwm_min_duty_cycle, float, mutable_lintrel(), PlanterConfig_CTLintrel, pwm_min_duty_cycle)         \
  FIELD(set_lintrel_pwm_max_duty_cycle, float, mutable_lintrel(), PlanterConfig_CTLintrel, pwm_max_duty_cycle)         \
  FIELD(set_lintrel_proportional_constant, float, mutable_lintrel(), PlanterConfig_CTLintrel, proportional_constant)   \
  FIELD(set_lintrel_integral_constant, float, mutable_lintrel(), PlanterConfig_CTLintrel, integral_constant)           \
  FIELD(set_lintrel_differential_constant, float, mutable_lintrel(), PlanterConfig_CTLintrel, differential_constant)   \
  FIELD(set_lintrel_early_start_velocity, float, mutable_lintrel(), PlanterConfig_CTLintrel, early_start_velocity)     \
  FIELD(set_lintrel_early_start_min_active_time, float, mutable_lintrel(), PlanterConfig_CTLintrel,                    \
        early_start_min_active_time)                                                                                   \
  FIELD(set_lintrel_disable_early_start_vel_min_time, float, mutable_lintrel(), PlanterConfig_CTLintrel,               \
        disable_early_start_vel_min_time)                                                                              \
  FIELD(set_lintrel_at_speed_accel_threshold, float, mutable_lintrel(), PlanterConfig_CTLintrel,                       \
        at_speed_accel_threshold)                                                                                      \
  FIELD(set_lintrel_max_stop_vrd_accel_speed, float, mutable_lintrel(), PlanterConfig_CTLintrel,                       \
        max_stop_vrd_accel_speed)                                                                                      \
  FIELD(set_lintrel_seed_spike_filtering, float, mutable_lintrel(), PlanterConfig_CTLintrel, seed_spike_filtering)     \
  FIELD(set_lintrel_wait_for_velocity_time, float, mutable_lintrel(), PlanterConfig_CTLintrel, wait_for_velocity_time) \
  FIELD(set_lintrel_velocity_only_start_time, float, mutable_lintrel(), PlanterConfig_CTLintrel,                       \
        velocity_only_start_time)                                                                                      \
  FIELD(set_lintrel_clutch_active_duty_cycle, float, mutable_lintrel(), PlanterConfig_CTLintrel,                       \
        clutch_active_duty_cycle)                                                                                      \
  FIELD(set_lintrel_accel_integral_threshold, int32_t, mutable_lintrel(), PlanterConfig_CTLintrel,                     \
        accel_integral_threshold)                                                                                      \
  FIELD(set_lintrel_startup_pwm_bump_pct, float, mutable_lintrel(), PlanterConfig_CTLintrel, startup_pwm_bump_pct)     \
  FIELD(set_lintrel_startup_pwm_hold_pct, float, mutable_lintrel(), PlanterConfig_CTLintrel, startup_pwm_hold_pct)

#define ORV_KROTOR_FIELD_EDITS(FIELD, CHOICE)                                                                          \
  FIELD(set_krotor_auto_unjam_enabled, bool, mutable_krotor(), PlanterConfig_CTKRotor, auto_unjam_enabled)             \
  CHOICE(set_krotor_swath_output_mode, PlanterConfig_KRotor_SwathOutputMode, mutable_krotor(), PlanterConfig_CTKRotor, \
         swath_output_mode)                                                                                            \
  CHOICE(set_krotor_flowreducer_mode, PlanterConfig_KRotor_FlowReducerMode, mutable_krotor(), PlanterConfig_CTKRotor,  \
         flowreducer_mode)                                                                                             \
  FIELD(set_krotor_flowreducer_offset, int32_t, mutable_krotor(), PlanterConfig_CTKRotor, flowreducer_offset)          \
  FIELD(set_krotor_section_based_vr_enabled, bool, mutable_krotor(), PlanterConfig_CTKRotor, section_based_vr_enabled) \
  FIELD(set_krotor_quick_start_delay, uint32_t, mutable_krotor(), PlanterConfig_CTKRotor, quick_start_delay)           \
  CHOICE(set_krotor_blowercontrol_mode, PlanterConfig_KRotor_BlowerControlMode, mutable_krotor(),                      \
         PlanterConfig_CTKRotor, blowercontrol_mode)                                                                   \
  FIELD(set_krotor_start_seeding_offset, float, mutable_krotor(), PlanterConfig_CTKRotor, start_seeding_offset)        \
  FIELD(set_krotor_stop_seeding_offset, float, mutable_krotor(), PlanterConfig_CTKRotor, stop_seeding_offset)

namespace veltrin::config {

// The operations ORV_LINTREL_FIELD_EDITS defines.
ValidationResult set_lintrel_orientation(ChangeSet<CTPlanterConfig> handle,
                                         PlanterConfig_Lintrel_ModuleOrientation value);
ValidationResult set_lintrel_adjust_control_by_radius(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_lintrel_ignore_lnm_events(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_lintrel_min_accel_to_use_radar_speed(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_start_vrd_speed(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_stop_vrd_speed(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_min_motor_rev_per_sec(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_pwm_per_rps(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_pwm_min_duty_cycle(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_pwm_max_duty_cycle(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_proportional_constant(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_integral_constant(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_differential_constant(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_early_start_velocity(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_early_start_min_active_time(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_disable_early_start_vel_min_time(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_at_speed_accel_threshold(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_max_stop_vrd_accel_speed(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_seed_spike_filtering(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_wait_for_velocity_time(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_velocity_only_start_time(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_clutch_active_duty_cycle(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_accel_integral_threshold(ChangeSet<CTPlanterConfig> handle, int32_t value);
ValidationResult set_lintrel_startup_pwm_bump_pct(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_lintrel_startup_pwm_hold_pct(ChangeSet<CTPlanterConfig> handle, float value);
// The operations ORV_KROTOR_FIELD_EDITS defines.
ValidationResult set_krotor_auto_unjam_enabled(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_krotor_swath_output_mode(ChangeSet<CTPlanterConfig> handle,
                                              PlanterConfig_KRotor_SwathOutputMode value);
ValidationResult set_krotor_flowreducer_mode(ChangeSet<CTPlanterConfig> handle,
                                             PlanterConfig_KRotor_FlowReducerMode value);
ValidationResult set_krotor_flowreducer_offset(ChangeSet<CTPlanterConfig> handle, int32_t value);
ValidationResult set_krotor_section_based_vr_enabled(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_krotor_quick_start_delay(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_krotor_blowercontrol_mode(ChangeSet<CTPlanterConfig> handle,
                                               PlanterConfig_KRotor_BlowerControlMode value);
ValidationResult set_krotor_start_seeding_offset(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_krotor_stop_seeding_offset(ChangeSet<CTPlanterConfig> handle, float value);

}  // namespace veltrin::config
