// The forms of the effective spacing and width rules
// (change/row_spacing_rules.h).
#include "config/planter/effective_row_spacing.h"

#include "config/change/row_spacing_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

void update_effective_row_spacing(PlanterConfig& config) {
  change::update_effective_row_spacing(PlainConfigForm(config));
}
void update_effective_row_spacing(CTPlanterConfig& config) {
  change::update_effective_row_spacing(TreeConfigForm(config));
}

void update_effective_planter_width(PlanterConfig& config) {
  change::update_effective_planter_width(PlainConfigForm(config));
}
void update_effective_planter_width(CTPlanterConfig& config) {
  change::update_effective_planter_width(TreeConfigForm(config));
}

}  // namespace veltrin::config
