/*
 * Edits the planter's per-row lists: Tessik outputs, planted rows, the exit serving each row, and
 * fore-aft offsets. Indexes are checked before anything is written, and row writes pass a filler
 * value for positions a short list lacks. Planted-row edits go to the main planter and, when there
 * is one, the active crop's copy, then update the load sensors before validating. Exit edits share
 * two helpers that take the exit number, and they finish by computing row offsets. The custom flag
 * decides whether offsets belong to the operator, so it is set or cleared before offsets are
 * written or computed.
 */
#include "config/edits/planter/planter_row_edits.h"

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/exit_row_rules.h"
#include "config/change/row_spacing_rules.h"
#include "config/change/seed_hybrid_rules.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/limits/dependent/planter_limits.h"
#include "config/planter/row_flags.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

constexpr unsigned kPlanterRowPositions = kRowListSize;
constexpr unsigned kTessikConnectors = 4;
constexpr unsigned kTessikConnectorPins = 16;
// Zero cannot mean unassigned, because connector 0 pin 0 is output 0.
constexpr int32_t kUnassignedTessikOutput = -1;
constexpr uint32_t kNoExit = 0;
const char kInvalidPlanterRowText[] = "Invalid row";

// The active crop's planter section; null when crop_active_index names no
// crop.
PlanterConfig_CTPlanter* active_crop_planter(CTPlanterConfig& root) {
  const uint32_t active = root.crop_active_index();
  if (active >= static_cast<uint32_t>(root.crop_size())) return nullptr;
  return root.mutable_crop(static_cast<int>(active))->mutable_planter_config()->mutable_planter();
}

// Entry `row` of row_exit_location; a row the list lacks serves no exit.
uint32_t row_exit(const CTPlanterConfig& root, unsigned row) {
  const auto& planter = root.planter();
  return row < static_cast<unsigned>(planter.row_exit_location_size())
             ? planter.row_exit_location(static_cast<int>(row))
             : kNoExit;
}

// Load sensors follow the planted rows switched against the stored ones.
ValidationResult validate_with_load_rows(const ChangeSet<CTPlanterConfig>& handle) {
  // Runs after the row flags are written, since it works from them, and before validation, so the
  // verdict also covers the sensor changes. A failure here skips validation and returns its own
  // message.
  if (!apply_row_active_to_load_rows(*handle)) {
    return handle.fail(translate("Error updating the load sensor state to reflect the active row changes."));
  }
  return handle.validate();
}

// Any exit number other than 1 is treated as exit 2; the two public setters pass only 1 and 2.
ValidationResult set_exit_rows(const ChangeSet<CTPlanterConfig>& handle, uint32_t exit,
                               PlanterConfig_ActiveRows pattern) {
  if (!is_declared_option(pattern)) {
    return handle.fail(undeclared_option_text(exit == 1 ? PlanterConfig_CTPlanter_exit1_rows_limits(*handle)
                                                        : PlanterConfig_CTPlanter_exit2_rows_limits(*handle)));
  }
  PlanterConfig_CTPlanter& planter = *handle->mutable_planter();
  if (exit == 1) {
    planter.set_exit1_rows(pattern);
  } else {
    planter.set_exit2_rows(pattern);
  }
  const ChangeSetConfigForm form(handle);
  // A custom pattern leaves the row assignments alone, because deriving them from a pattern would
  // overwrite rows picked one by one.
  if (pattern != PlanterConfig::ACTIVE_ROWS_CUSTOM) change::assign_exit_rows(form);
  change::compute_row_offsets(form);
  return handle.validate();
}

// Rebuilds one exit's rows from the flags. For exit 1, a flagged row 3 served by exit 2 moves to
// exit 1 and exit 2 becomes custom; an unflagged row served by exit 1 becomes 0; an unflagged row
// served by exit 2 stays. A flag of 2 counts as unflagged here.
ValidationResult set_exit_custom_rows(const ChangeSet<CTPlanterConfig>& handle, uint32_t exit,
                                      const PlanterRowFlags* rows) {
  if (rows == nullptr) return handle.fail(translate("A list of values must be specified."));
  const uint32_t other = exit == 1 ? 2 : 1;
  const ChangeSetConfigForm form(handle);
  change::mark_exit_rows_custom(form, 0, exit);
  bool changed = false;
  for (unsigned row = 0; row < kPlanterRowPositions; ++row) {
    // Read before the write below, which would hide that the row came from the other exit.
    const uint32_t served = row_exit(*handle, row);
    auto* exits = handle->mutable_planter()->mutable_row_exit_location();
    if ((*rows)[row] == 1) {
      if (served == other) change::mark_exit_rows_custom(form, 0, other);
      set_row_value(exits, static_cast<int>(row), exit, kNoExit);
      // Set for every flagged row, even one the exit already serves, so a single flag of 1 is
      // enough to end custom row offsets. They survive only when nothing is flagged and the exit
      // had no rows to release.
      changed = true;
    } else if (served == exit) {
      set_row_value(exits, static_cast<int>(row), kNoExit, kNoExit);
      changed = true;
    }
  }
  if (changed) change::set_row_offsets_custom(form, false);
  change::compute_row_offsets(form);
  return handle.validate();
}

}  // namespace

