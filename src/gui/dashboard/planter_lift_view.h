// The planter's lift state as the GUI data model holds it (the first bytes
// of the planter lift state, GUI data packet 62).
#pragma once

#include "dataproc/lift/planter_lift_state.h"

struct LiftStateGuiBlock;

namespace Gui {

// The planter lift state record as the GUI data carries it.
PlanterLiftState planter_lift_state_of(const LiftStateGuiBlock& block);

// Lifted by the first input present: the CPM, the calibrated lift sensor,
// the SRM (lifted or transport), else the row-unit lift inputs.
bool planter_is_lifted(const LiftStateGuiBlock& block);

}  // namespace Gui
