/*
 * Ties the planter state values 0 to 4 to the names shown for them.
 */
#include "gui/health_checks/planter_control/planter_state_names.h"

namespace Gui {

namespace {

constexpr veltrin::config::EnumName kPlanterState[] = {
    {0, "Planting"}, {1, "Lifted"}, {2, "Latch"}, {3, "Fold"}, {4, "Wheel"}};

}  // namespace

const veltrin::config::EnumNameMap kPlanterStateNames{kPlanterState};

}  // namespace Gui
