// The change tree of one commit: the configuration in force as its base,
// the change set's overlay of changed fields and its white-outs. Validation
// and the manager's hooks read the configuration the change would make
// through it.
#pragma once

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "WhiteOuts.pb.h"
#include "config/config_ref.h"
#include "config/ct/ct_message.h"

namespace veltrin::config {

class ChangeTree : public CTMessage {
 public:
  // white_outs may be null.
  ChangeTree(ConfigRef base, PlanterConfig overlay, const WhiteOutList* white_outs);

  // The root holds its overlay from the start.
  OverlayFunction overlay_function() const override { return {}; }

  const PlanterConfig& base() const { return base_.config(); }
  const PlanterConfig& overlay() const { return overlay_; }
  PlanterConfig& mutable_overlay() { return overlay_; }
  const WhiteOutList& white_outs() const { return white_outs_; }

  // The configuration after the change: the base with the white-outs
  // applied, then the overlay laid over it (apply_config_change).
  PlanterConfig result() const;

 private:
  ConfigRef base_;
  PlanterConfig overlay_;
  WhiteOutList white_outs_;
};

// Whether the change switches the active crop: only when the base's active
// crop carries its own planter rows (planter_config.planter.active_rows) and
// the result still has an active crop; then a different crop count, active
// index or Ryzel crop name counts as a switch.
bool active_crop_switched(const ChangeTree& tree);

// The rule a crop switch applies to the change tree, given the seeds per
// revolution of the old and the new active crop's drive. A switch needs no
// adjustment of the tree so far.
void crop_switch_rule(uint32_t old_seeds_per_revolution, uint32_t new_seeds_per_revolution, ChangeTree& tree);

}  // namespace veltrin::config
