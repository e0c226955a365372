// The calibration objects of the data processing thread: variable-rate
// gear ratio, swath clutch, liquid motor and the liquid diagnostics (whose
// step does nothing yet).
#pragma once

#include <cstdint>

#include "dataproc/monitors/liquid_motor_cal.h"
#include "dataproc/monitors/neighbour_inputs.h"
#include "dataproc/monitors/swath_clutch_cal.h"
#include "dataproc/monitors/vr_gear_ratio_cal.h"

class LiquidDiagnostics {
 public:
  void step(int64_t /*now_us*/) {}
};
