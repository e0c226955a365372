// The economic loss tile (id 11): the loss in dollars per acre (per
// hectare in metric units), "Good" below its good threshold; on the test
// stand the figures of the test run. GTK thread only.
#pragma once

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

class DashboardEconomicLoss : public BoxedTile<2> {
 public:
  DashboardEconomicLoss();

  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  // The loss detail screen; on the test stand the crop economics settings,
  // refused with a popup while a previous test run is selected.
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;
};

}  // namespace Gui
