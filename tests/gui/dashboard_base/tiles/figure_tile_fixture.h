// What the figure tile tests share: posting the records the tiles read,
// placing a tile in a dashboard cell and painting it there as the
// dashboard does, the texts of its boxes, and the windows its releases ask
// for (taken by a stand-in wizard, so nothing switches).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "dataproc/replay/replay_state.h"
#include "gui/dashboard_base/tiles/dashboard_cells.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/shared/diagnostic_state/tile_frame.h"

namespace Gui::test {

// Layouts by the size classes of their cells.
inline constexpr int kLargeTilesLayout = 3;  // slots 0 to 3 class 0, 6 to 13 class 2, 16 class 11
inline constexpr int kSixTilesLayout = 4;    // slots 0 to 5 class 5, 6, 8, 10 and 12 class 1
inline constexpr int kMapTilesLayout = 8;    // slots 6, 8 and 10 class 6

// The window, parameter 1 and parameter 2 of each show_window request.
class WindowRequests : public WizardHook {
 public:
  WindowRequests() { set_current_wizard(this); }
  ~WindowRequests() override { set_current_wizard(nullptr); }
  WindowRequests(const WindowRequests&) = delete;
  WindowRequests& operator=(const WindowRequests&) = delete;

  bool matches_current_step(int window, int param1, int param2) override {
    requests.push_back({window, param1, param2});
    return true;
  }
  void next_step(int) override {}
  void back_step() override {}
  void abort_to_home(int, int, int) override {}

  // The windows asked for since the last call.
  std::vector<int> take_windows() {
    std::vector<int> windows;
    for (const auto& request : requests) windows.push_back(request[0]);
    requests.clear();
    return windows;
  }

  std::vector<std::array<int, 3>> requests;
};

// The text and the units text together, as the box shows them.
inline std::string shown(TextBox& box) { return text_of(box) + suffix_of(box); }

class FigureTileTest : public TileTest {
 protected:
  template <typename Record>
  void post_record(int32_t type, const Record& record) {
    post_block(type, record);
    apply_waiting();
  }

  void post_info(const system_info_data& info) {
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    apply_waiting();
  }

  void post_config(const veltrin::config::PlanterConfig& config) {
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(config),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    apply_waiting();
  }

  void post_units(int units) {
    DisplayConfig display;
    display.display_units = static_cast<int8_t>(units);
    post_display(display);
  }

  void post_planting_data_state(int32_t kind) {
    ReplayState state;
    state.kind = kind;
    post_record(GUI_DATA_IN_PLANTING_DATA_STATE, state);
  }

  // Places the tile in the cell as the dashboard does and refreshes it.
  void place_in_cell(DashboardButton& tile, int layout, int slot) {
    const DashboardCell cell = dashboard_cell(layout, slot);
    tile.place(0, nullptr, gui_data(), cell.size_class, tile_rect_of_cell(cell.rect));
    tile.update(gui_data(), true);
  }

  // Paints the placed tile with its frame as the dashboard does, on blue.
  int paint_in_cell(DashboardButton& tile, int layout, int slot) {
    const DashboardCell cell = dashboard_cell(layout, slot);
    const Rect inner = tile_rect_of_cell(cell.rect);
    surface_.fill(kBlue);
    const int status = tile.draw_framed(0, cell.size_class, inner, surface_.cr());
    draw_tile_frame(surface_.cr(), frame_rect_of_cell(cell.rect), inner, status, tile.enabled(), -1);
    return status;
  }

  // A pixel relative to the tile's top-left corner.
  Pixel at_in(const DashboardButton& tile, int x, int y) const {
    return surface_.at(tile.rect().x + x, tile.rect().y + y);
  }

  void release_at(DashboardButton& tile, double x, double y) {
    GdkEventButton event = button_event_at(x, y);
    tile.dispatch_release(nullptr, &event);
  }

  ImageSurface surface_;
  WindowRequests windows_;
};

inline Pixel status_pixel(int status) { return pixel_of(tile_status_fill(status)); }

}  // namespace Gui::test
