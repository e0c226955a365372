// The master plant switch test the run screen's tiles share.
#include "gui/dashboard/tile_base/cab_switch_view.h"

#include "gui/gui_data/gui_display_data.h"
#include "options/options.h"

namespace Gui {

bool master_plant_off(const GuiDisplayData& live) {
  const system_info_data& info = live.system_info;
  const uint8_t incab = opt::omap != 0 ? info.ic2.periph_state : info.incab.entry.periph_state;
  return incab == PERIPH_ACTIVE && live.cab_switches.switch_state[kMasterPlantSwitch] == kCabSwitchOff;
}

}  // namespace Gui
