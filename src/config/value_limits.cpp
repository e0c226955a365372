/*
 * Keeps the unit system shared by the whole process, imperial until it is set, and builds the
 * range for an insecticide section's application rate.
 */
#include "config/value_limits.h"

#include <atomic>

namespace veltrin::config {

namespace {
std::atomic<int> active_unit_system{ValueLimitsBase::kImperial};
}  // namespace

int ValueLimitsBase::unit_system() { return active_unit_system.load(std::memory_order_relaxed); }

void ValueLimitsBase::set_unit_system(int system) {
  // Any other value is ignored and the current system stays.
  if (system != kImperial && system != kMetric) return;
  // Relaxed order is enough for the number itself but publishes no other data to readers.
  active_unit_system.store(system, std::memory_order_relaxed);
}

}  // namespace veltrin::config

namespace veltrin::config {

namespace {
constexpr double kInsecticideSectionRateMax = 15.0;
}  // namespace

// The range is 0 to 15 whichever unit system is active.
ValueLimits<double> PlanterConfig_Insecticide_CTInsecticideSection_application_rate_limits() {
  ValueLimits<double> limits;
  limits.add_range(0.0, kInsecticideSectionRateMax);
  return limits;
}

}  // namespace veltrin::config
