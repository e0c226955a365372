// What the strip tile tests share: the tile test fixture with the
// packets of the configuration, the population, drive and swath records,
// the planting-data state and the system information; a tile placed in the
// bottom strip of the 2 x 3 layout and painted as the dashboard paints it;
// and the window manager for the tiles that open windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/replay/replay_state.h"
#include "gui/dashboard_base/tiles/dashboard_cells.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "options/options.h"
#include "support/test_display.h"

namespace Gui::test {

inline constexpr int kSixTileStripLayout = 4;
inline constexpr int kTestStandStripLayout = 10;
// The strip's tile rect in the 2 x 3 layout.
inline constexpr Rect kStripRect{5, 389, 546, 84};
// The body of the dark red tiles (status 9).
inline constexpr Pixel kDarkRed{102, 27, 24};

class StripTileTest : public TileTest {
 protected:
  void post_planter(const veltrin::config::PlanterConfig& planter) {
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(std::make_shared<veltrin::config::PlanterConfig>(planter),
                                             std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    apply_waiting();
  }
  void post_system_info(const system_info_data& record) {
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, record);
    apply_waiting();
  }
  template <typename Record>
  void post_record(int32_t type, const Record& record) {
    post_block(type, record);
    apply_waiting();
  }
  void post_planting_data_state(int32_t kind) {
    ReplayState state;
    state.kind = kind;
    post_record(GUI_DATA_IN_PLANTING_DATA_STATE, state);
  }
  void post_units(int units) {
    DisplayConfig display;
    display.display_units = static_cast<int8_t>(units);
    post_display(display);
  }

  // Places the tile in the strip of `layout`, refreshes it as the dashboard
  // does and paints it with its frame.
  int place_and_paint(DashboardButton& tile, int layout = kSixTileStripLayout, GtkWidget* widget = nullptr) {
    const DashboardCell cell = dashboard_cell(layout, kBottomStripSlot);
    const Rect inner = tile_rect_of_cell(cell.rect);
    tile.place(0, widget, gui_data(), cell.size_class, inner);
    tile.update(gui_data(), true);
    return paint(tile, layout);
  }
  int paint(DashboardButton& tile, int layout = kSixTileStripLayout) {
    const DashboardCell cell = dashboard_cell(layout, kBottomStripSlot);
    const Rect inner = tile_rect_of_cell(cell.rect);
    surface_.fill(kBlue);
    const int status = tile.draw_framed(0, cell.size_class, inner, surface_.cr());
    draw_tile_frame(surface_.cr(), frame_rect_of_cell(cell.rect), inner, status, tile.enabled(), -1);
    return status;
  }
  Pixel at(int x, int y) const { return surface_.at(x, y); }

  ImageSurface surface_;
};

// The window manager up, on the dashboard, so that tiles can open windows.
class WindowTileTest : public StripTileTest {
 protected:
  void SetUp() override {
    StripTileTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    opt::disable_splash = 1;
    initialize_windows();
  }
  void TearDown() override {
    take_down_windows();
    opt::disable_splash = 0;
    StripTileTest::TearDown();
  }

  // The window the tile opened with its parameters, as the history records
  // it when the dashboard comes back.
  WindowEntry opened() {
    const WindowEntry entry{get_current_window(), 0, 0, 0};
    show_window(kDashboardWindow, 0, 0, 1, -1);
    return window_history().empty() ? entry : window_history().back();
  }
};

}  // namespace Gui::test
