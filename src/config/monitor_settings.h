// Editing operations of the settings the data processing thread's monitors
// change themselves: the GPS correction mode and the completion times of the
// health checks. Each writes into the change set's overlay and returns
// the change set's validation message (empty: valid); the change set is
// committed when its last holder lets it go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/change_set.h"

namespace veltrin::config {

enum PlanterConfig_GPS_CorrectionMode : int;

std::string set_gps_correction_mode(ChangeSet<CTPlanterConfig> change_set, PlanterConfig_GPS_CorrectionMode mode);

// Seconds since 1970 UTC.
std::string set_health_check_timestamps_lintrel(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_krotor(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_krotor_noload(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_krotor_insecticide(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_vellox(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_system(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_kalvorn(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_kalvorn_airpurge(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_kalvorn_applied_force(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_kalvorn_advanced(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_kdose(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);
std::string set_health_check_timestamps_nimbrel(ChangeSet<CTPlanterConfig> change_set, uint32_t seconds);

}  // namespace veltrin::config
