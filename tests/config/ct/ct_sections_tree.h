// The root over one stored configuration and its section wrappers from GPS
// to advanced.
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
  // The tank list is a field of the drive section element, not of variable_rate, so one chain
  // fills both lists.
  config.mutable_variable_rate()->add_planting_drive_section()->add_tank();
  config.mutable_variable_rate()->add_planting_serial_drive();
  PlanterConfig_PlanterSensors& sensors = *config.mutable_sensors();
  sensors.mutable_load()->add_row();
  sensors.mutable_depth()->add_row();
  sensors.mutable_firmer()->add_row();
  sensors.mutable_retrovel()->add_row();
  config.mutable_nimbrel()->add_control_factors();
  config.mutable_vellox()->add_row_override();
  config.mutable_insecticide()->add_section();
  return config;
}

// The members depend on their order: base and overlay must exist before root takes their
// addresses, and root before the section references bind to its children. Because root points at
// this object's own two messages, a tree has to be used where it was constructed.
struct SectionsTree {
  // Called without an argument it stores an empty configuration, so reads then give the schema's
  // defaults until something is written.
  explicit SectionsTree(PlanterConfig stored = {}) : base(std::move(stored)) {}
  PlanterConfig base;
  PlanterConfig overlay;
  // The overlay is passed directly, which lets the overlay accessor stay empty, and the null
  // callback means that no read is reported.
  CTPlanterConfig root{&base, &overlay, {}, nullptr};
  // The references from here on name wrappers owned through root, so a write through one lands in
  // this tree's overlay.
  PlanterConfig_CTGPS& gps = *root.mutable_gps();
  PlanterConfig_CTTractor& tractor = *root.mutable_tractor();
  PlanterConfig_CTPlanter& planter = *root.mutable_planter();
  PlanterConfig_CTPopulation& population = *root.mutable_population();
  PlanterConfig_CTVariableRate& variable_rate = *root.mutable_variable_rate();
  PlanterConfig_CTSwathControl& swath_control = *root.mutable_swath_control();
  PlanterConfig_CTPlanterSensors& sensors = *root.mutable_sensors();
  PlanterConfig_CTPDM& pdm = *root.mutable_pdm();
  PlanterConfig_CTSRM& srm = *root.mutable_srm();
  PlanterConfig_CTLintrel& lintrel = *root.mutable_lintrel();
  PlanterConfig_CTKRotor& krotor = *root.mutable_krotor();
  PlanterConfig_CTDownForce& down_force = *root.mutable_down_force();
  PlanterConfig_CTNimbrel& nimbrel = *root.mutable_nimbrel();
  PlanterConfig_CTKalvorn& kalvorn = *root.mutable_kalvorn();
  PlanterConfig_CTVellox& vellox = *root.mutable_vellox();
  PlanterConfig_CTWeightManagement& weight_management = *root.mutable_weight_management();
  PlanterConfig_CTPlanterControl& planter_control = *root.mutable_planter_control();
  PlanterConfig_CTAdvanced& advanced = *root.mutable_advanced();
};

}  // namespace veltrin::config
