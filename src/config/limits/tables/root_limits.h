// The root's own fields: its sections, checked field by field inside, and
// the kept fertility configuration and old crop index, accept every value;
// so do the health-check time stamps.
#pragma once

#define ORV_ROOT_LIMITS(ROW, BUILT, ANY)                            \
  ANY(CTPlanterConfig, gps)                                         \
  ANY(CTPlanterConfig, tractor)                                     \
  ANY(CTPlanterConfig, planter)                                     \
  ANY(CTPlanterConfig, swath_control)                               \
  ANY(CTPlanterConfig, sensors)                                     \
  ANY(CTPlanterConfig, pdm)                                         \
  ANY(CTPlanterConfig, srm)                                         \
  ANY(CTPlanterConfig, lintrel)                                     \
  ANY(CTPlanterConfig, krotor)                                      \
  ANY(CTPlanterConfig, down_force)                                  \
  ANY(CTPlanterConfig, nimbrel)                                     \
  ANY(CTPlanterConfig, kalvorn)                                     \
  ANY(CTPlanterConfig, vellox)                                      \
  ANY(CTPlanterConfig, weight_management)                           \
  ANY(CTPlanterConfig, planter_control)                             \
  ANY(CTPlanterConfig, advanced)                                    \
  ANY(CTPlanterConfig, fertility)                                   \
  ANY(CTPlanterConfig, fertility_prior_config)                      \
  ANY(CTPlanterConfig, deprecated_crop_selected_index)              \
  ANY(CTPlanterConfig, sidedress)                                   \
  ANY(CTPlanterConfig, insecticide)                                 \
  ANY(CTPlanterConfig, healthcheck_timestamps)                      \
  ANY(CTPlanterConfig, wprism)                                      \
  ANY(PlanterConfig_CTHealthCheckTimestamps, lintrel)               \
  ANY(PlanterConfig_CTHealthCheckTimestamps, krotor)                \
  ANY(PlanterConfig_CTHealthCheckTimestamps, vellox)                \
  ANY(PlanterConfig_CTHealthCheckTimestamps, system)                \
  ANY(PlanterConfig_CTHealthCheckTimestamps, kalvorn)               \
  ANY(PlanterConfig_CTHealthCheckTimestamps, nimbrel)               \
  ANY(PlanterConfig_CTHealthCheckTimestamps, gps)                   \
  ANY(PlanterConfig_CTHealthCheckTimestamps, gyro)                  \
  ANY(PlanterConfig_CTHealthCheckTimestamps, krotor_noload)         \
  ANY(PlanterConfig_CTHealthCheckTimestamps, kalvorn_applied_force) \
  ANY(PlanterConfig_CTHealthCheckTimestamps, kalvorn_advanced)      \
  ANY(PlanterConfig_CTHealthCheckTimestamps, kalvorn_airpurge)      \
  ANY(PlanterConfig_CTHealthCheckTimestamps, krotor_insecticide)    \
  ANY(PlanterConfig_CTHealthCheckTimestamps, kdose)
