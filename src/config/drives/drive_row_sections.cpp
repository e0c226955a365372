// The forms of the drive-row rules (change/drive_row_rules.h).
#include "config/drives/drive_row_sections.h"

#include "config/change/drive_row_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// The form is a temporary that wraps the configuration and lasts until the end of this statement,
// so the shared rule can write through it but must not keep a reference to it.
bool mark_row_owner_custom(PlanterConfig& config, int row, int holder) {
  return change::mark_row_owner_custom(PlainConfigForm(config), row, holder);
}
bool mark_row_owner_custom(CTPlanterConfig& config, int row, int holder) {
  return change::mark_row_owner_custom(TreeConfigForm(config), row, holder);
}

// The unused parameters are needed to match the conflict handler types, which let this function
// and mark_row_owner_custom be swapped for each other.
bool keep_row_holder(PlanterConfig&, int, int) { return false; }
bool keep_row_holder(CTPlanterConfig&, int, int) { return false; }

void pad_drive_lists(PlanterConfig& config) { change::pad_active_drive_lists(config); }
void pad_drive_lists(CTPlanterConfig& config) { change::pad_active_drive_lists(config); }
// Padding goes straight to the handle's tree, through the same call as the tree overload above.
void pad_drive_lists(ChangeSet<CTPlanterConfig> handle) { change::pad_active_drive_lists(handle.tree()); }

void assign_owner_rows(PlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern, int owner,
                       RowConflictHandler on_conflict) {
  // The shared rule reports a conflict with only the row and its holder, while the handler also
  // expects the configuration; the lambda supplies it, so the handler edits the same object whose
  // rows are being assigned.
  change::assign_owner_rows(PlainConfigForm(config), row_count, pattern, owner,
                            [&](int row, int holder) { return on_conflict(config, row, holder); });
}
void assign_owner_rows(CTPlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern, int owner,
                       TreeRowConflictHandler on_conflict) {
  // The handler gets the tree itself, so a pattern it marks custom is recorded in the same tree as
  // the row claims.
  change::assign_owner_rows(TreeConfigForm(config), row_count, pattern, owner,
                            [&](int row, int holder) { return on_conflict(config, row, holder); });
}

void apply_drive_rows(PlanterConfig& config, int32_t drive_section, int32_t serial_drive, bool steal) {
  change::apply_drive_rows(PlainConfigForm(config), drive_section, serial_drive, steal);
}
void apply_drive_rows(CTPlanterConfig& config, int32_t drive_section, int32_t serial_drive, bool steal) {
  change::apply_drive_rows(TreeConfigForm(config), drive_section, serial_drive, steal);
}
void apply_drive_rows(ChangeSet<CTPlanterConfig> handle, int32_t drive_section, int32_t serial_drive, bool steal) {
  // The handle is wrapped in its own form here and not reduced to its tree as in pad_drive_lists,
  // so the rule works on the change set.
  change::apply_drive_rows(ChangeSetConfigForm(handle), drive_section, serial_drive, steal);
}

// The three overloads differ only in the form they wrap; a change to the rule belongs in the
// shared template, or the forms would stop agreeing.
void refresh_drive_row_sections(PlanterConfig& config) { change::refresh_drive_row_sections(PlainConfigForm(config)); }
void refresh_drive_row_sections(CTPlanterConfig& config) { change::refresh_drive_row_sections(TreeConfigForm(config)); }
void refresh_drive_row_sections(ChangeSet<CTPlanterConfig> handle) {
  change::refresh_drive_row_sections(ChangeSetConfigForm(handle));
}

}  // namespace veltrin::config
