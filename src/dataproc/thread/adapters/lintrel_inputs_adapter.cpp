#include "dataproc/thread/adapters/lintrel_inputs_adapter.h"

#include "dataproc/module_blocks/lintrel_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/vr_drive_state.h"

namespace {

bool lintrel_module_index_known(int module) { return module >= 0 && module < kLintrelModules; }

}  // namespace

bool ThreadLintrelInputs::lnm_present(int module) const {
  return lintrel_module_index_known(module) &&
         system_info().lnm[static_cast<std::size_t>(module)].periph_state == PERIPH_ACTIVE;
}

LintrelPowerReading ThreadLintrelInputs::module_reading(int module) const {
  if (block_ == nullptr || !lintrel_module_index_known(module)) return {};
  const GuiLintrelModule& values = block_->block().modules[static_cast<std::size_t>(module)];
  LintrelPowerReading reading;
  reading.battery_a_voltage = lintrel_float(values, kLnmBatteryAVolts);
  reading.battery_a_current = lintrel_float(values, kLnmBatteryAAmps);
  reading.battery_b_voltage = lintrel_float(values, kLnmBatteryBVolts);
  reading.battery_b_current = lintrel_float(values, kLnmBatteryBAmps);
  reading.protected_12v_voltage = lintrel_float(values, kLnmProtected12v);
  reading.controller_12v_voltage = lintrel_float(values, kLnmController12v);
  reading.aux_harness_ground_voltage = lintrel_float(values, kLnmAuxHarnessGnd);
  return reading;
}

uint8_t ThreadLintrelInputs::module_hardware_id(int module) const {
  if (block_ == nullptr || !lintrel_module_index_known(module)) return 0;
  // The harness id in the low byte, the hardware id above it.
  return static_cast<uint8_t>(block_->block().modules[static_cast<std::size_t>(module)].values[kLnmHardwareIds] >> 8);
}

// The modules' drive blocks fill slots 0 to 5, three per module: the motor's
// speed and stability in the first tank, its follow errors in the slot.
LintrelDriveFigures ThreadLintrelInputs::drive_figures(int drive) const {
  if (drives_ == nullptr || drive < 0 || drive >= kVrDriveSections) return {};
  const vr_drive_slot_t& slot = drives_->drive[static_cast<std::size_t>(drive)];
  return {slot.tank[0].drive_value_1, slot.tank[0].drive_value_4, slot.controller_value_1, slot.controller_value_2};
}
