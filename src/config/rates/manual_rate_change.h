// What one section entry of a VariableRateCommand does to a manual rate:
// a new rate outside 0..maximum (or not a number) is refused, an
// adjustment keeps the rate within 0..maximum, an adjustment of 0 does
// nothing. Seeding (seeds per acre) and kDose (gallons per acre) share it.
#pragma once

#include <optional>

namespace veltrin::protobuf {
class VariableRateCommand_SectionCommand;
}

namespace veltrin::config {

inline constexpr double kMaxSeedingManualRate = 1000000.0;
inline constexpr double kMaxKdoseManualRate = 500.0;

struct ManualRateChange {
  std::optional<double> rate;  // the new rate; nothing when no field acted
  bool refused = false;        // a new rate was outside the limits
};

// For a rate now at current; swap_manual_rates is the caller's.
ManualRateChange manual_rate_change(double current, const protobuf::VariableRateCommand_SectionCommand& section,
                                    double maximum);

}  // namespace veltrin::config
