// Where a tap on a level-two value leads in the system event log: one
// active event of a module slot (system "show single event", the code and
// the module's log component), or the module's own trouble first (the cab
// controller missing, then the module lost). GTK thread; no GTK.
#pragma once

#include <cstdint>

#include "gui/gui_data/gui_data.h"

namespace Gui {

struct LevelTwoEventTarget {
  int system_id = -1;
  int event = -1;
  int component_index = -1;
};

// The system event log component of a module slot.
int32_t level_two_module_component(GuiData data, int module);
// True while code is active for module (instance -1: any); target is then
// the log filter of that event.
bool level_two_event_target(GuiData data, int32_t code, int module, int instance, LevelTwoEventTarget& target);
// The cab controller missing (801, 112 with omap; component 0), else the
// module lost (901) while active.
bool level_two_module_target(GuiData data, int module, LevelTwoEventTarget& target);
// The first of codes (0 ends) active for module.
bool level_two_first_event_target(GuiData data, const int32_t* codes, int count, int module, int instance,
                                  LevelTwoEventTarget& target);

}  // namespace Gui
