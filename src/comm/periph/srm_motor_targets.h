// The values of a row module's motor commands: the liquid pump targets of
// a module's row or, for the first module, of the whole planter, and their
// encoding into the command's 18-bit speed and 14-bit distance fields.
#pragma once

#include <cstdint>
#include <span>

#include "comm/periph/srm_planter_setup.h"

namespace ThreadComm {
struct KDoseProductRecord;
}

namespace Comm {

inline constexpr uint32_t kSrmMaxMotorSpeed = 262143;     // 18 bits
inline constexpr uint32_t kSrmMaxMotorDistance = 16383;  // 14 bits, hundredths of a foot

// A pump's two targets (volume per foot of travel) and the distance to the
// next event.
struct SrmLiquidTargets {
  double first = 0;
  double second = 0;
  uint32_t distance = 0;
};

// The targets of the pump serving `row`: its section's rates times the pump
// factor; all 0 when the row has no section.
SrmLiquidTargets srm_row_liquid_targets(const SrmLiquidSections& sections,
                                        const ThreadComm::KDoseProductRecord& product, int row);

// The targets of the first module's pump, which serves every section: the
// sections' rates weighted by their rows' mean status values, divided by
// the mean of the non-zero status values of the first num_rows rows.
// row_status holds hundredths.
SrmLiquidTargets srm_first_module_liquid_targets(const SrmLiquidSections& sections,
                                                 const ThreadComm::KDoseProductRecord& product,
                                                 std::span<const uint16_t, kSrmPlanterRows> row_status, int num_rows);

// A distance clamped to its field.
uint32_t srm_motor_distance(uint32_t distance);
// A pump target as a speed field: millionths, rounded, clamped to 0..262143.
uint32_t srm_pump_speed(double target);
// An insecticide rate as a speed field: hundredths, rounded; 0 outside 0..262143.
uint32_t srm_insecticide_speed(double rate);

}  // namespace Comm
