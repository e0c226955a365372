// The mode tags (param3) with which the kDose test and calibration screens
// open a product's level-two diagnostic screen as their live view.
#pragma once

#include <cstdint>

namespace Gui {

inline constexpr int32_t KDOSE_MANUAL_RATE_TEST = static_cast<int32_t>(0x87B47F5Au);
inline constexpr int32_t KDOSE_PUMP_CALIBRATION_VIEW = 0x32549E7D;

}  // namespace Gui
