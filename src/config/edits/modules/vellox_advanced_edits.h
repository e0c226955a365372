// The editing operations of the Vellox seed delivery, weight management,
// planter control and advanced sections: one field each, and the four
// Vellox row-override operations, which grow the override list to the
// index they name (new overrides at the defaults, row -1).
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

#define ORV_VELLOX_FIELD_EDITS(FIELD, CHOICE)                                                                    \
  FIELD(set_vellox_ground_speed_offset, float, mutable_vellox(), PlanterConfig_CTVellox, ground_speed_offset)    \
  FIELD(set_vellox_ground_speed_gain, float, mutable_vellox(), PlanterConfig_CTVellox, ground_speed_gain)        \
  FIELD(set_vellox_stop_when_lifted, bool, mutable_vellox(), PlanterConfig_CTVellox, stop_when_lifted)           \
  FIELD(set_vellox_auto_unjam_enabled, bool, mutable_vellox(), PlanterConfig_CTVellox, auto_unjam_enabled)       \
  CHOICE(set_vellox_seed_detection_algorithm, PlanterConfig_Vellox_SeedDetectionAlgorithm, mutable_vellox(),     \
         PlanterConfig_CTVellox, seed_detection_algorithm)                                                       \
  FIELD(set_vellox_soy_seeds_per_pound, uint32_t, mutable_vellox(), PlanterConfig_CTVellox, soy_seeds_per_pound) \
  FIELD(set_vellox_overspeed_flights_per_seed_min, float, mutable_vellox(), PlanterConfig_CTVellox,              \
        overspeed_flights_per_seed_min)                                                                          \
  FIELD(set_vellox_overspeed_belt_enable, bool, mutable_vellox(), PlanterConfig_CTVellox, overspeed_belt_enable)

#define ORV_WEIGHT_MANAGEMENT_FIELD_EDITS(FIELD, CHOICE)                                                              \
  FIELD(set_weight_management_control_enabled, bool, mutable_weight_management(), PlanterConfig_CTWeightManagement,   \
        control_enabled)                                                                                              \
  FIELD(set_weight_management_auto_mode_enabled, bool, mutable_weight_management(), PlanterConfig_CTWeightManagement, \
        auto_mode_enabled)                                                                                            \
  CHOICE(set_weight_management_hitch_mode, PlanterConfig_WeightManagement_HitchMode, mutable_weight_management(),     \
         PlanterConfig_CTWeightManagement, hitch_mode)                                                                \
  FIELD(set_weight_management_left_wing_force_cal_offset, float, mutable_weight_management(),                         \
        PlanterConfig_CTWeightManagement, left_wing_force_cal_offset)                                                 \
  FIELD(set_weight_management_left_center_force_cal_offset, float, mutable_weight_management(),                       \
        PlanterConfig_CTWeightManagement, left_center_force_cal_offset)                                               \
  FIELD(set_weight_management_right_center_force_cal_offset, float, mutable_weight_management(),                      \
        PlanterConfig_CTWeightManagement, right_center_force_cal_offset)                                              \
  FIELD(set_weight_management_right_wing_force_cal_offset, float, mutable_weight_management(),                        \
        PlanterConfig_CTWeightManagement, right_wing_force_cal_offset)                                                \
  FIELD(set_weight_management_left_wing_force_cal_gain, float, mutable_weight_management(),                           \
        PlanterConfig_CTWeightManagement, left_wing_force_cal_gain)                                                   \
  FIELD(set_weight_management_left_center_force_cal_gain, float, mutable_weight_management(),                         \
        PlanterConfig_CTWeightManagement, left_center_force_cal_gain)                                                 \
  FIELD(set_weight_management_right_center_force_cal_gain, float, mutable_weight_management(),                        \
        PlanterConfig_CTWeightManagement, right_center_force_cal_gain)                                                \
  FIELD(set_weight_management_right_wing_force_cal_gain, float, mutable_weight_management(),                          \
        PlanterConfig_CTWeightManagement, right_wing_force_cal_gain)                                                  \
  FIELD(set_weight_management_hitch_cyl_rod_diameter, float, mutable_weight_management(),                             \
        PlanterConfig_CTWeightManagement, hitch_cyl_rod_diameter)                                                     \
  FIELD(set_weight_management_hitch_cyl_head_diameter, float, mutable_weight_management(),                            \
        PlanterConfig_CTWeightManagement, hitch_cyl_head_diameter)                                                    \
  FIELD(set_weight_management_hitch_mech_adv, float, mutable_weight_management(), PlanterConfig_CTWeightManagement,   \
        hitch_mech_adv)                                                                                               \
  FIELD(set_weight_management_hitch_max_down_pressure, float, mutable_weight_management(),                            \
        PlanterConfig_CTWeightManagement, hitch_max_down_pressure)                                                    \
  FIELD(set_weight_management_hitch_max_lift_pressure, float, mutable_weight_management(),                            \
        PlanterConfig_CTWeightManagement, hitch_max_lift_pressure)                                                    \
  FIELD(set_weight_management_wing_cyl_rod_diameter, float, mutable_weight_management(),                              \
        PlanterConfig_CTWeightManagement, wing_cyl_rod_diameter)                                                      \
  FIELD(set_weight_management_wing_cyl_head_diameter, float, mutable_weight_management(),                             \
        PlanterConfig_CTWeightManagement, wing_cyl_head_diameter)                                                     \
  FIELD(set_weight_management_wing_mech_adv, float, mutable_weight_management(), PlanterConfig_CTWeightManagement,    \
        wing_mech_adv)                                                                                                \
  FIELD(set_weight_management_wing_max_down_pressure, float, mutable_weight_management(),                             \
        PlanterConfig_CTWeightManagement, wing_max_down_pressure)                                                     \
  FIELD(set_weight_management_wing_max_lift_pressure, float, mutable_weight_management(),                             \
        PlanterConfig_CTWeightManagement, wing_max_lift_pressure)                                                     \
  FIELD(set_weight_management_wing_percent_target, uint32_t, mutable_weight_management(),                             \
        PlanterConfig_CTWeightManagement, wing_percent_target)                                                        \
  FIELD(set_weight_management_left_wing_cyl_manual_command, float, mutable_weight_management(),                       \
        PlanterConfig_CTWeightManagement, left_wing_cyl_manual_command)                                               \
  FIELD(set_weight_management_right_wing_cyl_manual_command, float, mutable_weight_management(),                      \
        PlanterConfig_CTWeightManagement, right_wing_cyl_manual_command)                                              \
  FIELD(set_weight_management_hitch_cyl_manual_command, float, mutable_weight_management(),                           \
        PlanterConfig_CTWeightManagement, hitch_cyl_manual_command)                                                   \
  FIELD(set_weight_management_center_free_weight, float, mutable_weight_management(),                                 \
        PlanterConfig_CTWeightManagement, center_free_weight)                                                         \
  FIELD(set_weight_management_max_force_off_planter, float, mutable_weight_management(),                              \
        PlanterConfig_CTWeightManagement, max_force_off_planter)

