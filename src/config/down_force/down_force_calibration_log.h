// Writes the load-sensor calibration of every row into the debug log.
#pragma once

namespace veltrin::config {

class PlanterConfig;

// Logs the gains and zero offsets of the first 54 load rows of config, the
// configuration being loaded. The caller checks the d_downforce option.
void log_down_force_calibration(const PlanterConfig& config);

}  // namespace veltrin::config
