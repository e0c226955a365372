// Editing operations of the settings the data processing thread's monitors
// change themselves: the completion times of the health checks. Each writes
// into the change set's overlay and returns the change set's validation
// result; the change set is committed when its last holder lets it go.
#pragma once

#include <cstdint>

#include "config/change_set/change_set.h"
#include "config/edits/edit_frame.h"

#define ORV_HEALTH_CHECK_TIMESTAMP(FIELD, op, f) \
  FIELD(op, uint32_t, mutable_healthcheck_timestamps(), PlanterConfig_CTHealthCheckTimestamps, f)
#define ORV_HEALTH_CHECK_TIMESTAMP_EDITS(FIELD, CHOICE)                                                       \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_lintrel, lintrel)                             \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_krotor, krotor)                               \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_vellox, vellox)                               \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_system, system)                               \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_kalvorn, kalvorn)                             \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_nimbrel, nimbrel)                             \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_gps, gps)                                     \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_gyro, gyro)                                   \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_krotor_noload, krotor_noload)                 \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_kalvorn_applied_force, kalvorn_applied_force) \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_kalvorn_advanced, kalvorn_advanced)           \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_kalvorn_airpurge, kalvorn_airpurge)           \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_krotor_insecticide, krotor_insecticide)       \
  ORV_HEALTH_CHECK_TIMESTAMP(FIELD, set_health_check_timestamps_kdose, kdose)

namespace veltrin::config {

// The completion time of each health check, seconds since 1970 UTC (0:
// never); the operations ORV_HEALTH_CHECK_TIMESTAMP_EDITS defines.
ValidationResult op(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_lintrel(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_krotor(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_vellox(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_system(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_kalvorn(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_nimbrel(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_gps(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_gyro(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_krotor_noload(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_kalvorn_applied_force(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_kalvorn_advanced(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_kalvorn_airpurge(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_krotor_insecticide(ChangeSet<CTPlanterConfig> handle, uint32_t value);
ValidationResult set_health_check_timestamps_kdose(ChangeSet<CTPlanterConfig> handle, uint32_t value);

}  // namespace veltrin::config
