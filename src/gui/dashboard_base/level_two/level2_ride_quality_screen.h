// Window 162: every row's rough ride against the good-ride limit,
// in two charts above the live-seed lane; no charts while the record has
// no data. GTK thread only.
#pragma once

#include "gui/dashboard_base/level_two/level2_live_seed_base_screen.h"

struct RideQualityBlock;

namespace Gui {

class Level2RideQualityScreen final : public Level2LiveSeedBaseScreen {
 public:
  // Installs the gauge of the dashboard's tile.
  explicit Level2RideQualityScreen(int32_t window_id);

  // Titled "Ride Quality Details".
  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw_gauges(cairo_t* cr) override;

 private:
  const RideQualityBlock* record_ = nullptr;
};

}  // namespace Gui
