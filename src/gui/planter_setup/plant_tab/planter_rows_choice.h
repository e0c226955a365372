// The planter models the row list of the planter configuration screen
// offers for a make, their list labels, and the edit a chosen model makes:
// the planter's type, row count and model code together with the same type
// and row count in the active crop's own planter settings, in one change
// set, so that a refusal of either leaves both as they were.
#pragma once

#include <string>
#include <vector>

#include "config/planter/planter_model_table.h"
#include "config/change_set/validation_result.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// The table's models offered for the make, in table order, without those of
// two rows.
std::vector<const veltrin::config::PlanterModel*> offered_planter_models(int make);

// A name of 8 characters or more split in two lines at the blank nearest
// its middle; shorter names and names without a blank as they are.
std::string two_line_model_label(const std::string& name);

// Commits the model's type, rows and code for the planter of `current` and,
// when `current` has an active crop, for that crop's planter. The failure
// that refused the change, which then commits nothing.
veltrin::config::ValidationResult choose_planter_model(const veltrin::config::PlanterConfig& current,
                                                       const veltrin::config::PlanterModel& model);

}  // namespace Gui
