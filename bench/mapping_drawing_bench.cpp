// One planting record of a 60 ft planter at 5 mph and 10 Hz through the
// coverage drawing as the mapping control thread runs it: the location
// filter (draw lag 2), the overplant search, the planted strip and the icon,
// then the oldest cached planted tile given up to a write callback that
// collects it where the mapping I/O post would go. The goal is well under
// a tenth of the fix period (10 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "geo/tiles/memory_tile_map.h"
#include "mapping/drawing/location_filter.h"
#include "mapping/drawing/planted_blocks.h"
#include "mapping/drawing/planting_location.h"
#include "mapping/drawing/process_overplanted.h"
#include "mapping/drawing/tractor_planter_icon.h"

namespace {

using namespace veltrin::mapping;

// 5 mph is 7.33 ft/s: 0.733 ft per fix, about 16 zoom-23 pixels at 41 degrees north.
constexpr uint32_t kDrawingBenchStepPx = 16;
constexpr int64_t kDrawingBenchFixUs = 100'000;

void BM_PlantingRecordToIoPost(benchmark::State& state) {
  const auto format = TileMapFormat::from_pixel_type(1, 20);
  auto planted_map = std::make_shared<MemoryTileMap>(format);
  auto overplanted_map = std::make_shared<MemoryTileMap>(format);
  GenericRectangle<MapPoint> planted_dirty;
  GenericRectangle<MapPoint> overplanted_dirty;
  PlantedBlocks planted(planted_map, nullptr, 7, &planted_dirty, true, true, true, nullptr, nullptr);
  PlantedBlocks overplanted(overplanted_map, nullptr, 7, &overplanted_dirty, false, false, false, nullptr, nullptr);
  ProcessOverplanted detector(overplanted, planted);
  std::vector<std::shared_ptr<Tile>> posted;
  planted.tile_cache().set_writer(
      [&posted](const std::shared_ptr<TileMap>&, const std::shared_ptr<Tile>& tile) { posted.push_back(tile); });
  LocationFilter filter;
  filter.set_draw_lag(2);
  TractorPlanterIcon icon;

  const MapPoint origin = LatLon{41.0, -93.0}.to_map_point();
  PlantingLocation record;
  record.mapping_possible = 1;
  record.planting = 1;
  record.width_ft = 60.0f;
  record.speed_mph = 5.0f;
  record.heading_deg = 90.0f;
  int64_t fix = 0;
  for (auto _ : state) {
    record.time_us = fix * kDrawingBenchFixUs;
    record.position = MapPoint{origin.x + static_cast<uint32_t>(fix) * kDrawingBenchStepPx, origin.y};
    ++fix;
    filter.add(std::make_unique<PlantingLocation>(record));
    while (PlantingLocation* overplant = filter.pop_overplant()) detector.process(*overplant, 0);
    while (std::unique_ptr<PlantingLocation> drawn = filter.pop_draw()) {
      planted.process(*drawn, 0);
      icon.update(*drawn);
    }
    while (std::unique_ptr<PlantingLocation> moved = filter.pop_icon()) icon.update(*moved);
    planted.tile_cache().give_up_oldest();
    benchmark::DoNotOptimize(posted.data());
    if (posted.size() > 1024) posted.clear();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlantingRecordToIoPost);

}  // namespace
