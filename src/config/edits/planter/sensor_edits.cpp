#include "config/edits/planter/sensor_edits.h"

#include "PlanterConfig.pb.h"
#include "config/edits/declared_enum.h"
#include "config/limits/limit_tables.h"
#include "ct_generated/ct_wrappers.h"
#include "i18n/language.h"

namespace veltrin::config {

namespace {

using LoadRows = CTRepeatedMessage<PlanterConfig_PlanterSensors_Load_CTRow>;

LoadRows& load_rows(CTPlanterConfig& tree) { return *tree.mutable_sensors()->mutable_load()->mutable_row(); }

void grow_load_rows(LoadRows& rows, int count) {
  while (rows.size() < count) rows.add();
}

ValidationResult invalid_sensor_row(const ChangeSet<CTPlanterConfig>& handle) {
  return handle.fail(translate("Invalid row"));
}

// The stored form of a 16-bit averaging window: sign-extended to 32 bits.
uint32_t sign_extended_window(int16_t seconds) { return static_cast<uint32_t>(static_cast<int32_t>(seconds)); }

}  // namespace

ValidationResult set_planter_sensors_seed_glimora_updates_enabled(ChangeSet<CTPlanterConfig> handle, bool enabled) {
  handle->mutable_sensors()->mutable_seed()->set_glimora_updates_enabled(enabled);
  return handle.validate();
}

ValidationResult set_planter_sensors_radar_cal_status(ChangeSet<CTPlanterConfig> handle,
                                                      PlanterConfig_CalibrationStatus status) {
  return write_declared_enum(handle, PlanterConfig_PlanterSensors_CTRadar_cal_status_limits(), status,
                             [&](auto value) { handle->mutable_sensors()->mutable_radar()->set_cal_status(value); });
}

ValidationResult set_planter_sensors_radar_pulses_per_foot(ChangeSet<CTPlanterConfig> handle, float pulses) {
  handle->mutable_sensors()->mutable_radar()->set_pulses_per_foot(pulses);
  return handle.validate();
}

ValidationResult set_planter_sensors_radar_min_speed(ChangeSet<CTPlanterConfig> handle, float speed) {
  handle->mutable_sensors()->mutable_radar()->set_min_speed(speed);
  return handle.validate();
}

ValidationResult set_planter_sensors_gyro_zero_offset(ChangeSet<CTPlanterConfig> handle, float offset) {
  handle->mutable_sensors()->mutable_gyro()->set_zero_offset(offset);
  return handle.validate();
}

ValidationResult set_planter_sensors_lift_switch_cal_status(ChangeSet<CTPlanterConfig> handle,
                                                            PlanterConfig_CalibrationStatus status) {
  return write_declared_enum(handle, PlanterConfig_PlanterSensors_CTLiftSwitch_cal_status_limits(), status,
                             [&](auto value) { handle->mutable_sensors()->mutable_lift()->set_cal_status(value); });
}

ValidationResult set_lift_switch_percentages(ChangeSet<CTPlanterConfig> handle, float lowered, float lifted,
                                             float planting) {
  PlanterConfig_PlanterSensors_CTLiftSwitch& lift = *handle->mutable_sensors()->mutable_lift();
  lift.set_lowered_percentage(lowered);
  lift.set_lifted_percentage(lifted);
  lift.set_planting_percentage(planting);
  return handle.validate();
}

bool set_load_row_disabled(CTPlanterConfig& tree, unsigned row, bool disabled) {
  if (row >= static_cast<unsigned>(kSensorRowCount)) return false;
  LoadRows& rows = load_rows(tree);
  grow_load_rows(rows, static_cast<int>(row) + 1);
  rows.mutable_get(static_cast<int>(row))->set_enabled(!disabled);
  return true;
}

bool apply_row_active_to_load_rows(CTPlanterConfig& tree) {
  const auto& stored = tree.base().planter().row_active();
  const CTRepeatedField<bool>& effective = tree.planter().row_active();
  bool switched_all = true;
  for (int row = 0; row < effective.size() && row < stored.size(); ++row) {
    const bool was_planted = stored.Get(row);
    const bool planted = effective.get(row);
    if (was_planted == planted) continue;
    if (!set_load_row_disabled(tree, static_cast<unsigned>(row), !planted)) switched_all = false;
  }
  return switched_all;
}

ValidationResult set_planter_sensors_load_row_disabled(ChangeSet<CTPlanterConfig> handle, unsigned row, bool disabled) {
  if (!set_load_row_disabled(*handle, row, disabled)) return invalid_sensor_row(handle);
  return handle.validate();
}

ValidationResult set_planter_sensors_load_row_gain(ChangeSet<CTPlanterConfig> handle, unsigned row, float gain) {
  if (row >= static_cast<unsigned>(kSensorRowCount)) return invalid_sensor_row(handle);
  LoadRows& rows = load_rows(*handle);
  grow_load_rows(rows, static_cast<int>(row) + 1);
  rows.mutable_get(static_cast<int>(row))->set_gain(gain);
  return handle.validate();
}

ValidationResult set_planter_sensors_load_all_rows_gain(ChangeSet<CTPlanterConfig> handle, float gain) {
  LoadRows& rows = load_rows(*handle);
  grow_load_rows(rows, kSensorRowCount);
  for (int row = 0; row < kSensorRowCount; ++row) rows.mutable_get(row)->set_gain(gain);
  return handle.validate();
}

ValidationResult set_planter_sensors_load_row_zero_offsets(ChangeSet<CTPlanterConfig> handle,
                                                           const std::array<int32_t, kSensorRowCount>& offsets) {
  LoadRows& rows = load_rows(*handle);
  grow_load_rows(rows, kSensorRowCount);
  for (int row = 0; row < kSensorRowCount; ++row) {
    rows.mutable_get(row)->set_zero_offset(offsets[static_cast<std::size_t>(row)]);
  }
  return handle.validate();
}

ValidationResult set_planter_sensors_load_auto_zero_mode(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_PlanterSensors_Load_AutoZeroMode mode) {
  return write_declared_enum(handle, PlanterConfig_PlanterSensors_CTLoad_auto_zero_mode_limits(), mode,
                             [&](auto value) { handle->mutable_sensors()->mutable_load()->set_auto_zero_mode(value); });
}

ValidationResult set_planter_sensors_load_diag_mode(ChangeSet<CTPlanterConfig> handle,
                                                    PlanterConfig_PlanterSensors_Load_DiagnosticMode mode) {
  return write_declared_enum(handle, PlanterConfig_PlanterSensors_CTLoad_diag_mode_limits(), mode,
                             [&](auto value) { handle->mutable_sensors()->mutable_load()->set_diag_mode(value); });
}

ValidationResult set_planter_sensors_load_ground_contact_lost_lbs_threshold(ChangeSet<CTPlanterConfig> handle,
                                                                            uint32_t threshold) {
  handle->mutable_sensors()->mutable_load()->set_ground_contact_lost_lbs_threshold(threshold);
  return handle.validate();
}

ValidationResult set_planter_sensors_load_ground_contact_lost_msec_threshold(ChangeSet<CTPlanterConfig> handle,
                                                                             uint32_t threshold) {
  handle->mutable_sensors()->mutable_load()->set_ground_contact_lost_msec_threshold(threshold);
  return handle.validate();
}

ValidationResult set_planter_sensors_liquid_flow_cal_factor(ChangeSet<CTPlanterConfig> handle, float factor) {
  handle->mutable_sensors()->mutable_liquid()->set_flow_cal_factor(factor);
  return handle.validate();
}

ValidationResult set_planter_sensors_liquid_flow_rate_avg_window(ChangeSet<CTPlanterConfig> handle, int16_t seconds) {
  handle->mutable_sensors()->mutable_liquid()->set_flow_rate_avg_window(sign_extended_window(seconds));
  return handle.validate();
}

ValidationResult set_planter_sensors_liquid_pressure_max_psi(ChangeSet<CTPlanterConfig> handle, float psi) {
  handle->mutable_sensors()->mutable_liquid()->set_pressure_max_psi(psi);
  return handle.validate();
}

ValidationResult set_planter_sensors_liquid_pressure_avg_window(ChangeSet<CTPlanterConfig> handle, int16_t seconds) {
  handle->mutable_sensors()->mutable_liquid()->set_pressure_avg_window(sign_extended_window(seconds));
  return handle.validate();
}

ValidationResult set_planter_sensors_depth_row_planter_row(ChangeSet<CTPlanterConfig> handle, bool first,
                                                           uint64_t rows) {
  CTRepeatedMessage<PlanterConfig_PlanterSensors_Depth_CTRow>& depth_rows =
      *handle->mutable_sensors()->mutable_depth()->mutable_row();
  depth_rows.mutable_cleared();
  if (first) depth_rows.add()->set_planter_row(-1);
  for (int row = 0; row < kSensorRowCount; ++row) {
    if ((rows >> row & 1U) != 0) depth_rows.add()->set_planter_row(row);
  }
  return handle.validate();
}

ValidationResult set_pdm_pdm_mounting_location(ChangeSet<CTPlanterConfig> handle,
                                               PlanterConfig_PDM_PdmMountLocation location) {
  return write_declared_enum(handle, PlanterConfig_CTPDM_pdm_mounting_location_limits(), location,
                             [&](auto value) { handle->mutable_pdm()->set_pdm_mounting_location(value); });
}

ValidationResult set_pdm_pdm_mounting_orientation(ChangeSet<CTPlanterConfig> handle,
                                                  PlanterConfig_PDM_PdmMountOrientation orientation) {
  return write_declared_enum(handle, PlanterConfig_CTPDM_pdm_mounting_orientation_limits(), orientation,
                             [&](auto value) { handle->mutable_pdm()->set_pdm_mounting_orientation(value); });
}

ValidationResult set_srm_turn_rate_source(ChangeSet<CTPlanterConfig> handle, PlanterConfig_SRM_TurnRateSource source) {
  return write_declared_enum(handle, PlanterConfig_CTSRM_turn_rate_source_limits(), source,
                             [&](auto value) { handle->mutable_srm()->set_turn_rate_source(value); });
}

ValidationResult set_srm_turning_rate_comp_mode(ChangeSet<CTPlanterConfig> handle,
                                                PlanterConfig_SRM_TurningRateCompMode mode) {
  return write_declared_enum(handle, PlanterConfig_CTSRM_turning_rate_comp_mode_limits(), mode,
                             [&](auto value) { handle->mutable_srm()->set_turning_rate_comp_mode(value); });
}

ValidationResult set_srm_radar_speed_filtering(ChangeSet<CTPlanterConfig> handle, float filtering) {
  handle->mutable_srm()->set_radar_speed_filtering(filtering);
  return handle.validate();
}

ValidationResult set_srm_forward_acceleration_planting_threshold(ChangeSet<CTPlanterConfig> handle, float threshold) {
  handle->mutable_srm()->set_forward_acceleration_planting_threshold(threshold);
  return handle.validate();
}

ValidationResult set_srm_gm_updates_enabled(ChangeSet<CTPlanterConfig> handle, bool enabled) {
  handle->mutable_srm()->set_gm_updates_enabled(enabled);
  return handle.validate();
}

ValidationResult set_srm_alternator_active_override(ChangeSet<CTPlanterConfig> handle, bool override_active) {
  handle->mutable_srm()->set_alternator_active_override(override_active);
  return handle.validate();
}

ValidationResult set_srm_disable_event_popups(ChangeSet<CTPlanterConfig> handle, bool disabled) {
  handle->mutable_srm()->set_disable_event_popups(disabled);
  return handle.validate();
}

}  // namespace veltrin::config
