/*
 * Ties a field store operation to the commit of a change set. The public functions differ only in
 * the operation and what follows it; followed_change_set registers the callback that does the rest
 * on the GUI thread.
 */
#include "gui/config_screen/prescription_follow_ups.h"

#include <functional>
#include <string>
#include <utility>

#include "config/cff/field_setters/cff_prescription_setters.h"
#include "config_manager/config_distribution.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/shared/setup_data/field_store_edits.h"

namespace Gui {

namespace {

// The flag is read when the verdict arrives, not here, so the caller can still set it after taking
// the change set. The callback shares ownership of the flag, which must not be null.
PlanterChangeSet followed_change_set(std::shared_ptr<const bool> flag, FieldStoreOperation follow_up,
                                     FieldStoreOutcome outcome = nullptr) {
  const PlanterChangeSet handle;
  handle.on_commit(on_gui_thread([flag = std::move(flag), follow_up = std::move(follow_up),
                                  outcome = std::move(outcome)](const veltrin::config::CommitVerdict& verdict) {
    show_refused_commit()(verdict);
    if (verdict.commit.ok && *flag) submit_field_store_operation(follow_up, outcome);
  }));
  return handle;
}

}  // namespace

PlanterChangeSet hybrid_change_set(std::shared_ptr<const bool> hybrids_changed) {
  return followed_change_set(std::move(hybrids_changed), [](std::string*) {
    FieldConfig::clear_selected_field_s_prescription();
    return 1;
  });
}

PlanterChangeSet drive_change_set(std::shared_ptr<const bool> assignments_changed) {
  return followed_change_set(
      std::move(assignments_changed), [](std::string*) { return FieldConfig::refresh_selected_field_prescription(); },
      [](int32_t result) {
        // Any result but 1 leaves the loaded map as it is.
        if (result == 1) ThreadComm::post_mapping_load_prescription();
      });
}

}  // namespace Gui
