// Window 161: every row's multiples and skips, split over the two panels;
// nothing while the singulation record has no data. GTK thread only.
#pragma once

#include "gui/dashboard_base/level_two/level2_base_screen.h"

struct SingulationBlock;

namespace Gui {

class Level2SingulationScreen final : public Level2BaseScreen {
 public:
  // Installs the singulation gauge of the dashboard's tile.
  explicit Level2SingulationScreen(int32_t window_id);

  // Titled "Singulation Details".
  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw_gauges(cairo_t* cr) override;

 private:
  const SingulationBlock* record_ = nullptr;
};

}  // namespace Gui
