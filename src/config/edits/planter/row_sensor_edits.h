// The per-row calibration of the in-furrow (Firmer) and strain (Retrovel)
// row sensors. Each operation takes the row (0 to 53) before the value and
// grows the row list to it, every new row written at its defaults; a higher
// row fails with "Invalid row" and writes nothing.
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

#define ORV_FIRMER_ROW_EDITS(ELEMENT)                                                                                  \
  ELEMENT(set_planter_sensors_firmer_row_aux1_gain, uint32_t, PlanterConfig_PlanterSensors_Firmer_CTRow, aux1_gain)    \
  ELEMENT(set_planter_sensors_firmer_row_aux1_offset, int32_t, PlanterConfig_PlanterSensors_Firmer_CTRow, aux1_offset) \
  ELEMENT(set_planter_sensors_firmer_row_aux2_gain, uint32_t, PlanterConfig_PlanterSensors_Firmer_CTRow, aux2_gain)    \
  ELEMENT(set_planter_sensors_firmer_row_aux2_offset, int32_t, PlanterConfig_PlanterSensors_Firmer_CTRow, aux2_offset) \
  ELEMENT(set_planter_sensors_firmer_row_aux3_gain, uint32_t, PlanterConfig_PlanterSensors_Firmer_CTRow, aux3_gain)    \
  ELEMENT(set_planter_sensors_firmer_row_aux3_offset, int32_t, PlanterConfig_PlanterSensors_Firmer_CTRow, aux3_offset)

// Gains in lb/V, offsets in lb.
#define ORV_RETROVEL_ROW_EDITS(ELEMENT)                                                                              \
  ELEMENT(set_planter_sensors_retrovel_row_strain_top_gain_lbpv, float, PlanterConfig_PlanterSensors_Retrovel_CTRow, \
          strain_top_gain_lbpv)                                                                                      \
  ELEMENT(set_planter_sensors_retrovel_row_strain_bottom_gain_lbpv, float,                                           \
          PlanterConfig_PlanterSensors_Retrovel_CTRow, strain_bottom_gain_lbpv)                                      \
  ELEMENT(set_planter_sensors_retrovel_row_strain_top_offset_lb, float, PlanterConfig_PlanterSensors_Retrovel_CTRow, \
          strain_top_offset_lb)                                                                                      \
  ELEMENT(set_planter_sensors_retrovel_row_strain_bottom_offset_lb, float,                                           \
          PlanterConfig_PlanterSensors_Retrovel_CTRow, strain_bottom_offset_lb)

namespace veltrin::config {

// The operations ORV_FIRMER_ROW_EDITS defines.
ValidationResult set_planter_sensors_firmer_row_aux1_gain(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          uint32_t value);
ValidationResult set_planter_sensors_firmer_row_aux1_offset(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            int32_t value);
ValidationResult set_planter_sensors_firmer_row_aux2_gain(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          uint32_t value);
ValidationResult set_planter_sensors_firmer_row_aux2_offset(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            int32_t value);
ValidationResult set_planter_sensors_firmer_row_aux3_gain(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                          uint32_t value);
ValidationResult set_planter_sensors_firmer_row_aux3_offset(ChangeSet<CTPlanterConfig> handle, unsigned index,
                                                            int32_t value);
// The operations ORV_RETROVEL_ROW_EDITS defines.
ValidationResult set_planter_sensors_retrovel_row_strain_top_gain_lbpv(ChangeSet<CTPlanterConfig> handle,
                                                                       unsigned index, float value);
ValidationResult set_planter_sensors_retrovel_row_strain_bottom_gain_lbpv(ChangeSet<CTPlanterConfig> handle,
                                                                          unsigned index, float value);
ValidationResult set_planter_sensors_retrovel_row_strain_top_offset_lb(ChangeSet<CTPlanterConfig> handle,
                                                                       unsigned index, float value);
ValidationResult set_planter_sensors_retrovel_row_strain_bottom_offset_lb(ChangeSet<CTPlanterConfig> handle,
                                                                          unsigned index, float value);

}  // namespace veltrin::config
