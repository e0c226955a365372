// The dashboard map's full 640 x 480 area rendered and posted at 1.25 ft
// per pixel over planted, overplanted, prescription and plantable layers,
// as the mapping control thread does after a view change: once with the
// view unchanged (coverage repainted) and once after a pan (the zone index
// of the image rebuilt too). The GTK side's part, freeing the pixels, is
// included. The map tile refreshes every 166 ms; the goal is a tenth of
// that, 16.6 ms, and a pan under 8 ms, within one frame of the GUI. Beside
// them the floor: the same pan over an empty plantable map alone (every
// pixel grey, no zone index).
//
// Beside them the composer's render of the six-tile layout's map cell
// (196 x 128) at the same scale: with no layer but an empty plantable map
// (every pixel grey), with every layer, and with every layer and a field's
// 200 stored pass lines, one planter width (40 ft) apart. Goals: every
// layer at most 8 times the grey render; the pass lines add at most half
// to the render without them.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <string_view>

#include "bench_folder.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "geo/view/map_transform.h"
#include "mapping/control/field_map_set.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/control/mapping_control_state.h"
#include "mapping/drawing/vector_map.h"
#include "mapping/drawing/vector_map_accessor.h"
#include "mapping/view/dashboard_map_view.h"
#include "mapping/view/map_color_palette.h"
#include "mapping/view/map_conv.h"
#include "mapping/view/map_zoom.h"
#include "packets/gui_map_packets.h"
#include "packets/mapping_control_packets.h"

namespace {

using veltrin::mapping::ActiveLine;
using veltrin::mapping::DashboardMapView;
using veltrin::mapping::FieldMapSet;
using veltrin::mapping::FieldMapFile;
using veltrin::mapping::FieldMapSetServices;
using veltrin::mapping::GenericRectangle;
using veltrin::mapping::GuiJumpAction;
using veltrin::mapping::kMapViewZoom;
using veltrin::mapping::kTileSide;
using veltrin::mapping::LatLon;
using veltrin::mapping::map_view_transform;
using veltrin::mapping::MapColorPalette;
using veltrin::mapping::MapConv;
using veltrin::mapping::MappingControlState;
using veltrin::mapping::MapPoint;
using veltrin::mapping::MapTransform;
using veltrin::mapping::MemoryTileMap;
using veltrin::mapping::OutputPoint;
using veltrin::mapping::Tile;
using veltrin::mapping::TileData;
using veltrin::mapping::TileMap;
using veltrin::mapping::TileMapFormat;
using veltrin::mapping::TilePoint;
using veltrin::mapping::VectorMap;
using veltrin::mapping::VectorMapAccessor;

constexpr int32_t kMapViewBenchWidth = 640;
constexpr int32_t kMapViewBenchHeight = 480;
constexpr uint32_t kMapViewBenchTiles = 12;  // per side, more than the view shows
constexpr int32_t kMapCellWidth = 196;
constexpr int32_t kMapCellHeight = 128;
constexpr int kMapCellPassLines = 200;
constexpr float kMapCellFeetPerPixel = 1.25f;
constexpr double kPlanterWidthFt = 40.0;
constexpr uint32_t kPassLinePointStep = 8;

class QuietServices : public FieldMapSetServices {
 public:
  void post_planter_control(void* packet) override { release_packet(packet); }
  void post_gui_popup(std::string_view, const GuiJumpAction&) override {}
  void send_display_sharing(uint8_t, std::string_view) override {}
  void post_comm_delete_logging(int32_t) override {}
  void publish_delete_swath() override {}
  void set_io_map(int32_t, std::shared_ptr<TileMap>, const std::string&) override {}
  int64_t now_us() override { return 0; }
  int64_t release_wait_limit_ms() override { return 0; }
  uint8_t system_mode() override { return 0; }
  void post_system_event(int32_t, const std::string&) override {}
  void post_gui_map_layers(std::shared_ptr<const GuiMapLayerTable>, std::shared_ptr<const MapColorTable>) override {}
  void post_gui_map_layers_cleared() override {}
  void unassign_field_map(const std::string&, FieldMapFile, const std::string&) override {}
  bool stop_requested() override { return false; }
};

// Every tile of the square from first, each row of pixels filled by row_fill.
template <typename RowFill>
std::shared_ptr<MemoryTileMap> filled_map(int32_t pixel_type, TilePoint first, RowFill row_fill) {
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(pixel_type, 20));
  for (uint32_t ty = first.y; ty < first.y + kMapViewBenchTiles; ++ty) {
    for (uint32_t tx = first.x; tx < first.x + kMapViewBenchTiles; ++tx) {
      const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{tx, ty});
      map->include_point(TilePoint{tx, ty});
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      const uint32_t row_bytes = buffer->segment.length / kTileSide;
      for (uint32_t py = 0; py < kTileSide; ++py)
        row_fill(buffer->segment.data + py * row_bytes, row_bytes, tx, ty * 256 + py);
      if (tile->end_write(buffer)) tile->merge();
    }
  }
  return map;
}

