// Editing operations of the planter sensors (seed, radar, gyro, lift
// switch, load, liquid and depth sensors), the power distribution module's
// mounting and the SRM. Each writes into the change set's overlay and
// validates the change set once; a refused argument fails the change set
// with the reason and writes nothing. The change set commits when its last
// handle is released.
#pragma once

#include <array>
#include <cstdint>

#include "config/change_set/change_set.h"
#include "config/change_set/validation_result.h"

namespace veltrin::config {

enum PlanterConfig_PlanterSensors_Seed_SeedMode : int;
enum PlanterConfig_CalibrationStatus : int;
enum PlanterConfig_PlanterSensors_Load_AutoZeroMode : int;
enum PlanterConfig_PlanterSensors_Load_DiagnosticMode : int;
enum PlanterConfig_PDM_PdmMountLocation : int;
enum PlanterConfig_PDM_PdmMountOrientation : int;
enum PlanterConfig_SRM_TurnRateSource : int;
enum PlanterConfig_SRM_TurningRateCompMode : int;

// Row positions 0..kSensorRowCount - 1 carry load and depth sensors.
inline constexpr int kSensorRowCount = 54;

ValidationResult set_planter_sensors_seed_glimora_updates_enabled(ChangeSet<CTPlanterConfig> handle, bool enabled);
ValidationResult set_planter_sensors_radar_cal_status(ChangeSet<CTPlanterConfig> handle,
                                                      PlanterConfig_CalibrationStatus status);
ValidationResult set_planter_sensors_radar_pulses_per_foot(ChangeSet<CTPlanterConfig> handle, float pulses);
// ft/s.
ValidationResult set_planter_sensors_radar_min_speed(ChangeSet<CTPlanterConfig> handle, float speed);
ValidationResult set_planter_sensors_gyro_zero_offset(ChangeSet<CTPlanterConfig> handle, float offset);
ValidationResult set_planter_sensors_lift_switch_cal_status(ChangeSet<CTPlanterConfig> handle,
                                                            PlanterConfig_CalibrationStatus status);
// Percent of the sensor's span; all three are written, changed or not.
ValidationResult set_lift_switch_percentages(ChangeSet<CTPlanterConfig> handle, float lowered, float lifted,
                                             float planting);

// The load-sensor row operations grow the row list to the row they name
// (new rows enabled, at the default gain and zero offset); a row past the
// last fails with "Invalid row".
ValidationResult set_planter_sensors_load_row_disabled(ChangeSet<CTPlanterConfig> handle, unsigned row, bool disabled);
ValidationResult set_planter_sensors_load_row_gain(ChangeSet<CTPlanterConfig> handle, unsigned row, float gain);
ValidationResult set_planter_sensors_load_all_rows_gain(ChangeSet<CTPlanterConfig> handle, float gain);
ValidationResult set_planter_sensors_load_row_zero_offsets(ChangeSet<CTPlanterConfig> handle,
                                                           const std::array<int32_t, kSensorRowCount>& offsets);
ValidationResult set_planter_sensors_load_auto_zero_mode(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_PlanterSensors_Load_AutoZeroMode mode);
ValidationResult set_planter_sensors_load_diag_mode(ChangeSet<CTPlanterConfig> handle,
                                                    PlanterConfig_PlanterSensors_Load_DiagnosticMode mode);
// lb.
ValidationResult set_planter_sensors_load_ground_contact_lost_lbs_threshold(ChangeSet<CTPlanterConfig> handle,
                                                                            uint32_t threshold);
// ms.
ValidationResult set_planter_sensors_load_ground_contact_lost_msec_threshold(ChangeSet<CTPlanterConfig> handle,
                                                                             uint32_t threshold);

ValidationResult set_planter_sensors_liquid_flow_cal_factor(ChangeSet<CTPlanterConfig> handle, float factor);
// Seconds; the 16-bit value is stored sign-extended (-1 as 4294967295).
ValidationResult set_planter_sensors_liquid_flow_rate_avg_window(ChangeSet<CTPlanterConfig> handle, int16_t seconds);
ValidationResult set_planter_sensors_liquid_pressure_max_psi(ChangeSet<CTPlanterConfig> handle, float psi);
ValidationResult set_planter_sensors_liquid_pressure_avg_window(ChangeSet<CTPlanterConfig> handle, int16_t seconds);

// The depth-sensor rows become -1 (when first is set) followed by the rows
// whose bits are set in rows, ascending; bits 54 and above are ignored.
ValidationResult set_planter_sensors_depth_row_planter_row(ChangeSet<CTPlanterConfig> handle, bool first,
                                                           uint64_t rows);

ValidationResult set_pdm_pdm_mounting_location(ChangeSet<CTPlanterConfig> handle,
                                               PlanterConfig_PDM_PdmMountLocation location);
ValidationResult set_pdm_pdm_mounting_orientation(ChangeSet<CTPlanterConfig> handle,
                                                  PlanterConfig_PDM_PdmMountOrientation orientation);
ValidationResult set_srm_turn_rate_source(ChangeSet<CTPlanterConfig> handle, PlanterConfig_SRM_TurnRateSource source);
ValidationResult set_srm_turning_rate_comp_mode(ChangeSet<CTPlanterConfig> handle,
                                                PlanterConfig_SRM_TurningRateCompMode mode);
ValidationResult set_srm_radar_speed_filtering(ChangeSet<CTPlanterConfig> handle, float filtering);
ValidationResult set_srm_forward_acceleration_planting_threshold(ChangeSet<CTPlanterConfig> handle, float threshold);
ValidationResult set_srm_gm_updates_enabled(ChangeSet<CTPlanterConfig> handle, bool enabled);
ValidationResult set_srm_alternator_active_override(ChangeSet<CTPlanterConfig> handle, bool override_active);
ValidationResult set_srm_disable_event_popups(ChangeSet<CTPlanterConfig> handle, bool disabled);

// On a tree, for the operations above and those that switch rows on and
// off. False, with nothing written, for a row past the last; otherwise the
// load row list grows to the row and the row's sensor is switched.
bool set_load_row_disabled(CTPlanterConfig& tree, unsigned row, bool disabled);
// Switches the load sensor of every row whose planted state differs between
// the stored configuration and the tree (rows both lists hold) to match;
// false when a row could not be switched. Does not validate.
bool apply_row_active_to_load_rows(CTPlanterConfig& tree);

}  // namespace veltrin::config
