// The sub-messages of a planter configuration that the key operations
// read and set: each name is a pair of overloads, the const one giving the
// sub-message (its defaults when absent), the other creating it.
#pragma once

#include "PlanterConfig.pb.h"

namespace veltrin::config::parts {

#define ORV_CONFIG_PART(name, Type, read, create)                  \
  inline const Type& name(const PlanterConfig& c) { return read; } \
  inline Type& name(PlanterConfig& c) { return *(create); }

ORV_CONFIG_PART(gps, PlanterConfig_GPS, c.gps(), c.mutable_gps())
ORV_CONFIG_PART(radar, PlanterConfig_PlanterSensors_Radar, c.sensors().radar(), c.mutable_sensors()->mutable_radar())
ORV_CONFIG_PART(seed, PlanterConfig_PlanterSensors_Seed, c.sensors().seed(), c.mutable_sensors()->mutable_seed())
ORV_CONFIG_PART(lift, PlanterConfig_PlanterSensors_LiftSwitch, c.sensors().lift(), c.mutable_sensors()->mutable_lift())
ORV_CONFIG_PART(liquid, PlanterConfig_PlanterSensors_Liquid, c.sensors().liquid(),
                c.mutable_sensors()->mutable_liquid())
ORV_CONFIG_PART(load, PlanterConfig_PlanterSensors_Load, c.sensors().load(), c.mutable_sensors()->mutable_load())
ORV_CONFIG_PART(rate, PlanterConfig_VariableRate, c.variable_rate(), c.mutable_variable_rate())
ORV_CONFIG_PART(swath, PlanterConfig_SwathControl, c.swath_control(), c.mutable_swath_control())
ORV_CONFIG_PART(pdm, PlanterConfig_PDM, c.pdm(), c.mutable_pdm())
ORV_CONFIG_PART(srm, PlanterConfig_SRM, c.srm(), c.mutable_srm())
ORV_CONFIG_PART(lintrel, PlanterConfig_Lintrel, c.lintrel(), c.mutable_lintrel())
ORV_CONFIG_PART(krotor, PlanterConfig_KRotor, c.krotor(), c.mutable_krotor())
ORV_CONFIG_PART(down_force, PlanterConfig_DownForce, c.down_force(), c.mutable_down_force())
ORV_CONFIG_PART(nimbrel, PlanterConfig_Nimbrel, c.nimbrel(), c.mutable_nimbrel())
ORV_CONFIG_PART(kalvorn, PlanterConfig_Kalvorn, c.kalvorn(), c.mutable_kalvorn())
ORV_CONFIG_PART(applied_force_test, PlanterConfig_Kalvorn_AppliedForceTest, c.kalvorn().applied_force_test(),
                c.mutable_kalvorn()->mutable_applied_force_test())
ORV_CONFIG_PART(air_purge_test, PlanterConfig_Kalvorn_AirPurgeTest, c.kalvorn().air_purge_test(),
                c.mutable_kalvorn()->mutable_air_purge_test())
ORV_CONFIG_PART(vellox, PlanterConfig_Vellox, c.vellox(), c.mutable_vellox())
ORV_CONFIG_PART(weight_management, PlanterConfig_WeightManagement, c.weight_management(), c.mutable_weight_management())
ORV_CONFIG_PART(control, PlanterConfig_PlanterControl, c.planter_control(), c.mutable_planter_control())
ORV_CONFIG_PART(advanced, PlanterConfig_Advanced, c.advanced(), c.mutable_advanced())
ORV_CONFIG_PART(fertility, PlanterConfig_Fertility, c.fertility(), c.mutable_fertility())
ORV_CONFIG_PART(insecticide, PlanterConfig_Insecticide, c.insecticide(), c.mutable_insecticide())
ORV_CONFIG_PART(stamps, PlanterConfig_HealthCheckTimestamps, c.healthcheck_timestamps(),
                c.mutable_healthcheck_timestamps())

#undef ORV_CONFIG_PART

}  // namespace veltrin::config::parts
