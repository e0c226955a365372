// Per-crop planter row lists and the mirrored custom row-offset flag.
#include "config/crop_planter_rules.h"

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/crop_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

void refresh_crop_planter_rows(PlanterConfig& config) { change::refresh_crop_planter_rows(PlainConfigForm(config)); }
void refresh_crop_planter_rows(CTPlanterConfig& config) { change::refresh_crop_planter_rows(TreeConfigForm(config)); }

void mirror_row_y_offset_custom_table(PlanterConfig* config, bool custom_table) {
  config->mutable_planter()->set_row_y_offset_custom_table(custom_table);
  const auto index = static_cast<int64_t>(config->crop_active_index());
  if (index >= config->crop_size()) return;
  config->mutable_crop(static_cast<int>(index))
      ->mutable_planter_config()
      ->mutable_planter()
      ->set_row_y_offset_custom_table(custom_table);
}

}  // namespace veltrin::config
