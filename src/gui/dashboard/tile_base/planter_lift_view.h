// The planter's lift state as the GUI data model holds it (the first bytes
// of the planter lift state, GUI data packet 62).
#pragma once

struct LiftStateGuiBlock;

namespace Gui {

// Lifted by the first input present: the CPM, the calibrated lift sensor,
// the SRM (lifted or transport), else the row-unit lift inputs.
bool planter_is_lifted(const LiftStateGuiBlock& block);

}  // namespace Gui
