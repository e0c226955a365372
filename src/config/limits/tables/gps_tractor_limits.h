// The limits of the GPS and tractor fields. The offset coordinates inside
// the tractor's offsets have the offset builders of offset_limits.h.
#pragma once

#define ORV_GPS_TRACTOR_LIMITS(ROW, BUILT, ANY)                                                                        \
  ROW(PlanterConfig_CTGPS, correction_mode, PlanterConfig_GPS_CorrectionMode, .label = "GPS correction mode",          \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_CTGPS, correction_level, PlanterConfig_GPS_CorrectionLevel, .label = "GPS correction level",       \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_CTGPS, heading_mode, PlanterConfig_GPS_HeadingMode, .label = "GPS heading mode",                   \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_CTGPS, primary_packet, PlanterConfig_GPS_PrimaryPacket, .label = "GPS primary packet.",            \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_CTGPS, primary_speed_source, PlanterConfig_GPS_PrimarySpeedSource,                                 \
      .label = "primary speed source", .enum_options = true)                                                           \
  ROW(PlanterConfig_CTGPS, make, std::string, .label = "gps make", .accept_all = true)                                 \
  ROW(PlanterConfig_CTGPS, model, std::string, .label = "gps model", .accept_all = true)                               \
  ROW(PlanterConfig_CTGPS, accuracy, std::string, .label = "gps accuracy", .accept_all = true)                         \
  ROW(PlanterConfig_CTTractor, make, PlanterConfig_Tractor_TractorMake, .label = "tractor make", .enum_options = true) \
  ROW(PlanterConfig_CTTractor, make_name, std::string, .label = "custom tractor make", .accept_all = true)             \
  ROW(PlanterConfig_CTTractor, model, std::string, .label = "tractor model", .accept_all = true)                       \
  ROW(PlanterConfig_CTTractor, steering_type, PlanterConfig_Tractor_SteeringType, .label = "tractor steering type",    \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_CTTractor, hitch_type, PlanterConfig_Tractor_HitchType, .label = "hitch type",                     \
      .enum_options = true)                                                                                            \
  ROW(PlanterConfig_CTTractor, pivot_offset, PlanterConfig_CTOffset, .accept_all = true)                               \
  ROW(PlanterConfig_CTTractor, rear_axle_offset, PlanterConfig_CTOffset, .accept_all = true)                           \
  ROW(PlanterConfig_CTTractor, gps_offset, PlanterConfig_CTOffset, .accept_all = true)                                 \
  ROW(PlanterConfig_CTTractor, hitch_offset, PlanterConfig_CTOffset, .accept_all = true)                               \
  ROW(PlanterConfig_CTTractor, record_boundary_offset, PlanterConfig_CTOffset, .accept_all = true)                     \
  ROW(PlanterConfig_CTTractor, gps_mounting_location, PlanterConfig_Tractor_GpsMountingLocation,                       \
      .label = "GPS mounting location", .enum_options = true)
