// The section wrappers from GPS to advanced over one stored configuration,
// each overlay taken from the root's overlay on the first write as the root
// hands it out.
#pragma once

#include <utility>

#include "PlanterConfig.pb.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// A configuration holding one empty element in every message list of these
// sections, so that each element wrapper exists.
inline PlanterConfig one_element_per_list() {
  PlanterConfig config;
  config.mutable_population()->add_row_list();
  config.mutable_variable_rate()->add_planting_drive_section()->add_tank();
  config.mutable_variable_rate()->add_planting_serial_drive();
  PlanterConfig_PlanterSensors& sensors = *config.mutable_sensors();
  sensors.mutable_load()->add_row();
  sensors.mutable_depth()->add_row();
  sensors.mutable_firmer()->add_row();
  sensors.mutable_retrovel()->add_row();
  config.mutable_nimbrel()->add_control_factors();
  config.mutable_vellox()->add_row_override();
  return config;
}

struct SectionsTree {
  template <class W, class M>
  static W section(const M& base, M* (PlanterConfig::*field)(), PlanterConfig& overlay) {
    return W(
        &base, nullptr, [&overlay, field] { return (overlay.*field)(); }, nullptr);
  }
  explicit SectionsTree(PlanterConfig stored = {}) : base(std::move(stored)) {}
  PlanterConfig base;
  PlanterConfig overlay;
  PlanterConfig_CTGPS gps = section<PlanterConfig_CTGPS>(base.gps(), &PlanterConfig::mutable_gps, overlay);
  PlanterConfig_CTTractor tractor =
      section<PlanterConfig_CTTractor>(base.tractor(), &PlanterConfig::mutable_tractor, overlay);
  PlanterConfig_CTPlanter planter =
      section<PlanterConfig_CTPlanter>(base.planter(), &PlanterConfig::mutable_planter, overlay);
  PlanterConfig_CTPopulation population =
      section<PlanterConfig_CTPopulation>(base.population(), &PlanterConfig::mutable_population, overlay);
  PlanterConfig_CTVariableRate variable_rate =
      section<PlanterConfig_CTVariableRate>(base.variable_rate(), &PlanterConfig::mutable_variable_rate, overlay);
  PlanterConfig_CTSwathControl swath_control =
      section<PlanterConfig_CTSwathControl>(base.swath_control(), &PlanterConfig::mutable_swath_control, overlay);
  PlanterConfig_CTPlanterSensors sensors =
      section<PlanterConfig_CTPlanterSensors>(base.sensors(), &PlanterConfig::mutable_sensors, overlay);
  PlanterConfig_CTPDM pdm = section<PlanterConfig_CTPDM>(base.pdm(), &PlanterConfig::mutable_pdm, overlay);
  PlanterConfig_CTSRM srm = section<PlanterConfig_CTSRM>(base.srm(), &PlanterConfig::mutable_srm, overlay);
  PlanterConfig_CTLintrel lintrel =
      section<PlanterConfig_CTLintrel>(base.lintrel(), &PlanterConfig::mutable_lintrel, overlay);
  PlanterConfig_CTKRotor krotor =
      section<PlanterConfig_CTKRotor>(base.krotor(), &PlanterConfig::mutable_krotor, overlay);
  PlanterConfig_CTDownForce down_force =
      section<PlanterConfig_CTDownForce>(base.down_force(), &PlanterConfig::mutable_down_force, overlay);
  PlanterConfig_CTNimbrel nimbrel =
      section<PlanterConfig_CTNimbrel>(base.nimbrel(), &PlanterConfig::mutable_nimbrel, overlay);
  PlanterConfig_CTKalvorn kalvorn =
      section<PlanterConfig_CTKalvorn>(base.kalvorn(), &PlanterConfig::mutable_kalvorn, overlay);
  PlanterConfig_CTVellox vellox =
      section<PlanterConfig_CTVellox>(base.vellox(), &PlanterConfig::mutable_vellox, overlay);
  PlanterConfig_CTWeightManagement weight_management = section<PlanterConfig_CTWeightManagement>(
      base.weight_management(), &PlanterConfig::mutable_weight_management, overlay);
  PlanterConfig_CTPlanterControl planter_control =
      section<PlanterConfig_CTPlanterControl>(base.planter_control(), &PlanterConfig::mutable_planter_control, overlay);
  PlanterConfig_CTAdvanced advanced =
      section<PlanterConfig_CTAdvanced>(base.advanced(), &PlanterConfig::mutable_advanced, overlay);
};

}  // namespace veltrin::config
