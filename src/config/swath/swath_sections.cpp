// The forms of the hydraulic-drive swath sections rule.
#include "config/swath/swath_sections.h"

#include "config/change/hydraulic_swath_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

void refresh_hydraulic_swath_sections(PlanterConfig& config) {
  change::refresh_hydraulic_swath_sections(PlainConfigForm(config));
}
void refresh_hydraulic_swath_sections(CTPlanterConfig& config) {
  change::refresh_hydraulic_swath_sections(TreeConfigForm(config));
}
void refresh_hydraulic_swath_sections(ChangeSet<CTPlanterConfig> handle) {
  change::refresh_hydraulic_swath_sections(ChangeSetConfigForm(handle));
}

}  // namespace veltrin::config