// Planted in passes 96 pixels wide with 32-pixel gaps, overplanted along every third pass's edge.
std::shared_ptr<MemoryTileMap> planted_map(TilePoint first) {
  return filled_map(1, first, [](uint8_t* row, uint32_t bytes, uint32_t, uint32_t) {
    for (uint32_t b = 0; b < bytes; ++b) row[b] = b % 16 < 12 ? 0xFF : 0x00;
  });
}

std::shared_ptr<MemoryTileMap> overplanted_map(TilePoint first) {
  return filled_map(1, first, [](uint8_t* row, uint32_t bytes, uint32_t tx, uint32_t) {
    for (uint32_t b = 0; b < bytes; ++b) row[b] = tx % 3 == 0 && b % 16 == 11 ? 0xFF : 0x00;
  });
}

// Prescription zones in bands of 200 rows, eight zones.
std::shared_ptr<MemoryTileMap> zone_map(TilePoint first) {
  return filled_map(2, first, [](uint8_t* row, uint32_t bytes, uint32_t, uint32_t y) {
    for (uint32_t b = 0; b < bytes; ++b) row[b] = static_cast<uint8_t>(1 + (y / 200 + b / 64) % 8);
  });
}

// Plantable everywhere but a strip of headland on each tile's north edge.
std::shared_ptr<MemoryTileMap> plantable_map(TilePoint first) {
  return filled_map(1, first, [](uint8_t* row, uint32_t bytes, uint32_t, uint32_t y) {
    for (uint32_t b = 0; b < bytes; ++b) row[b] = y % 256 < 16 ? 0x00 : 0xFF;
  });
}

std::shared_ptr<const MapColorPalette> palette() {
  auto colors = std::make_shared<MapColorPalette>(9);
  colors->load_map_colors(ORV_MAP_COLORS_PNG);
  return colors;
}

void set_all_layers(MapConv& composer, TilePoint first) {
  composer.set_planted_map(planted_map(first));
  composer.set_overplanted_map(overplanted_map(first));
  composer.set_index_map(zone_map(first), palette());
  composer.set_plantable_map(plantable_map(first), false);
}

// Only a plantable map without a tile: every pixel grey.
void set_grey_layers(MapConv& composer) {
  composer.set_plantable_map(std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(1, 20)), false);
}

enum class MapLayers { kAll, kGrey };

struct MapViewBench {
  explicit MapViewBench(MapLayers layers = MapLayers::kAll) {
    const TilePoint first = to_tile_point(LatLon{41.5, -93.5}.to_pixel(20));
    if (layers == MapLayers::kAll) {
      set_all_layers(state.composer, first);
    } else {
      set_grey_layers(state.composer);
    }

    map_view_transform() = MapTransform{};
    GuiViewRequest request;
    request.request_id = 1;
    request.visible = 1;
    request.max_x = kMapViewBenchWidth;
    request.max_y = kMapViewBenchHeight;
    request.area_empty = 0;
    view.on_view_request(request);
    const MapPoint base{first.x * 256 + 256, first.y * 256 + 256};
    view.restore_base(MappingControlGuiMapBasePacket{MAPPING_CONTROL_IN_SET_GUI_MAP_BASE, static_cast<int32_t>(base.x),
                                                     static_cast<int32_t>(base.y), 1.0f, 0});
    // The standard zoom of an unknown width: 1.25 ft per pixel about the view's centre.
    request.standard_zoom = 1;
    view.on_view_request(request);
    send_and_take();
  }
  ~MapViewBench() { map_view_transform() = MapTransform{}; }

  // Posts the update and takes it off the queue as the map tile would.
  int64_t send_and_take() {
    view.send_gui_map_update();
    int64_t pixels = 0;
    while (void* packet = ThreadComm::gui_map_in_pop()) {
      auto* message = static_cast<GuiMapUpdateMessage*>(packet);
      if (message->type == GUI_MAP_IN_MAP_UPDATE && message->pixels != nullptr) {
        pixels += int64_t{message->update_width} * message->update_height;
        cairo_surface_destroy(message->pixels);
      }
      release_gui_map_packet(packet);
    }
    return pixels;
  }

  QuietServices services;
  MappingControlState state;
  FieldMapSet maps{state, services};
  DashboardMapView view{state, maps, services};
};