#define ORV_PLANTER_CONTROL_FIELD_EDITS(FIELD, CHOICE)                                                                 \
  FIELD(set_planter_control_vacuum_control_enabled, bool, mutable_planter_control(), PlanterConfig_CTPlanterControl,   \
        vacuum_control_enabled)                                                                                        \
  CHOICE(set_planter_control_vacuum_control_mode, PlanterConfig_PlanterControl_VacuumControlMode,                      \
         mutable_planter_control(), PlanterConfig_CTPlanterControl, vacuum_control_mode)                               \
  CHOICE(set_planter_control_vacuum_control_target, PlanterConfig_PlanterControl_VacuumControlTarget,                  \
         mutable_planter_control(), PlanterConfig_CTPlanterControl, vacuum_control_target)                             \
  FIELD(set_planter_control_vacuum1_control_manual_pct, float, mutable_planter_control(),                              \
        PlanterConfig_CTPlanterControl, vacuum1_control_manual_pct)                                                    \
  FIELD(set_planter_control_vacuum2_control_manual_pct, float, mutable_planter_control(),                              \
        PlanterConfig_CTPlanterControl, vacuum2_control_manual_pct)                                                    \
  FIELD(set_planter_control_vacuum_control_auto_target, float, mutable_planter_control(),                              \
        PlanterConfig_CTPlanterControl, vacuum_control_auto_target)                                                    \
  FIELD(set_planter_control_pressure_control_enabled, bool, mutable_planter_control(), PlanterConfig_CTPlanterControl, \
        pressure_control_enabled)                                                                                      \
  CHOICE(set_planter_control_pressure_control_mode, PlanterConfig_PlanterControl_PressureControlMode,                  \
         mutable_planter_control(), PlanterConfig_CTPlanterControl, pressure_control_mode)                             \
  FIELD(set_planter_control_pressure_control_manual_pct, float, mutable_planter_control(),                             \
        PlanterConfig_CTPlanterControl, pressure_control_manual_pct)                                                   \
  FIELD(set_planter_control_pressure_control_auto_target, float, mutable_planter_control(),                            \
        PlanterConfig_CTPlanterControl, pressure_control_auto_target)

#define ORV_ADVANCED_FIELD_EDITS(FIELD, CHOICE)                                                           \
  FIELD(set_advanced_planting_season_start_month, uint32_t, mutable_advanced(), PlanterConfig_CTAdvanced, \
        planting_season_start_month)                                                                      \
  CHOICE(set_advanced_pass_closure_mode, PlanterConfig_Advanced_PassClosureMode, mutable_advanced(),      \
         PlanterConfig_CTAdvanced, pass_closure_mode)

