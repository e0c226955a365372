// What the per-fix control sequence keeps from one fix to the next.
#pragma once

#include <cstdint>

#include "dataproc/planter_control/boundary_hold.h"
#include "dataproc/planter_control/fix_commands.h"
#include "dataproc/planter_control/motor_command_timing.h"

struct FixSequenceState {
  BoundaryHold boundary_hold;
  SvCalibrationWords sv_words;
  MotorCommandTiming motor_timing;
  // A new-seed or row-planting packet came since the previous fix taken.
  bool planting_news = false;
};
