// The crop limit edits of the setup screens: each is one new change set
// naming the crop by its catalogue type and name, committed when its last
// handle goes at the end of the call unless an operation refused it; a
// commit refused later shows its sentence in a popup.
#pragma once

#include <string>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/change_set/validation_result.h"
#include "gui/config_screen/crop_limit_choices.h"
#include "gui/gui_data/commit_verdicts.h"

namespace Gui {

template <class T>
using CropSetter = veltrin::config::ValidationResult (*)(veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>,
                                                         veltrin::config::RyzelCrop_Type, const std::string&, T);

template <class T>
veltrin::config::ValidationResult edit_crop(const veltrin::config::PlanterConfig_Crop& crop, CropSetter<T> setter,
                                            T value) {
  const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> handle;
  handle.on_commit(show_refused_commit());
  return setter(handle, crop.ryzel().type(), crop.ryzel().name(), value);
}

// Both distances on one change set: a refusal of either keeps neither.
veltrin::config::ValidationResult edit_misplacement_pair(const veltrin::config::PlanterConfig_Crop& crop,
                                                         MisplacementPair pair);

}  // namespace Gui
