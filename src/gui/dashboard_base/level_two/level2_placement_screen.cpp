/*
 * Draws spacing bars in two charts above the live-seed lane. An update points record_ into the
 * live data and drawing reads through it, so the charts wait for the first update with data.
 */
#include "gui/dashboard_base/level_two/level2_placement_screen.h"

#include "gui/dashboard_base/level_two/level2_row_painters.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

Level2PlacementScreen::Level2PlacementScreen(int32_t window_id) : Level2LiveSeedBaseScreen(window_id) {
  // Also connects the dashboard tile's painter, so this has an effect beyond the screen.
  live_seed_gauge_painters().placement = &paint_placement_gauge;
}

void Level2PlacementScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2LiveSeedBaseScreen::show_screen(data, widget);
  set_title(TextSpec{0, "Good Spacing Details", nullptr});
}

void Level2PlacementScreen::update(GuiData data, int first) {
  // Null data keeps the previous record, which is not owned here.
  if (data) record_ = &data->live().spacing;
  Level2LiveSeedBaseScreen::update(data, first);
}

void Level2PlacementScreen::draw_gauges(cairo_t* cr) {
  if (record_ != nullptr && record_->status != kQualityNoData) {
    const auto panels = level2_panel_rows(record_->row_count);
    draw_placement_rows(cr, level2_half_chart(kLiveSeedChartArea, panels[0], false), *record_, &mutable_row_rects());
    draw_placement_rows(cr, level2_half_chart(kLiveSeedChartArea, panels[1], true), *record_, &mutable_row_rects());
  }
  // Drawn even without charts.
  draw_live_seed_lane(cr);
}

}  // namespace Gui
