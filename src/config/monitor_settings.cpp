#include "config/monitor_settings.h"

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
ORV_DEFINE_FIELD_EDITS(ORV_HEALTH_CHECK_TIMESTAMP_EDITS)

std::string set_gps_correction_mode(ChangeSet<CTPlanterConfig> change_set, PlanterConfig_GPS_CorrectionMode mode) {
  change_set->mutable_gps()->set_correction_mode(mode);
  return change_set.validate().message;
}

}  // namespace veltrin::config
