// The crop-switch test of a commit.
#include "config/crops/crop_switch.h"

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

bool active_crop_switched(const CTPlanterConfig& tree) {
  const PlanterConfig& base = tree.base();
  if (static_cast<int64_t>(base.crop_active_index()) >= base.crop_size()) return false;
  const PlanterConfig_Crop& base_crop = active_crop(base);
  if (!base_crop.has_planter_config() || !base_crop.planter_config().planter().has_active_rows()) return false;
  const uint32_t next_index = tree.crop_active_index();
  if (static_cast<int64_t>(next_index) >= tree.crop_size()) return false;
  return base.crop_size() != tree.crop_size() || base.crop_active_index() != next_index ||
         base_crop.ryzel().name() != tree.crop(static_cast<int>(next_index)).ryzel().name();
}

void crop_switch_rule(uint32_t old_seeds_per_revolution, uint32_t new_seeds_per_revolution, CTPlanterConfig& tree) {
  static_cast<void>(old_seeds_per_revolution);
  static_cast<void>(new_seeds_per_revolution);
  static_cast<void>(tree);
}

}  // namespace veltrin::config
