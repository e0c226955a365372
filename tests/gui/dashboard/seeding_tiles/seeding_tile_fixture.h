// What the seeding-figure and population tile tests share: the GUI data
// they post (planter configuration, display units, system information,
// the planting data state and the figure blocks), the cells they place a
// tile in and paint it through, the gradient pictures they read, and a
// recorder of the screens a release asks for.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/replay/replay_state.h"
#include "gui/dashboard_base/tiles/dashboard_cells.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/shared/diagnostic_state/tile_frame.h"
#include "support/temp_dir.h"

namespace Gui::test {

// A dashboard cell of each size class the tiles use.
struct CellRef {
  int layout;
  int slot;
};
inline constexpr CellRef kLargeCell{0, 0};   // class 0, tile 5, 5, 184 x 180
inline constexpr CellRef kSixCell{4, 0};     // class 5, tile 5, 5, 184 x 116
inline constexpr CellRef kTallCell{8, 6};    // class 6, tile 397, 5, 154 x 116
inline constexpr CellRef kWideCell{0, 6};    // class 1, tile 397, 5, 154 x 84
inline constexpr CellRef kSmallCell{1, 10};  // class 2, tile 397, 197, 71 x 84


// A window switch a release asked for.
struct Switch {
  int window;
  int param1;
  int param2;
  bool operator==(const Switch&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Switch& s) {
  return out << "{" << s.window << ", " << s.param1 << ", " << s.param2 << "}";
}

// Stands in for a running wizard, which every switch request reaches
// first; it takes the request and switches nothing.
class SwitchRecorder : public WizardHook {
 public:
  bool matches_current_step(int window, int param1, int param2) override {
    switches.push_back({window, param1, param2});
    return false;
  }
  void next_step(int) override {}
  void back_step() override {}
  void abort_to_home(int, int, int) override {}

  std::vector<Switch> take() { return std::exchange(switches, {}); }

  std::vector<Switch> switches;
};

// Solid pictures under the gradients' names in a working folder of the
// test's own.
class GradientPictures {
 public:
  static constexpr Pixel kWide{200, 0, 200};
  static constexpr Pixel kNarrow{0, 200, 200};

  explicit GradientPictures(std::initializer_list<const char*> names) {
    std::filesystem::create_directory(folder_.file("images"));
    for (const char* name : names) {
      write(std::string(name) + ".png", 184, 30, kWide);
      write(std::string(name) + "152.png", 152, 25, kNarrow);
    }
  }

 private:
  void write(const std::string& name, int width, int height, Pixel colour) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_EQ(cairo_surface_write_to_png(surface, folder_.file("images/" + name).c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
  }

  TempDir folder_;
  ScopedWorkingDir in_folder_{folder_.path()};
};

class SeedingTileTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    set_current_wizard(&switches_);
  }
  void TearDown() override {
    set_current_wizard(nullptr);
    TileTest::TearDown();
  }

  // A planter configuration with one crop, edited by the test.
  void post_planter(const std::function<void(veltrin::config::PlanterConfig&)>& edit = {}) {
    auto config = std::make_shared<veltrin::config::PlanterConfig>();
    config->add_crop();
    if (edit) edit(*config);
    ThreadComm::ConfigData data;
    data.config = veltrin::config::ConfigRef(config, std::make_shared<veltrin::config::CTDependencyList>());
    post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
    apply_waiting();
  }
  void post_crop(const std::function<void(veltrin::config::PlanterConfig_Crop&)>& edit) {
    post_planter([&](veltrin::config::PlanterConfig& config) { edit(*config.mutable_crop(0)); });
  }

  void post_units(int units) {
    DisplayConfig display;
    display.display_units = static_cast<int8_t>(units);
    post_display(display);
  }

  void post_system(const std::function<void(system_info_data&)>& edit) {
    system_info_data record{};
    edit(record);
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, record);
    apply_waiting();
  }

  void post_planting_data_state(int32_t kind) {
    ReplayState state;
    state.kind = kind;
    post_live(GUI_DATA_IN_PLANTING_DATA_STATE, state);
  }

  template <typename Record>
  void post_live(int32_t type, const Record& record) {
    post_block(type, record);
    apply_waiting();
  }

  // Places the tile in the cell as the dashboard does (place, then a
  // forced update) and paints it with its frame on blue; the status that
  // painting returned.
  int paint(DashboardButton& tile, CellRef ref, GtkWidget* widget = nullptr) {
    place(tile, ref, widget);
    return paint_placed(tile, ref);
  }
  void place(DashboardButton& tile, CellRef ref, GtkWidget* widget = nullptr) {
    const DashboardCell cell = dashboard_cell(ref.layout, ref.slot);
    tile.place(0, widget, gui_data(), cell.size_class, tile_rect_of_cell(cell.rect));
    tile.update(gui_data(), true);
  }
  int paint_placed(DashboardButton& tile, CellRef ref) {
    const DashboardCell cell = dashboard_cell(ref.layout, ref.slot);
    surface_.fill(kBlue);
    const int status = tile.draw_framed(0, cell.size_class, tile_rect_of_cell(cell.rect), surface_.cr());
    draw_tile_frame(surface_.cr(), frame_rect_of_cell(cell.rect), tile_rect_of_cell(cell.rect), status, tile.enabled(),
                    -1);
    return status;
  }

  // A pixel relative to the tile's top-left corner.
  Pixel at(const DashboardButton& tile, int x, int y) const {
    return surface_.at(tile.rect().x + x, tile.rect().y + y);
  }

  // A release at a point relative to the tile.
  void release_at(DashboardButton& tile, double x, double y) {
    GdkEventButton event = button_event_at(tile.rect().x + x, tile.rect().y + y);
    tile.dispatch_release(nullptr, &event);
  }

  SwitchRecorder switches_;
  ImageSurface surface_;
};

}  // namespace Gui::test
