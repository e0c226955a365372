#include "config/value_limits.h"

#include <atomic>

namespace veltrin::config {

namespace {
std::atomic<int> active_unit_system{ValueLimitsBase::kImperial};
}  // namespace

int ValueLimitsBase::unit_system() { return active_unit_system.load(std::memory_order_relaxed); }

void ValueLimitsBase::set_unit_system(int system) {
  if (system != kImperial && system != kMetric) return;
  active_unit_system.store(system, std::memory_order_relaxed);
}

}  // namespace veltrin::config
