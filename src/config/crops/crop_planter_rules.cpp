// Per-crop planter row lists and the mirrored custom row-offset flag.
#include "config/crops/crop_planter_rules.h"

#include "PlanterConfig.pb.h"
#include "config/change/crop_rules.h"
#include "config/change/exit_row_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

void refresh_crop_planter_rows(PlanterConfig& config) { change::refresh_crop_planter_rows(PlainConfigForm(config)); }
void refresh_crop_planter_rows(CTPlanterConfig& config) { change::refresh_crop_planter_rows(TreeConfigForm(config)); }
void refresh_crop_planter_rows(ChangeSet<CTPlanterConfig> handle) {
  change::refresh_crop_planter_rows(ChangeSetConfigForm(handle));
}

void set_row_offsets_custom(PlanterConfig& config, bool custom_table) {
  change::set_row_offsets_custom(PlainConfigForm(config), custom_table);
}
void set_row_offsets_custom(CTPlanterConfig& config, bool custom_table) {
  change::set_row_offsets_custom(TreeConfigForm(config), custom_table);
}

}  // namespace veltrin::config