ValidationResult set_planter_row_tessik_connector(ChangeSet<CTPlanterConfig> handle, unsigned row, unsigned connector,
                                                  unsigned pin) {
  if (row >= kPlanterRowPositions) return handle.fail(translate(kInvalidPlanterRowText));
  if (connector >= kTessikConnectors) return handle.fail(translate("Invalid Tessik Connector"));
  if (pin >= kTessikConnectorPins) return handle.fail(translate("Invalid Tessik Connector pin"));
  // Connector 2 pin 5 gives 2 x 16 + 5 = 37; the highest output is 3 x 16 + 15 = 63. The range
  // checks above keep two different connector and pin pairs from sharing a number.
  set_row_value(handle->mutable_planter()->mutable_row_tk_output(), static_cast<int>(row),
                static_cast<int32_t>(connector * kTessikConnectorPins + pin), kUnassignedTessikOutput);
  return handle.validate();
}

ValidationResult set_planter_active_rows_option(ChangeSet<CTPlanterConfig> handle, PlanterConfig_ActiveRows pattern) {
  if (!is_declared_option(pattern))
    return handle.fail(undeclared_option_text(PlanterConfig_CTPlanter_active_rows_limits(*handle)));
  handle->mutable_planter()->set_active_rows(pattern);
  PlanterConfig_CTPlanter* crop_planter = active_crop_planter(*handle);
  if (crop_planter != nullptr) crop_planter->set_active_rows(pattern);
  // The main planter's row count is used for both lists, so the crop's copy gets the same flags
  // even if its own count differs.
  const uint32_t row_count = handle->planter().num_rows();
  fill_row_flags(pattern, row_count, handle->mutable_planter()->mutable_row_active());
  if (crop_planter != nullptr) fill_row_flags(pattern, row_count, crop_planter->mutable_row_active());
  // Compared with the stored configuration because the working pattern was overwritten above and
  // would always match.
  if (pattern != handle->base().planter().active_rows()) {
    const ChangeSetConfigForm form(handle);
    change::update_effective_row_spacing(form);
    change::update_effective_planter_width(form);
    change::normalise_seed_hybrids(form, 0);
  }
  return validate_with_load_rows(handle);
}

ValidationResult set_planter_custom_rows(ChangeSet<CTPlanterConfig> handle, const PlanterRowFlags& rows) {
  handle->mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  PlanterConfig_CTPlanter* crop_planter = active_crop_planter(*handle);
  if (crop_planter != nullptr) crop_planter->set_active_rows(PlanterConfig::ACTIVE_ROWS_CUSTOM);
  for (unsigned row = 0; row < kPlanterRowPositions; ++row) {
    // Any nonzero flag plants the row, unlike the exit lists, where only 1 counts. All positions
    // are written, including those past the planter's row count.
    const bool planted = rows[row] != 0;
    set_row_flag(handle->mutable_planter()->mutable_row_active(), static_cast<int>(row), planted);
    if (crop_planter != nullptr) set_row_flag(crop_planter->mutable_row_active(), static_cast<int>(row), planted);
  }
  return validate_with_load_rows(handle);
}

ValidationResult set_planter_exit1_rows(ChangeSet<CTPlanterConfig> handle, PlanterConfig_ActiveRows pattern) {
  return set_exit_rows(handle, 1, pattern);
}

ValidationResult set_planter_exit2_rows(ChangeSet<CTPlanterConfig> handle, PlanterConfig_ActiveRows pattern) {
  return set_exit_rows(handle, 2, pattern);
}

ValidationResult set_planter_exit1_custom_rows(ChangeSet<CTPlanterConfig> handle, const PlanterRowFlags* rows) {
  return set_exit_custom_rows(handle, 1, rows);
}

ValidationResult set_planter_exit2_custom_rows(ChangeSet<CTPlanterConfig> handle, const PlanterRowFlags* rows) {
  return set_exit_custom_rows(handle, 2, rows);
}

ValidationResult set_planter_row_exit_location(ChangeSet<CTPlanterConfig> handle, unsigned row, uint32_t location) {
  if (row >= kPlanterRowPositions) return handle.fail(translate(kInvalidPlanterRowText));
  const ChangeSetConfigForm form(handle);
  // The old exit has to be read before the row is reassigned, or the new exit would be marked
  // custom instead. A row with no exit passes 0.
  change::mark_exit_rows_custom(form, 0, row_exit(*handle, row));
  set_row_value(handle->mutable_planter()->mutable_row_exit_location(), static_cast<int>(row), location, kNoExit);
  change::compute_row_offsets(form);
  return handle.validate();
}

ValidationResult set_planter_row_y_offset(ChangeSet<CTPlanterConfig> handle, unsigned row, float offset) {
  if (row >= kPlanterRowPositions) return handle.fail(translate(kInvalidPlanterRowText));
  // Marks the table as the operator's before writing into it. No offsets are computed here, so the
  // other rows keep their present values.
  change::set_row_offsets_custom(ChangeSetConfigForm(handle), true);
  set_row_value(handle->mutable_planter()->mutable_row_y_offset(), static_cast<int>(row), offset, 0.0f);
  PlanterConfig_CTPlanter* crop_planter = active_crop_planter(*handle);
  if (crop_planter != nullptr) set_row_value(crop_planter->mutable_row_y_offset(), static_cast<int>(row), offset, 0.0f);
  return handle.validate();
}

ValidationResult set_planter_row_y_offset_custom_table(ChangeSet<CTPlanterConfig> handle, bool custom) {
  const ChangeSetConfigForm form(handle);
  change::set_row_offsets_custom(form, custom);
  // Turning custom on skips the computation, so the current numbers stay as the operator's
  // starting point. Turning it off replaces them, after the flag has been cleared.
  if (!custom) change::compute_row_offsets(form);
  return handle.validate();
}

}  // namespace veltrin::config
