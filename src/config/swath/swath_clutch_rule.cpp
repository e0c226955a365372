// The forms of the swath style and clutch rule (change/swath_style_rules.h).
#include "config/swath/swath_clutch_rule.h"

#include "config/change/swath_style_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

void reconcile_swath_style_and_clutch(PlanterConfig& config) {
  change::reconcile_swath_style_and_clutch(PlainConfigForm(config));
}
void reconcile_swath_style_and_clutch(CTPlanterConfig& config) {
  change::reconcile_swath_style_and_clutch(TreeConfigForm(config));
}

}  // namespace veltrin::config
