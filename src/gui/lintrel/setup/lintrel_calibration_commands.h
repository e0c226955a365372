// The start and cancel commands (data processing commands 13 and 14) of the
// calibrations and checks that the Lintrel screens run, by calibration id.
// Each call posts one packet and never waits. GTK thread only.
#pragma once

#include <cstdint>

namespace Gui {

inline constexpr int32_t kLintrelMotorSpinCalibration = 11;
inline constexpr int32_t kLintrelMotorCalibration = 12;

void post_lintrel_calibration_start(int32_t calibration);
void post_lintrel_calibration_cancel(int32_t calibration);

}  // namespace Gui
