#include "config/monitor_settings.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using Timestamps = PlanterConfig_HealthCheckTimestamps;

std::string set_timestamp(const std::shared_ptr<ChangeSet>& change_set, void (Timestamps::*set)(uint32_t),
                          uint32_t seconds) {
  (change_set->overlay().mutable_healthcheck_timestamps()->*set)(seconds);
  return change_set->message();
}

}  // namespace

std::string set_gps_correction_mode(std::shared_ptr<ChangeSet> change_set, PlanterConfig_GPS_CorrectionMode mode) {
  change_set->overlay().mutable_gps()->set_correction_mode(mode);
  return change_set->message();
}

std::string set_down_force_system_enabled(std::shared_ptr<ChangeSet> change_set, bool enabled) {
  change_set->overlay().mutable_down_force()->set_system_enabled(enabled);
  return change_set->message();
}

std::string set_down_force_control_mode(std::shared_ptr<ChangeSet> change_set,
                                        PlanterConfig_DownForce_ControlMode mode) {
  change_set->overlay().mutable_down_force()->set_control_mode(mode);
  return change_set->message();
}

std::string set_load_sensor_zero_offsets(std::shared_ptr<ChangeSet> change_set, std::span<const int32_t> offsets) {
  auto* rows = change_set->overlay().mutable_sensors()->mutable_load()->mutable_row();
  rows->Clear();
  for (const int32_t offset : offsets) rows->Add()->set_zero_offset(offset);
  return change_set->message();
}

std::string set_health_check_timestamps_lintrel(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_lintrel, seconds);
}
std::string set_health_check_timestamps_krotor(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_krotor, seconds);
}
std::string set_health_check_timestamps_krotor_noload(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_krotor_noload, seconds);
}
std::string set_health_check_timestamps_krotor_insecticide(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_krotor_insecticide, seconds);
}
std::string set_health_check_timestamps_vellox(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_vellox, seconds);
}
std::string set_health_check_timestamps_system(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_system, seconds);
}
std::string set_health_check_timestamps_kalvorn(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kalvorn, seconds);
}
std::string set_health_check_timestamps_kalvorn_airpurge(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kalvorn_airpurge, seconds);
}
std::string set_health_check_timestamps_kalvorn_applied_force(std::shared_ptr<ChangeSet> change_set,
                                                              uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kalvorn_applied_force, seconds);
}
std::string set_health_check_timestamps_kalvorn_advanced(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kalvorn_advanced, seconds);
}
std::string set_health_check_timestamps_kdose(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kdose, seconds);
}
std::string set_health_check_timestamps_nimbrel(std::shared_ptr<ChangeSet> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_nimbrel, seconds);
}

}  // namespace veltrin::config
