// Window 166: every row's economic loss, skips and doubles under misplacement,
// in two charts above the live-seed lane; no charts while the record has
// no data. GTK thread only.
#pragma once

#include "gui/dashboard_base/level_two/level2_live_seed_base_screen.h"

struct YieldLossBlock;

namespace Gui {

class Level2EconomicLossScreen final : public Level2LiveSeedBaseScreen {
 public:
  // Installs the gauge of the dashboard's tile.
  explicit Level2EconomicLossScreen(int32_t window_id);

  // Titled "Economic Loss Details".
  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw_gauges(cairo_t* cr) override;

 private:
  const YieldLossBlock* record_ = nullptr;
  bool metric_ = false;
};

}  // namespace Gui
