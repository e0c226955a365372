/*
 * Connects the screens to the lower parts of the GUI through small adapter classes that forward
 * each virtual call to a table, a tile collection or a free function. install_screen_set creates
 * the adapters once and registers their addresses, after which control enters here only through
 * those interfaces.
 */
#include "gui/screen_set/screen_set.h"

#include <cstdint>

#include "gui/dashboard/map_tiles/dashboard_map.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard/tile_base/tile_text_log.h"
#include "gui/dashboard_base/tiles/bottom_strip_links.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/dashboard_tile_drawing.h"
#include "gui/data_management/jobs/swath_transfer_done.h"
#include "gui/gui_data/gui_data_links.h"
#include "gui/gui_data/screenshot_schedule.h"
#include "gui/screen_base/base_screen.h"
#include "gui/screen_set/screen_table.h"
#include "gui/screen_set/screenshot_tour.h"
#include "gui/screen_set/window_text_log.h"
#include "gui/selection_window/tile_cell_painter.h"
#include "gui/window/window_screens.h"

namespace Gui {

namespace {

// The screen table, with the dashboard's tiles and map beside it.
class TableWindowScreens final : public WindowScreens {
 public:
  void create_tiles() override { DashboardButtonCollection::create_buttons(); }
  void destroy_tiles() override { DashboardButtonCollection::destroy_buttons(); }
  void build_first() override { table_.build_first(); }
  void build_rest() override { table_.build_rest(); }
  void clear() override { table_.clear(); }
  BaseScreen* at(int id) const override { return table_.at(id); }
  void clean_up_after_switch() override {
    // The map tile may not exist, so the pointer is tested before the map is deactivated.
    if (DashboardMap* map = dashboard_map_tile()) map->deactivate();
  }

 private:
  ScreenTable table_;
};

class ScreenGuiDataLinks final : public GuiDataLinks {
 public:
  void every_second() override {
    log_tile_texts();
    log_window_texts();
  }
  // The leading :: selects the global function. Without it the name would find this member first
  // and the call would recurse without end; the same holds for the import below.
  void swath_export_done(int32_t success) override { ::swath_export_done(success); }
  void swath_import_done(int32_t success) override { ::swath_import_done(success); }
};

class RunScreenStripLinks final : public BottomStripLinks {
 public:
  // The Gui:: qualifier is needed for the same reason: the plain name would call this override
  // again.
  void select_strip_tile(int32_t tile, bool remember) override { Gui::select_strip_tile(tile, remember); }
};

}  // namespace

void install_screen_set() {
  // The setters receive bare addresses, so these objects are static and outlive this call. Locals
  // would leave the registered pointers dangling.
  static TableWindowScreens window_screen_set;
  static ScreenGuiDataLinks gui_data_screen_links;
  static RunScreenStripLinks run_screen_strip_links;
  set_window_screens(&window_screen_set);
  set_gui_data_links(&gui_data_screen_links);
  set_bottom_strip_links(&run_screen_strip_links);
  set_tile_cell_painter(&draw_dashboard_tile);
  set_screenshot_tour(&screenshot_tour());
}

}  // namespace Gui
