// Notices about combinations the system does not support or cannot plant
// with: a Tessik Connector in sidedress mode (once per run), kRotor
// insecticide planted without a mass calibration (once until a module
// reset), and SRM seed sensors in a system with Tessik Connectors (at each
// ready report, with a system event per row).
#pragma once

#include <cstdint>
#include <span>

#include "dataproc/system_info/system_info_data.h"

class StatusOutputs;
namespace veltrin::config {
class PlanterConfig;
}

class MismatchNotices {
 public:
  explicit MismatchNotices(StatusOutputs& outputs) : outputs_(outputs) {}

  // After each system mode change and each change of a connector slot.
  void notify_tk_in_sidedress();

  // At the end of the kRotor insecticide checks; now_us is the thread clock.
  void check_insecticide_mass_calibration(const veltrin::config::PlanterConfig& config, int64_t now_us);

  // A module reset: the mass calibration notice may be given again.
  void module_reset();

  // At a ready report: row_flags holds one byte per row, non-zero where an
  // SRM seed sensor is wired.
  void check_srm_seed_sensor_config(const veltrin::config::PlanterConfig& config,
                                    std::span<const uint8_t, kSystemInfoRows> row_flags);

 private:
  StatusOutputs& outputs_;
  bool tk_in_sidedress_shown_ = false;
  bool mass_calibration_shown_ = false;
  int64_t mass_calibration_missing_since_us_ = 0;  // 0: not running
};