void BM_MapViewFullAreaRepaint(benchmark::State& state) {
  MapViewBench bench;
  int64_t pixels = 0;
  for (auto _ : state) {
    bench.view.mark_all_dirty();
    pixels += bench.send_and_take();
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MapViewFullAreaRepaint)->Unit(benchmark::kMillisecond);

// Pans 8 pixels to one side and back, again and again.
void run_pans(benchmark::State& state, MapViewBench& bench) {
  int32_t dx = 8;
  int64_t pixels = 0;
  for (auto _ : state) {
    bench.view.pan_view(dx, 0);
    dx = -dx;
    pixels += bench.send_and_take();
  }
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}

void BM_MapViewFullAreaAfterPan(benchmark::State& state) {
  MapViewBench bench;
  run_pans(state, bench);
}
BENCHMARK(BM_MapViewFullAreaAfterPan)->Unit(benchmark::kMillisecond);

void BM_MapViewGreyFullAreaAfterPan(benchmark::State& state) {
  MapViewBench bench(MapLayers::kGrey);
  run_pans(state, bench);
}
BENCHMARK(BM_MapViewGreyFullAreaAfterPan)->Unit(benchmark::kMillisecond);

// The map cell at 1.25 ft per pixel over the middle of the layers, rendered
// whole into one surface again and again (the zone index is made once).
class MapCellBench {
 public:
  MapCellBench() : first_(to_tile_point(LatLon{41.5, -93.5}.to_pixel(20))) {
    const MapPoint origin{first_.x * 256 + 512, first_.y * 256 + 512};
    composer_.set_view(
        MapTransform{static_cast<int32_t>(kMapViewZoom), origin, view_scale_at(origin, kMapCellFeetPerPixel)});
    composer_.set_size(kMapCellWidth, kMapCellHeight);
  }
  ~MapCellBench() { cairo_surface_destroy(surface_); }
  MapCellBench(const MapCellBench&) = delete;
  MapCellBench& operator=(const MapCellBench&) = delete;

  void set_grey() { set_grey_layers(composer_); }
  void set_layers() { set_all_layers(composer_, first_); }
  // 200 lines north to south across the whole layer area, a planter width apart from its west edge.
  void set_pass_lines() {
    lines_ = std::make_shared<VectorMap>(folder_.file("passlines.vec"));
    const double units_apart = kPlanterWidthFt / feet_per_map_pixel(composer_.view().origin);
    const uint32_t top = first_.y * 256;
    const uint32_t bottom = top + kMapViewBenchTiles * 256;
    for (int line = 0; line < kMapCellPassLines; ++line) {
      ActiveLine* pass = lines_->start_line();
      const auto x = static_cast<uint32_t>(first_.x * 256 + line * units_apart);
      for (uint32_t y = top; y < bottom; y += kPassLinePointStep) pass->saved.push_back(MapPoint{x, y});
      lines_->finish_line(pass);
    }
    accessor_ = std::make_unique<VectorMapAccessor>(lines_);
    composer_.set_lines(accessor_.get());
  }

  int32_t render() {
    return composer_.render(
        surface_, GenericRectangle<OutputPoint>{OutputPoint{0, 0}, OutputPoint{kMapCellWidth, kMapCellHeight}}, {});
  }
  bool lines_shown() const { return composer_.lines_ready(); }
  std::size_t lines_drawn() const { return accessor_ ? accessor_->visible().size() : 0; }

 private:
  BenchFolder folder_{"map_cell_bench"};
  TilePoint first_;
  MapConv composer_;
  std::shared_ptr<VectorMap> lines_;
  std::unique_ptr<VectorMapAccessor> accessor_;
  cairo_surface_t* surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, kMapCellWidth, kMapCellHeight);
};

void run_map_cell(benchmark::State& state, MapCellBench& bench) {
  int64_t rows = 0;
  for (auto _ : state) rows += bench.render();
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}

void BM_MapCellGrey(benchmark::State& state) {
  MapCellBench bench;
  bench.set_grey();
  run_map_cell(state, bench);
}
BENCHMARK(BM_MapCellGrey)->Unit(benchmark::kMicrosecond);

void BM_MapCellAllLayers(benchmark::State& state) {
  MapCellBench bench;
  bench.set_layers();
  run_map_cell(state, bench);
}
BENCHMARK(BM_MapCellAllLayers)->Unit(benchmark::kMicrosecond);

void BM_MapCellAllLayersAndPassLines(benchmark::State& state) {
  MapCellBench bench;
  bench.set_layers();
  bench.set_pass_lines();
  bench.render();
  if (!bench.lines_shown()) state.SkipWithError("the pass lines are not shown at this scale");
  run_map_cell(state, bench);
  state.counters["lines_drawn"] = static_cast<double>(bench.lines_drawn());
}
BENCHMARK(BM_MapCellAllLayersAndPassLines)->Unit(benchmark::kMicrosecond);

}  // namespace
