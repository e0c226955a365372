// Window 164: every row's placement errors against the good-spacing limit,
// in two charts above the live-seed lane; no charts while the record has
// no data. GTK thread only.
#pragma once

#include "gui/dashboard_base/level_two/level2_live_seed_base_screen.h"

struct SpacingBlock;

namespace Gui {

class Level2PlacementScreen final : public Level2LiveSeedBaseScreen {
 public:
  // Installs the gauge of the dashboard's tile.
  explicit Level2PlacementScreen(int32_t window_id);

  // Titled "Good Spacing Details".
  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw_gauges(cairo_t* cr) override;

 private:
  const SpacingBlock* record_ = nullptr;
};

}  // namespace Gui
