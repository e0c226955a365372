// Per-crop planter row lists and the mirrored custom row-offset flag.
#include "config/crop_planter_rules.h"

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/row_flags.h"

namespace veltrin::config {

void update_crop_row_lists(PlanterConfig* config) {
  const uint32_t row_count = config->planter().num_rows();
  for (PlanterConfig_Crop& crop : *config->mutable_crop()) {
    PlanterConfig_Planter* planter = crop.mutable_planter_config()->mutable_planter();
    fill_row_flags(planter->active_rows(), row_count, planter->mutable_row_active());
  }
}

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
