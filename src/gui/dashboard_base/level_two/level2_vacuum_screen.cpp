/*
 * Charts the vacuum record in groups of rows, two charts to a panel. update stores the record
 * pointer and picks the title from the same record, and draw_gauges reads it later.
 */
#include "gui/dashboard_base/level_two/level2_vacuum_screen.h"

#include "gui/dashboard_base/level_two/level2_row_painters.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/setup_data/vacuum_row_sensors.h"

namespace Gui {

Level2VacuumScreen::Level2VacuumScreen(int32_t window_id) : Level2BaseScreen(window_id) {
  live_seed_gauge_painters().vacuum = &paint_vacuum_gauge;
}

void Level2VacuumScreen::update(GuiData data, int first) {
  if (data) {
    record_ = &data->live().vacuum;
    set_title(vacuum_rows_read_pressure(*record_) ? TextArg(TextSpec{0, "Pressure Details", nullptr})
                                                  : TextSpec{0, "Vacuum Details", nullptr});
  }
  Level2BaseScreen::update(data, first);
}

void Level2VacuumScreen::draw_gauges(cairo_t* cr) {
  if (record_ == nullptr || record_->status == kQualityNoData) return;
  const auto groups = level2_vacuum_groups(record_->row_count);
  // Indexed by group, so there may be at most four groups: 0 and 1 share the first panel, 2 and 3
  // the second, and an odd index marks a panel's second chart.
  const Rect panels[] = {kLevel2Panel1, kLevel2Panel1, kLevel2Panel2, kLevel2Panel2};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    draw_vacuum_rows(cr, level2_vacuum_chart(panels[i], groups[i], i % 2 == 1), *record_, &mutable_row_rects());
  }
}

}  // namespace Gui
