#include "config/monitor_settings.h"

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
ORV_DEFINE_FIELD_EDITS(ORV_HEALTH_CHECK_TIMESTAMP_EDITS)

std::string set_gps_correction_mode(ChangeSet<CTPlanterConfig> change_set, PlanterConfig_GPS_CorrectionMode mode) {
  change_set->mutable_gps()->set_correction_mode(mode);
  return change_set.validate().message;
}

std::string set_down_force_system_enabled(ChangeSet<CTPlanterConfig> change_set, bool enabled) {
  change_set->mutable_down_force()->set_system_enabled(enabled);
  return change_set.validate().message;
}

std::string set_down_force_control_mode(ChangeSet<CTPlanterConfig> change_set,
                                        PlanterConfig_DownForce_ControlMode mode) {
  change_set->mutable_down_force()->set_control_mode(mode);
  return change_set.validate().message;
}

std::string set_load_sensor_zero_offsets(ChangeSet<CTPlanterConfig> change_set, std::span<const int32_t> offsets) {
  auto* rows = change_set->mutable_sensors()->mutable_load()->mutable_row();
  for (size_t i = 0; i < offsets.size(); ++i) {
    const int row = static_cast<int>(i);
    if (row >= rows->size()) rows->add();
    rows->mutable_get(row)->set_zero_offset(offsets[i]);
  }
  return change_set.validate().message;
}

}  // namespace veltrin::config