#define ORV_VELLOX_ROW_OVERRIDE_EDITS(ELEMENT)                                                                         \
  ELEMENT(set_vellox_row_override_planter_row, int32_t, PlanterConfig_Vellox_CTRowOverride, planter_row)               \
  ELEMENT(set_vellox_row_override_ground_speed_min, float, PlanterConfig_Vellox_CTRowOverride, ground_speed_min)       \
  ELEMENT(set_vellox_row_override_ground_speed_offset, float, PlanterConfig_Vellox_CTRowOverride, ground_speed_offset) \
  ELEMENT(set_vellox_row_override_ground_speed_gain, float, PlanterConfig_Vellox_CTRowOverride, ground_speed_gain)

namespace veltrin::config {

// Overrides 0 to kVelloxOverrideCount - 1; a higher index fails with
// "Invalid Vellox override index." and writes nothing.
inline constexpr unsigned kVelloxOverrideCount = 4;

// The operations ORV_VELLOX_FIELD_EDITS defines.
ValidationResult set_vellox_ground_speed_offset(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_vellox_ground_speed_gain(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_vellox_stop_when_lifted(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_vellox_auto_unjam_enabled(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_vellox_seed_detection_algorithm(ChangeSet<CTPlanterConfig> handle,
                                                     PlanterConfig_Vellox_SeedDetectionAlgorithm value);
ValidationResult set_vellox_soy_seeds_per_pound(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_vellox_overspeed_flights_per_seed_min(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_vellox_overspeed_belt_enable(ChangeSet<CTPlanterConfig> handle, bool value);
// The operations ORV_WEIGHT_MANAGEMENT_FIELD_EDITS defines.
ValidationResult set_weight_management_control_enabled(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_weight_management_auto_mode_enabled(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_weight_management_hitch_mode(ChangeSet<CTPlanterConfig> handle,
                                                  PlanterConfig_WeightManagement_HitchMode value);
ValidationResult set_weight_management_left_wing_force_cal_offset(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_left_center_force_cal_offset(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_right_center_force_cal_offset(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_right_wing_force_cal_offset(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_left_wing_force_cal_gain(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_left_center_force_cal_gain(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_right_center_force_cal_gain(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_right_wing_force_cal_gain(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_hitch_cyl_rod_diameter(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_hitch_cyl_head_diameter(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_hitch_mech_adv(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_hitch_max_down_pressure(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_hitch_max_lift_pressure(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_wing_cyl_rod_diameter(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_wing_cyl_head_diameter(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_wing_mech_adv(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_wing_max_down_pressure(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_wing_max_lift_pressure(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_wing_percent_target(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_weight_management_left_wing_cyl_manual_command(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_right_wing_cyl_manual_command(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_hitch_cyl_manual_command(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_center_free_weight(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_weight_management_max_force_off_planter(ChangeSet<CTPlanterConfig> handle, float value);
// The operations ORV_PLANTER_CONTROL_FIELD_EDITS defines.
ValidationResult set_planter_control_vacuum_control_enabled(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_planter_control_vacuum_control_mode(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_PlanterControl_VacuumControlMode value);
ValidationResult set_planter_control_vacuum_control_target(ChangeSet<CTPlanterConfig> handle,
                                                           PlanterConfig_PlanterControl_VacuumControlTarget value);
ValidationResult set_planter_control_vacuum1_control_manual_pct(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_planter_control_vacuum2_control_manual_pct(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_planter_control_vacuum_control_auto_target(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_planter_control_pressure_control_enabled(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_planter_control_pressure_control_mode(ChangeSet<CTPlanterConfig> handle,
                                                           PlanterConfig_PlanterControl_PressureControlMode value);
ValidationResult set_planter_control_pressure_control_manual_pct(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_planter_control_pressure_control_auto_target(ChangeSet<CTPlanterConfig> handle, float value);
// The operations ORV_ADVANCED_FIELD_EDITS defines.
ValidationResult set_advanced_planting_season_start_month(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_advanced_pass_closure_mode(ChangeSet<CTPlanterConfig> handle,
                                                PlanterConfig_Advanced_PassClosureMode value);
// The operations ORV_VELLOX_ROW_OVERRIDE_EDITS defines.
ValidationResult set_vellox_row_override_planter_row(ChangeSet<CTPlanterConfig> handle, unsigned index, int32_t value);
ValidationResult set_vellox_row_override_ground_speed_min(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          float value);
ValidationResult set_vellox_row_override_ground_speed_offset(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                             float value);
ValidationResult set_vellox_row_override_ground_speed_gain(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                           float value);

}  // namespace veltrin::config
