/*
 * Charts the singulation of the planter's rows, split between two panels. update stores a pointer
 * into the live GUI data and draw_gauges reads the record through it, so the data must outlive the
 * drawing and nothing appears before a first update with data.
 */
#include "gui/dashboard_base/level_two/level2_singulation_screen.h"

#include <optional>

#include "gui/dashboard_base/level_two/level2_row_painters.h"
#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

Level2SingulationScreen::Level2SingulationScreen(int32_t window_id) : Level2BaseScreen(window_id) {
  live_seed_gauge_painters().singulation = &paint_singulation_gauge;
}

void Level2SingulationScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2BaseScreen::show_screen(data, widget);
  set_title(TextSpec{0, "Singulation Details", nullptr});
}

void Level2SingulationScreen::update(GuiData data, int first) {
  // A null data keeps the earlier pointer, so drawing goes on from the last known record.
  if (data) record_ = &data->live().singulation;
  Level2BaseScreen::update(data, first);
}

void Level2SingulationScreen::draw_gauges(cairo_t* cr) {
  if (record_ == nullptr || record_->status == kQualityNoData) return;
  const auto panels = level2_panel_rows(record_->row_count);
  const std::optional<RowTanks> tanks = hybrid_strip_tanks(model());
  // The pointer refers to the local optional, so it is valid only during this call.
  const RowTanks* strip = tanks ? &*tanks : nullptr;
  draw_singulation_rows(cr, level2_tall_chart(kLevel2Panel1, panels[0]), *record_, strip, &mutable_row_rects());
  draw_singulation_rows(cr, level2_tall_chart(kLevel2Panel2, panels[1]), *record_, strip, &mutable_row_rects());
}

}  // namespace Gui
