/*
 * Charts the seed release index of the planter's rows over two panels, with the crop's alert
 * threshold passed to both. update stores a pointer into the live singulation record and a copy of
 * the threshold; draw_gauges combines them with the tank strip, if the planter has one.
 */
#include "gui/dashboard_base/level_two/level2_sri_screen.h"

#include <optional>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "gui/dashboard_base/level_two/level2_row_painters.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

Level2SRIScreen::Level2SRIScreen(int32_t window_id) : Level2BaseScreen(window_id) {
  live_seed_gauge_painters().sri = &paint_sri_gauge;
}

void Level2SRIScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2BaseScreen::show_screen(data, widget);
  set_title(TextSpec{0, "SRI Details", nullptr});
}

void Level2SRIScreen::update(GuiData data, int first) {
  if (data) {
    record_ = &data->live().singulation;
    // Read again on each update with data, so a change of crop or threshold reaches the charts at
    // the next update, not before.
    alert_threshold_ = veltrin::config::active_crop(data->config().config.config()).sri_alert_threshold();
  }
  Level2BaseScreen::update(data, first);
}

void Level2SRIScreen::draw_gauges(cairo_t* cr) {
  if (record_ == nullptr) return;
  const auto panels = level2_panel_rows(record_->row_count);
  const std::optional<RowTanks> tanks = hybrid_strip_tanks(model());
  const RowTanks* strip = tanks ? &*tanks : nullptr;
  draw_sri_rows(cr, level2_tall_chart(kLevel2Panel1, panels[0]), *record_, alert_threshold_, strip,
                &mutable_row_rects());
  draw_sri_rows(cr, level2_tall_chart(kLevel2Panel2, panels[1]), *record_, alert_threshold_, strip,
                &mutable_row_rects());
}

}  // namespace Gui
