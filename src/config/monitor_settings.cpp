#include "config/monitor_settings.h"

#include "PlanterConfig.pb.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

using Timestamps = PlanterConfig_CTHealthCheckTimestamps;

std::string set_timestamp(const ChangeSet<CTPlanterConfig>& change_set, void (Timestamps::*set)(uint32_t),
                          uint32_t seconds) {
  (change_set->mutable_healthcheck_timestamps()->*set)(seconds);
  return change_set.validate().message;
}

}  // namespace

std::string set_gps_correction_mode(ChangeSet<CTPlanterConfig> change_set, PlanterConfig_GPS_CorrectionMode mode) {
  change_set->mutable_gps()->set_correction_mode(mode);
  return change_set.validate().message;
}

std::string set_health_check_timestamps_lintrel(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_lintrel, seconds);
}
std::string set_health_check_timestamps_krotor(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_krotor, seconds);
}
std::string set_health_check_timestamps_krotor_noload(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_krotor_noload, seconds);
}
std::string set_health_check_timestamps_krotor_insecticide(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_krotor_insecticide, seconds);
}
std::string set_health_check_timestamps_vellox(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_vellox, seconds);
}
std::string set_health_check_timestamps_system(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_system, seconds);
}
std::string set_health_check_timestamps_kalvorn(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kalvorn, seconds);
}
std::string set_health_check_timestamps_kalvorn_airpurge(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kalvorn_airpurge, seconds);
}
std::string set_health_check_timestamps_kalvorn_applied_force(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kalvorn_applied_force, seconds);
}
std::string set_health_check_timestamps_kalvorn_advanced(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kalvorn_advanced, seconds);
}
std::string set_health_check_timestamps_kdose(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_kdose, seconds);
}
std::string set_health_check_timestamps_nimbrel(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds) {
  return set_timestamp(change_set, &Timestamps::set_nimbrel, seconds);
}

}  // namespace veltrin::config
