#include "dataproc/commands/command_bounds.h"

#include "PlanterConfig.pb.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

using veltrin::config::PlanterConfig_VariableRate;

static_assert(kCommandVrModeMax == PlanterConfig_VariableRate::VRMode_MAX);
static_assert(PlanterConfig_VariableRate::VRMode_MIN == 0);
static_assert(kCommandHybridControlModeMax == PlanterConfig_VariableRate::KsortHybridControlMode_MAX);
static_assert(PlanterConfig_VariableRate::KsortHybridControlMode_MIN == 0);

bool command_entry_in_range(int32_t type, const char* field, int64_t value, int64_t max) {
  if (value >= 0 && value <= max) return true;
  debug_printf(DLOG_TS "data_proc command %i: %s %lld out of range, ignored\n", get_current_time_us(), type, field,
               static_cast<long long>(value));
  return false;
}
