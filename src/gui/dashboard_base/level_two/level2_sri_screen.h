// Window 163: every row's seed release index against the crop's alert
// threshold, split over the two panels. GTK thread only.
#pragma once

#include "gui/dashboard_base/level_two/level2_base_screen.h"

struct SingulationBlock;

namespace Gui {

class Level2SRIScreen final : public Level2BaseScreen {
 public:
  // Installs the SRI gauge of the dashboard's tile.
  explicit Level2SRIScreen(int32_t window_id);

  // Titled "SRI Details".
  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  // Drawn whatever the record's data flag says.
  void draw_gauges(cairo_t* cr) override;

 private:
  const SingulationBlock* record_ = nullptr;
  float alert_threshold_ = 0;
};

}  // namespace Gui
