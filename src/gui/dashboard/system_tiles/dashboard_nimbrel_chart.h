// The down-force summary tile of the bottom strip (id 62): margin and
// ground contact, the lowest and highest rows (or their average), and the
// Nimbrel air pressures or the Kalvorn applied forces, on a dark-red body.
// A touch left of x 341 opens the down-force detail screen, one further
// right the down-force control screen. GTK thread only.
#pragma once

#include "gui/dashboard/tile_base/boxed_tile.h"

namespace Gui {

class DashboardNimbrelChart : public BoxedTile<21> {
 public:
  // Touches left of this offset in the tile open the detail screen.
  static constexpr int kControlSplitX = 341;

  DashboardNimbrelChart();

  // Registers for the one-second tick and the data it shows beside it, and
  // clears the framed flag: the tile paints no header line.
  void subscribe(GuiData data, int32_t window) override;
  void update(GuiData data, bool force) override;
  void release(int32_t window, GtkWidget* widget, GdkEventButton* event) override;

 private:
  void update_rows(GuiData data);
  void update_margin_and_contact(GuiData data);
  void update_system(GuiData data);
};

}  // namespace Gui
