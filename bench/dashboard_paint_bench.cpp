// Painting a full run screen into a 640x480 image surface: the six-tile
// layout "6x2x2" with its right-hand column, the corner tile and a bottom
// strip tile with its header line, against the 16.7 ms of one frame at
// 60 Hz. The down force and ride quality tiles are the program's own; every
// other cell holds an empty tile (its body, frame and, in the strip, the
// header line) until its family exists. Steady: the same screen painted
// again; relaid: each paint follows a placement in another cell rect, so
// every text box is laid out anew.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>
#include <vector>

#include "config/display_config.h"
#include "gui/dashboard/dashboard_button.h"
#include "gui/dashboard/dashboard_button_collection.h"
#include "gui/gui_data/gui_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/home/dashboard_screen.h"

namespace {

constexpr int kSixTileLayout = 4;
constexpr int32_t kStripTile = 62;

template <uint32_t kId>
Gui::DashboardButton* build_empty() {
  return new Gui::DashboardButton(kId);
}

// The program's tiles, and empty ones in the other slots the layout and the
// strip use.
std::vector<Gui::DashboardTileBuilder> bench_builders() {
  std::vector<Gui::DashboardTileBuilder> builders(Gui::dashboard_tile_builders().begin(),
                                                  Gui::dashboard_tile_builders().end());
  const auto has = [&builders](int32_t slot) {
    for (const Gui::DashboardTileBuilder& builder : builders) {
      if (builder.slot == slot) return true;
    }
    return false;
  };
  static constexpr std::array<Gui::DashboardTileBuilder, 10> kEmpty = {{
      {2, &build_empty<2>},
      {3, &build_empty<3>},
      {5, &build_empty<5>},
      {6, &build_empty<6>},
      {11, &build_empty<11>},
      {12, &build_empty<12>},
      {28, &build_empty<28>},
      {48, &build_empty<48>},
      {61, &build_empty<61>},
      {kStripTile, &build_empty<kStripTile>},
  }};
  for (const Gui::DashboardTileBuilder& builder : kEmpty) {
    if (!has(builder.slot)) builders.push_back(builder);
  }
  return builders;
}

struct RunScreen {
  RunScreen() {
    Gui::create_gui_data();
    const std::vector<Gui::DashboardTileBuilder> builders = bench_builders();
    Gui::DashboardButtonCollection::create_buttons(builders);
    Gui::bottom_strip_state().user_strip_tile = kStripTile;
    display.dashboard_layout = kSixTileLayout;
    screen.show_screen(Gui::gui_data(), nullptr);
    Gui::dashboard_collection().place_for_window(0, nullptr, kStripTile, Gui::gui_data(), &display, false, 0, 0);
  }
  ~RunScreen() {
    Gui::DashboardButtonCollection::destroy_buttons();
    Gui::dashboard_collection().reset();
    Gui::destroy_gui_data();
  }
  RunScreen(const RunScreen&) = delete;
  RunScreen& operator=(const RunScreen&) = delete;

  DisplayConfig display;
  Gui::DashboardScreen screen{0};
};

void BM_RunScreenPaint(benchmark::State& state) {
  RunScreen run;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  run.screen.draw(cr);
  for (auto _ : state) {
    run.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RunScreenPaint)->Unit(benchmark::kMillisecond);

void BM_RunScreenPaintRelaid(benchmark::State& state) {
  RunScreen run;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  int layout = 0;
  for (auto _ : state) {
    // The two six-tile layouts move the right-hand tiles between cells.
    layout = layout == kSixTileLayout ? kSixTileLayout + 1 : kSixTileLayout;
    run.display.dashboard_layout = static_cast<int8_t>(layout);
    Gui::dashboard_collection().place_for_window(0, nullptr, kStripTile, Gui::gui_data(), &run.display, false, 0, 0);
    run.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RunScreenPaintRelaid)->Unit(benchmark::kMillisecond);

}  // namespace
