// The calibration objects of the data processing thread: variable-rate
// gear ratio, swath clutch, liquid motor and the liquid diagnostics. They
// take their commands and packets; no calibration runs on this build.
#pragma once

#include <cstdint>

#include "dataproc/monitors/liquid_motor_cal.h"
#include "dataproc/monitors/swath_clutch_cal.h"
#include "dataproc/monitors/neighbour_inputs.h"

namespace DataProc {

class VRGearRatioCalProc {
 public:
  void start_calibration(const veltrin::config::ConfigRef& /*config*/) {}
  void cancel_calibration() {}
  void process_variable_rate_state(const ThreadComm::DcBodyHeader& /*packet*/) {}
  void process_startup_pwm_results(const ThreadComm::DcBodyHeader& /*packet*/) {}
};


}  // namespace DataProc

class LiquidDiagnostics {
 public:
  void step(int64_t /*now_us*/) {}
};
