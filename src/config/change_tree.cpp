// The change tree's result and the crop-switch test of a commit.
#include "config/change_tree.h"

#include <utility>

#include "PlanterConfigMsg.pb.h"
#include "config/active_crop.h"
#include "config/config_changes.h"

namespace veltrin::config {

ChangeTree::ChangeTree(ConfigRef base, PlanterConfig overlay, const WhiteOutList* white_outs)
    : CTMessage(&base.config(), &overlay_, nullptr), base_(std::move(base)), overlay_(std::move(overlay)) {
  if (white_outs != nullptr) white_outs_ = *white_outs;
}

PlanterConfig ChangeTree::result() const {
  return apply_config_change(base(), make_config_changes(overlay_, &white_outs_));
}

bool active_crop_switched(const ChangeTree& tree) {
  const PlanterConfig& base = tree.base();
  if (static_cast<int64_t>(base.crop_active_index()) >= base.crop_size()) return false;
  const PlanterConfig_Crop& base_crop = active_crop(base);
  if (!base_crop.has_planter_config() || !base_crop.planter_config().planter().has_active_rows()) return false;
  const PlanterConfig next = tree.result();
  if (static_cast<int64_t>(next.crop_active_index()) >= next.crop_size()) return false;
  return base.crop_size() != next.crop_size() || base.crop_active_index() != next.crop_active_index() ||
         base_crop.ryzel().name() != active_crop(next).ryzel().name();
}

void crop_switch_rule(uint32_t old_seeds_per_revolution, uint32_t new_seeds_per_revolution, ChangeTree& tree) {
  static_cast<void>(old_seeds_per_revolution);
  static_cast<void>(new_seeds_per_revolution);
  static_cast<void>(tree);
}

}  // namespace veltrin::config
