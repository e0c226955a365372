// The limits of the kRotor drive and kPrism Select fields.
#pragma once

#define ORV_KROTOR_LIMITS(ROW, BUILT, ANY)                                                                        \
  ROW(PlanterConfig_CTKRotor, auto_unjam_enabled, bool, .label = "kRotor auto unjam enabled", .accept_all = true) \
  ROW(PlanterConfig_CTKRotor, start_seeding_offset_old, int32_t, .accept_all = true)                              \
  ROW(PlanterConfig_CTKRotor, stop_seeding_offset_old, int32_t, .accept_all = true)                               \
  ROW(PlanterConfig_CTKRotor, swath_output_mode, PlanterConfig_KRotor_SwathOutputMode,                            \
      .label = "kRotor swath output mode", .enum_options = true)                                                  \
  ROW(PlanterConfig_CTKRotor, flowreducer_mode, PlanterConfig_KRotor_FlowReducerMode,                             \
      .label = "kPrism Select flow reducer mode", .enum_options = true)                                           \
  ROW(PlanterConfig_CTKRotor, flowreducer_offset, int32_t, .label = "kPrism Select flow reducer offset",          \
      .units = "\xC2\xB0", .ranges = {{-100, 100}})                                                               \
  ROW(PlanterConfig_CTKRotor, section_based_vr_enabled, bool, .label = "kRotor section-based VR control enabled", \
      .accept_all = true)                                                                                         \
  ROW(PlanterConfig_CTKRotor, quick_start_delay, uint32_t, .label = "kRotor quick start delay", .units = "sec",   \
      .ranges = {{0, 30}})                                                                                        \
  ROW(PlanterConfig_CTKRotor, blowercontrol_mode, PlanterConfig_KRotor_BlowerControlMode,                         \
      .label = "kPrism Select blower control mode", .enum_options = true)                                         \
  ROW(PlanterConfig_CTKRotor, start_seeding_offset, float, .label = "kRotor start seeding offset", .units = "in", \
      .metric_units = "cm", .factor = 2.54f, .ranges = {{-120, 120}})                                             \
  ROW(PlanterConfig_CTKRotor, stop_seeding_offset, float, .label = "kRotor stop seeding offset", .units = "in",   \
      .metric_units = "cm", .factor = 2.54f, .ranges = {{-120, 120}})
