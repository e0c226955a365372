/*
 * Shows population bars in two panels and lets Enter step their zoom. The last update's data
 * serves both drawing and the refresh after a zoom change; when it is null, the base's own data is
 * used.
 */
#include "gui/dashboard_base/level_two/level2_population_screen.h"

#include <algorithm>

#include "config_manager/display_settings.h"
#include "gui/dashboard_base/level_two/level2_row_painters.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

Level2PopulationScreen::Level2PopulationScreen(int32_t window_id) : Level2BaseScreen(window_id) {}

void Level2PopulationScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2BaseScreen::show_screen(data, widget);
  set_title(TextSpec{0, "Population Details", nullptr});
}

void Level2PopulationScreen::update(GuiData data, int first) {
  shown_ = data;
  Level2BaseScreen::update(data, first);
}

void Level2PopulationScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_button(1, 0, TextSpec{0, "Change\nZoom\nLevel", nullptr});
}

void Level2PopulationScreen::leave() {
  // The painter takes the zoom from the display settings, so the step has to come before the
  // refresh.
  ThreadComm::cycle_population_chart_zoom();
  update(shown_ ? shown_ : data(), 0);
}

void Level2PopulationScreen::draw_gauges(cairo_t* cr) {
  // The new local hides data() within its own initialiser, so this-> is required.
  const GuiData data = shown_ ? shown_ : this->data();
  if (!data) return;
  const auto panels = level2_panel_rows(data->live().population.row_count);
  draw_population_rows(cr, level2_tall_chart(kLevel2Panel1, panels[0]), data, &mutable_row_rects());
  draw_population_rows(cr, level2_tall_chart(kLevel2Panel2, panels[1]), data, &mutable_row_rects());
}

}  // namespace Gui
