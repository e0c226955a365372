// The forms of the set-point row rules (change/set_point_rules.h).
#include "config/rates/set_point_rows.h"

#include "config/change/set_point_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// Both overloads hand the same rule a form wrapped around the configuration, made for this one
// call. A change to the rule therefore belongs in change::, where it reaches plain and
// change-tracking configurations alike.
void reconcile_set_point_rows(PlanterConfig& config, int32_t lead_index) {
  change::reconcile_set_point_rows(PlainConfigForm(config), lead_index);
}
void reconcile_set_point_rows(CTPlanterConfig& config, int32_t lead_index) {
  change::reconcile_set_point_rows(TreeConfigForm(config), lead_index);
}

// The span's fixed extent makes callers supply exactly 54 flags; index is passed on unchecked,
// leaving its range to the rule.
void set_set_point_row_flags(PlanterConfig& config, int index, std::span<const uint8_t, kRowListSize> rows) {
  change::set_set_point_row_flags(PlainConfigForm(config), index, rows);
}
void set_set_point_row_flags(CTPlanterConfig& config, int index, std::span<const uint8_t, kRowListSize> rows) {
  change::set_set_point_row_flags(TreeConfigForm(config), index, rows);
}

// The table is passed by reference and only read.
void apply_hybrid_set_point_rows(PlanterConfig& config, const HybridRowTable& hybrid_rows) {
  change::apply_hybrid_set_point_rows(PlainConfigForm(config), hybrid_rows);
}
void apply_hybrid_set_point_rows(CTPlanterConfig& config, const HybridRowTable& hybrid_rows) {
  change::apply_hybrid_set_point_rows(TreeConfigForm(config), hybrid_rows);
}

}  // namespace veltrin::config
