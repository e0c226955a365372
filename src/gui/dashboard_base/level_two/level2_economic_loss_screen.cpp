/*
 * Splits the rows over two charts, one in each half of the live-seed chart area, with the
 * live-seed lane drawn after them. update takes the record and the units from the GUI data before
 * handing on to the base class, and draw_gauges works from these two alone.
 */
#include "gui/dashboard_base/level_two/level2_economic_loss_screen.h"

#include "gui/dashboard_base/level_two/level2_row_painters.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

Level2EconomicLossScreen::Level2EconomicLossScreen(int32_t window_id) : Level2LiveSeedBaseScreen(window_id) {
  live_seed_gauge_painters().economic_loss = &paint_economic_loss_gauge;
}

void Level2EconomicLossScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2LiveSeedBaseScreen::show_screen(data, widget);
  set_title(TextSpec{0, "Economic Loss Details", nullptr});
}

void Level2EconomicLossScreen::update(GuiData data, int first) {
  if (data) {
    // Points into the live data instead of copying it; an update without data keeps the earlier
    // record and units.
    record_ = &data->live().economic_loss;
    metric_ = data->display_config().display_units == 1;
  }
  Level2LiveSeedBaseScreen::update(data, first);
}

void Level2EconomicLossScreen::draw_gauges(cairo_t* cr) {
  if (record_ != nullptr && record_->status != kQualityNoData) {
    const auto panels = level2_panel_rows(record_->row_count);
    draw_economic_loss_rows(cr, level2_half_chart(kLiveSeedChartArea, panels[0], false), *record_, metric_,
                            &mutable_row_rects());
    draw_economic_loss_rows(cr, level2_half_chart(kLiveSeedChartArea, panels[1], true), *record_, metric_,
                            &mutable_row_rects());
  }
  draw_live_seed_lane(cr);
}

}  // namespace Gui
