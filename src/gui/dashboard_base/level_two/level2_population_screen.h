// Window 160: every row's population against its target, split over the
// two panels. Enter changes the chart zoom (1, 2, 4, 8) that widens the
// scale around its centre. GTK thread only.
#pragma once

#include "gui/dashboard_base/level_two/level2_base_screen.h"

namespace Gui {

class Level2PopulationScreen final : public Level2BaseScreen {
 public:
  explicit Level2PopulationScreen(int32_t window_id);

  // Titled "Population Details".
  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  // "Change\nZoom\nLevel" in white.
  void update_enter_label() override;
  // The next zoom setting, saved; then the screen is refreshed.
  void leave() override;
  void draw_gauges(cairo_t* cr) override;

 private:
  GuiData shown_;
};

}  // namespace Gui
