// The forms of the exit-row and row-offset rules (change/exit_row_rules.h).
#include "config/planter/planter_exit_rows.h"

#include "config/change/exit_row_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

bool mark_exit_rows_custom(PlanterConfig& config, int row, uint32_t holder) {
  return change::mark_exit_rows_custom(PlainConfigForm(config), row, holder);
}
bool mark_exit_rows_custom(CTPlanterConfig& config, int row, uint32_t holder) {
  return change::mark_exit_rows_custom(TreeConfigForm(config), row, holder);
}

bool keep_exit_holder(PlanterConfig&, int, uint32_t) { return false; }
bool keep_exit_holder(CTPlanterConfig&, int, uint32_t) { return false; }

void assign_exit_pattern_rows(PlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern,
                              uint32_t exit, ExitRowConflict conflict) {
  change::assign_exit_pattern_rows(PlainConfigForm(config), row_count, pattern, exit,
                                   [&](int row, uint32_t holder) { return conflict(config, row, holder); });
}
void assign_exit_pattern_rows(CTPlanterConfig& config, uint32_t row_count, PlanterConfig_ActiveRows pattern,
                              uint32_t exit, TreeExitRowConflict conflict) {
  change::assign_exit_pattern_rows(TreeConfigForm(config), row_count, pattern, exit,
                                   [&](int row, uint32_t holder) { return conflict(config, row, holder); });
}

void assign_exit_rows(PlanterConfig& config) { change::assign_exit_rows(PlainConfigForm(config)); }
void assign_exit_rows(CTPlanterConfig& config) { change::assign_exit_rows(TreeConfigForm(config)); }

void apply_frame_type_exits(PlanterConfig& config) { change::apply_frame_type_exits(PlainConfigForm(config)); }
void apply_frame_type_exits(CTPlanterConfig& config) { change::apply_frame_type_exits(TreeConfigForm(config)); }

void compute_row_offsets(PlanterConfig& config) { change::compute_row_offsets(PlainConfigForm(config)); }
void compute_row_offsets(CTPlanterConfig& config) { change::compute_row_offsets(TreeConfigForm(config)); }

}  // namespace veltrin::config
