// The chart summary screen (window 87): the dashboard's singulation,
// population, placement and down-force strip charts stacked on one dark
// page under the title "DUV Summary", without the standard frame. The tiles
// are the dashboard's own, placed here while the screen shows. GTK thread
// only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/screen_base/base_screen.h"

namespace Gui {

class DashboardButton;

class DashboardDUVSummary final : public BaseScreen {
 public:
  static constexpr int kTileCount = 4;
  // Top to bottom: DUVSingulation, DUVPopulation, DUVPlacement, DUVDownForce.
  static constexpr std::array<int32_t, kTileCount> kTiles = {64, 63, 67, 68};

  explicit DashboardDUVSummary(int32_t window_id);

  // Title, then each tile placed in its rectangle.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // Every tile's own update.
  void update(GuiData data, int first) override;
  // The dark page, the white line under the title, the title and the tiles.
  void draw(cairo_t* cr) override;
  void press(GtkWidget* widget, GdkEventButton* event) override;
  void release(GtkWidget* widget, GdkEventButton* event) override;

  // Where tile i (0..3) stands, in window coordinates.
  static Rect tile_rect(int i);

 private:
  // The tile of place i, or null before the tiles are built.
  static DashboardButton* tile(int i);
};

}  // namespace Gui
