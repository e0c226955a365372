// Change sets whose applied commit is followed by a change of the current
// field's prescription on the manager's thread; a refused commit pops up.
#pragma once

#include <memory>

#include "config/change_set/change_set.h"

namespace Gui {

using PlanterChangeSet = veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>;

// Applied with *hybrids_changed set: the current field's companion "S/"
// prescription is cleared.
PlanterChangeSet hybrid_change_set(std::shared_ptr<const bool> hybrids_changed);

// Applied with *assignments_changed set: the current field's prescription
// is put on again and its map reloaded.
PlanterChangeSet drive_change_set(std::shared_ptr<const bool> assignments_changed);

}  // namespace Gui
