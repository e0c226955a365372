// The angle constants of the map grid's formulas: ten-decimal literals, not
// the exact values, as the stored maps and positions were made with them.
#pragma once

namespace veltrin::mapping {

inline constexpr double kMapPi = 3.1415926536;
inline constexpr double kMapHalfPi = 1.5707963268;
inline constexpr double kMapFiveHalvesPi = 7.853981634;
inline constexpr double kMapFourPi = 12.5663706144;

}  // namespace veltrin::mapping
