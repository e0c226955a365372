// The hex shaft tile (constructed as id 9, in slot 10 of the tile table):
// the hex-shaft error of one, two or three drives in percent, "Good" near
// zero and held at +100 and -100. GTK thread only.
#pragma once

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

class DashboardHexShaft : public BoxedTile<8> {
 public:
  DashboardHexShaft();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
};

}  // namespace Gui
