#include "gui/dashboard_base/tiles/tile_figure_rules.h"

#include "dataproc/replay/replay_state.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/widgets/text_box.h"
#include "gui/window/window_manager.h"
#include "i18n/text_arg.h"

namespace Gui {

void fill_tile_body(cairo_t* cr, const Rect& rect, int status) {
  cairo_save(cr);
  set_status_source_color(cr, status);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  cairo_restore(cr);
}

void open_tile_window(int32_t window) { show_window(window, 0, 0, 1, -1); }

bool speed_valid(const GuiDataImpl& data) { return data.planting_data_record().kind != kReplayNothingRecorded; }

}  // namespace Gui
