// The cab's switches as the tiles read them from the GUI data model.
#pragma once

namespace Gui {

struct GuiDisplayData;

// The master plant switch is off: the in-cab module (with option omap the
// in-cab controller behind the display-unit gateway) is active and its
// latest report has the switch off.
bool master_plant_off(const GuiDisplayData& live);

}  // namespace Gui
