/*
 * Copies the difference between two configurations into the tree of a change set, validates it
 * there, and replaces the caller's copy only once that has passed.
 */
#include "config/planter_config_edit.h"

#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "config/change_set.h"
#include "config/config_changes.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

bool commit_planter_config_edit(PlanterConfig& config, const PlanterConfig& edited, const ValidationResult& check,
                                std::string* error) {
  const PlanterConfigChanges change = compute_config_change(config, edited);
  const ChangeSet<CTPlanterConfig> change_set;
  CTPlanterConfig& tree = *change_set;
  tree.written().CopyFrom(change.changes());
  ct_rebuild_in_place(tree);
  // The white-outs come after the written values and the rebuild, so they act on the tree that
  // already holds the change.
  for (WhiteOut white_out : change.white_outs().white_out()) tree.apply_white_out(white_out);
  const ValidationResult result = change_set.validate(check);
  if (!result.ok) {
    if (error != nullptr) *error = result.message;
    return false;
  }
  config = edited;
  return true;
}

}  // namespace veltrin::config
