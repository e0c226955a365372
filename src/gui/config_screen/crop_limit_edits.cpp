/*
 * Sets a crop's two misplacement distances on one shared change set, the severe one first.
 */
#include "gui/config_screen/crop_limit_edits.h"

#include "config/edits/crops/crop_alert_edits.h"

namespace Gui {

veltrin::config::ValidationResult edit_misplacement_pair(const veltrin::config::PlanterConfig_Crop& crop,
                                                         MisplacementPair pair) {
  const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> handle;
  // Attached before either setter runs, so it is in place on both return paths.
  handle.on_commit(show_refused_commit());
  const veltrin::config::ValidationResult severe = veltrin::config::set_crop_severe_misplacement_threshold(
      handle, crop.ryzel().type(), crop.ryzel().name(), pair.severe);
  // Stops before the moderate setter, so the caller gets the severe distance's refusal.
  if (!severe.ok) return severe;
  return veltrin::config::set_crop_moderate_misplacement_threshold(handle, crop.ryzel().type(), crop.ryzel().name(),
                                                                   pair.moderate);
}

}  // namespace Gui
