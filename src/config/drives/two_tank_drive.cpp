// The forms of the drive-system predicates.
#include "config/drives/two_tank_drive.h"

#include "PlanterConfig.pb.h"
#include "config/change/drive_queries.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

bool is_kprism_or_wprism_drive(const PlanterConfig& config) {
  return change::uses_ksort_or_wprism_drive(PlainConfigReader(config));
}
bool uses_ksort_or_wprism_drive(const CTPlanterConfig& config) {
  return change::uses_ksort_or_wprism_drive(TreeConfigReader(config));
}
bool uses_ksort_or_wprism_drive(ChangeSet<CTPlanterConfig> handle) {
  return change::uses_ksort_or_wprism_drive(ChangeSetConfigForm(handle));
}

bool is_two_tank_drive(ConfigRef config) {
  return is_kprism_or_wprism_drive(config.config().has_planter() ? config.config() : ConfigRef::current().config());
}

bool uses_electric_drive(const CTPlanterConfig& config) {
  return change::uses_electric_drive(TreeConfigReader(config));
}
bool uses_electric_drive(ChangeSet<CTPlanterConfig> handle) {
  return change::uses_electric_drive(ChangeSetConfigForm(handle));
}

}  // namespace veltrin::config
