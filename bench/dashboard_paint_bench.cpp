// Painting a full run screen into a 640x480 image surface: the six-tile
// layout "6x2x2" with its right-hand column, the corner tile and a bottom
// strip tile with its header line, against the 16.7 ms of one frame at
// 60 Hz. The down force and ride quality tiles are the program's own; every
// other cell holds an empty tile (its body, frame and, in the strip, the
// header line) until its family exists. Steady: the same screen painted
// again; relaid: each paint follows a placement in another cell rect, so
// every text box is laid out anew. With the population chart of 54 rows in
// the strip (bars in every colour, rows below the scale, a failed row and
// the band of nine swath sections): the same screen painted again, and
// each paint after a refresh in which every row's population changed. And
// an update and expose with the right column's cells beside the tiles alone.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "PlanterConfig.pb.h"
#include "bench_gui_config.h"
#include "config/display/display_config.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_live_records.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kSixTileLayout = 4;
constexpr int32_t kStripTile = 62;
constexpr int32_t kPopulationChartTile = 63;
constexpr int kChartRows = 54;
constexpr int kRowsPerSection = 6;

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

// Applies a packet of `type` carrying `record` to the model, as a tick does.
template <typename Record>
void apply_block(int32_t type, const Record& record) {
  auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof(int32_t) + sizeof record));
  std::memcpy(packet, &type, sizeof type);
  std::memcpy(packet + sizeof type, &record, sizeof record);
  Gui::apply_gui_packet(*Gui::gui_data(), packet);
}

// 54 rows in nine swath sections of six, every row drive available.
void apply_chart_planter() {
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  planter->mutable_swath_control()->set_section_count(kChartRows / kRowsPerSection);
  planter->mutable_swath_control()->set_control_style(
      veltrin::config::PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES);
  for (int i = 0; i < kChartRows; ++i) planter->mutable_swath_control()->add_row_swath_section(i / kRowsPerSection);
  post_bench_planter_config(planter);
  auto* info = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
  info->type = GUI_DATA_IN_SYSTEM_INFO;
  info->record.feature_status[2] = 0x03;
  Gui::apply_gui_packet(*Gui::gui_data(), info);
  SwathSectionStatus swath{};
  for (int s = 0; s < kChartRows / kRowsPerSection; ++s)
    swath.swath_sections[static_cast<std::size_t>(s)].active_count = s % 3 != 0 ? 1 : 0;
  apply_block(GUI_DATA_IN_DRIVE_CONTROL_STATUS, swath);
}

// The rows around a target of 32,000 by a tolerance of 1,000, in every
// colour, some below the scale; row 17 failed. `step` moves every row.
population_status_t chart_rows(int step) {
  population_status_t population{};
  population.set_point = 32'000;
  population.alert_deviation = 1'000;
  population.row_count = kChartRows;
  for (int i = 0; i < kChartRows; ++i) {
    population_row_t& row = population.row[static_cast<std::size_t>(i)];
    row.state = i == 17 ? 7 : 1;
    row.flags = i == 17 ? 0x05 : 0x04;
    row.target = 32'000;
    row.population = 32'000 + ((i * 7 + step) % 13 - 6) * 600.0;
  }
  return population;
}

struct RunScreen {
  explicit RunScreen(int32_t strip_tile = kStripTile) {
    Gui::create_gui_data();
    const std::vector<Gui::DashboardTileBuilder> builders = bench_builders();
    Gui::DashboardButtonCollection::create_buttons(builders);
    Gui::bottom_strip_state().user_strip_tile = strip_tile;
    display.dashboard_layout = kSixTileLayout;
    // The strip stays as chosen while the screen updates.
    display.dashboard_autoscroll_mode = 1;
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiDisplayConfigPacket));
    Gui::apply_gui_packet(*Gui::gui_data(), new (memory) GuiDisplayConfigPacket{GUI_DATA_IN_DISPLAY_CONFIG, display});
    if (strip_tile == kPopulationChartTile) {
      apply_chart_planter();
      apply_block(GUI_DATA_IN_ROW_POPULATION, chart_rows(0));
    }
    screen.show_screen(Gui::gui_data(), nullptr);
    Gui::dashboard_collection().place_for_window(0, nullptr, strip_tile, Gui::gui_data(), &display, false, 0, 0);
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

// An update and expose of window 0 with the right column's cells, beside
// the same screen's tiles alone on black (no column, no screen update).
void BM_RunScreenUpdateExposeWithColumn(benchmark::State& state) {
  RunScreen run;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  run.screen.update(Gui::gui_data(), 1);
  run.screen.draw(cr);
  for (auto _ : state) {
    run.screen.update(Gui::gui_data(), 0);
    run.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RunScreenUpdateExposeWithColumn)->Unit(benchmark::kMillisecond);

void BM_RunScreenExposeTilesOnly(benchmark::State& state) {
  RunScreen run;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  Gui::dashboard_collection().draw(cr);
  for (auto _ : state) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    Gui::dashboard_collection().draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RunScreenExposeTilesOnly)->Unit(benchmark::kMillisecond);

void BM_RunScreenPaintPopulationChart(benchmark::State& state) {
  RunScreen run(kPopulationChartTile);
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
BENCHMARK(BM_RunScreenPaintPopulationChart)->Unit(benchmark::kMillisecond);

void BM_RunScreenPaintPopulationChartRefreshed(benchmark::State& state) {
  RunScreen run(kPopulationChartTile);
  Gui::DashboardButton* chart = Gui::DashboardButtonCollection::button(kPopulationChartTile);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  int step = 0;
  for (auto _ : state) {
    apply_block(GUI_DATA_IN_ROW_POPULATION, chart_rows(++step));
    chart->update(Gui::gui_data(), false);
    run.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RunScreenPaintPopulationChartRefreshed)->Unit(benchmark::kMillisecond);

}  // namespace
