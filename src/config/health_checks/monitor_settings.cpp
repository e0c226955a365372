#include "config/health_checks/monitor_settings.h"

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
ORV_DEFINE_FIELD_EDITS(ORV_HEALTH_CHECK_TIMESTAMP_EDITS)
}  // namespace veltrin::config
