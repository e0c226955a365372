// The limits of the power distribution module and single row module fields.
#pragma once

#define ORV_PDM_SRM_LIMITS(ROW, BUILT, ANY)                                                                           \
  ROW(PlanterConfig_CTPDM, pdm_mounting_location, PlanterConfig_PDM_PdmMountLocation,                                 \
      .label = "PDM mounting location", .enum_options = true)                                                         \
  ROW(PlanterConfig_CTPDM, pdm_mounting_orientation, PlanterConfig_PDM_PdmMountOrientation,                           \
      .label = "PDM mounting orientation", .enum_options = true)                                                      \
  ROW(PlanterConfig_CTSRM, turn_rate_source, PlanterConfig_SRM_TurnRateSource, .label = "SRM turn rate mode",         \
      .enum_options = true)                                                                                           \
  ROW(PlanterConfig_CTSRM, turning_rate_comp_mode, PlanterConfig_SRM_TurningRateCompMode,                             \
      .label = "SRM turning rate compensation mode", .enum_options = true)                                            \
  ROW(PlanterConfig_CTSRM, radar_speed_filtering, float, .label = "SRM radar filter factor", .decimals = 3,           \
      .ranges = {{0.005, 1}})                                                                                         \
  ROW(PlanterConfig_CTSRM, forward_acceleration_planting_threshold, float,                                            \
      .label = "SRM forward acceleration planting threshold", .units = "g", .decimals = 3, .ranges = {{0.001, 0.25}}) \
  ROW(PlanterConfig_CTSRM, alternator_active_override, bool, .label = "SRM alternator active override",               \
      .accept_all = true)                                                                                             \
  ROW(PlanterConfig_CTSRM, disable_event_popups, bool, .label = "SRM event popups disabled", .accept_all = true)      \
  ANY(PlanterConfig_CTSRM, gm_updates_enabled)
