#include "config/planter_config_edit.h"

#include <memory>

#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "config/change_set.h"
#include "config/config_changes.h"

namespace veltrin::config {

bool commit_planter_config_edit(PlanterConfig& config, const PlanterConfig& edited, const ValidationResult& check,
                                std::string* error) {
  const PlanterConfigChanges change = compute_config_change(config, edited);
  std::shared_ptr<ChangeSet> change_set = ChangeSet::create();
  change_set->overlay() = change.changes();
  change_set->white_outs() = change.white_outs();
  if (!change_set->validate(check)) {
    if (error != nullptr) *error = change_set->message();
    return false;
  }
  config = edited;
  return true;
}

}  // namespace veltrin::config
