// The coverage drawing of the mapping control thread.
//
// BM_SeedSampleToIoPost: one seed sample of a 24-row planter at 5 mph and
// 10 Hz as the thread runs it: the sequencer (hold-back 2), the overplant
// search, the main tracker with its look-ahead map and pass lines, the
// icon, then the oldest cached planted tile given up to a write callback
// that collects it where the mapping I/O post would go. The goal is well
// under a tenth of the fix period (10 ms).
//
// BM_PlantedBlocksUpdate54Rows against BM_OneStripThroughTheTileMapRasterizer:
// one update of a 54-row planter, every row planted (54 strips), and one
// such strip alone through the same tile-map rasterizer. Goal: the update
// under 2 ms and at most 60 times the single strip.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/tiles/memory_tile_map.h"
#include "mapping/drawing/drawing_fixture.h"
#include "mapping/drawing/line_between_passes_renderer.h"
#include "mapping/drawing/location_filter.h"
#include "mapping/drawing/map_position_overlay.h"
#include "mapping/drawing/planted_blocks.h"
#include "mapping/drawing/process_overplanted.h"
#include "mapping/drawing/seed_sample.h"
#include "mapping/drawing/vector_map.h"

namespace {

using namespace veltrin::mapping;

using veltrin::mapping::testing::drawing_map;
using veltrin::mapping::testing::drawing_sample;

constexpr float kBenchRowFt = 2.5f;
// 5 mph is 7.33 ft/s: 0.733 ft per fix, 10 fixes a second.
constexpr double kBenchStepFt = 0.733;
constexpr double kBenchFixS = 0.1;

// A planter of rows 2.5 ft apart heading east, fix fixes in.
SeedSample bench_sample(int rows, int64_t fix) {
  const auto step = static_cast<double>(fix);
  return drawing_sample(10.0 + step * kBenchFixS, step * kBenchStepFt, 0.0, rows, kBenchRowFt);
}

// The samples of a pass, made ahead in batches outside the timed part.
class BenchPass {
 public:
  BenchPass(int rows, int64_t first_fix) : rows_(rows), fix_(first_fix) {}
  const SeedSample& next(benchmark::State& state) {
    if (index_ == batch_.size()) {
      state.PauseTiming();
      batch_.clear();
      for (std::size_t i = 0; i < kBatch; ++i) batch_.push_back(bench_sample(rows_, fix_++));
      index_ = 0;
      state.ResumeTiming();
    }
    return batch_[index_++];
  }

 private:
  static constexpr std::size_t kBatch = 2048;
  int rows_;
  int64_t fix_;
  std::vector<SeedSample> batch_;
  std::size_t index_ = 0;
};

void BM_SeedSampleToIoPost(benchmark::State& state) {
  auto planted_map = drawing_map();
  auto overplanted_map = drawing_map();
  auto cloud_map = drawing_map();
  auto lines = std::make_shared<VectorMap>("/dev/null");
  auto left = std::make_shared<LineBetweenPassesRenderer>(lines);
  auto right = std::make_shared<LineBetweenPassesRenderer>(lines);
  GenericRectangle<MapPoint> planted_dirty;
  GenericRectangle<MapPoint> overplanted_dirty;
  auto planted =
      std::make_shared<PlantedBlocks>(planted_map, cloud_map, 7, &planted_dirty, true, true, true, left, right);
  auto overplanted = std::make_shared<PlantedBlocks>(overplanted_map, nullptr, 7, &overplanted_dirty, false, false,
                                                     false, nullptr, nullptr);
  planted->set_history_distance_ft(0.5f);
  overplanted->set_history_distance_ft(0.5f);
  ProcessOverplanted search(planted, overplanted);
  std::vector<std::shared_ptr<Tile>> posted;
  planted->get_write_cache()->set_writer(
      [&posted](const std::shared_ptr<TileMap>&, const std::shared_ptr<Tile>& tile) { posted.push_back(tile); });
  LocationFilter filter;
  filter.set_hold_back(2);
  MapPositionOverlay overlay;

  int64_t fix = 0;
  for (auto _ : state) {
    filter.add(std::make_unique<SeedSample>(bench_sample(24, fix++)));
    while (SeedSample* sample = filter.pop_block()) search.process(*sample, 0);
    while (std::unique_ptr<SeedSample> drawn = filter.pop_main()) {
      planted->update(*drawn, 0);
      overlay.take_position(*drawn);
    }
    while (std::unique_ptr<SeedSample> moved = filter.pop_other()) overlay.take_position(*moved);
    planted->get_write_cache()->give_up_oldest();
    benchmark::DoNotOptimize(posted.data());
    if (posted.size() > 1024) posted.clear();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeedSampleToIoPost);

void BM_PlantedBlocksUpdate54Rows(benchmark::State& state) {
  auto map = drawing_map();
  auto lines = std::make_shared<VectorMap>("/dev/null");
  auto left = std::make_shared<LineBetweenPassesRenderer>(lines);
  auto right = std::make_shared<LineBetweenPassesRenderer>(lines);
  GenericRectangle<MapPoint> dirty;
  PlantedBlocks blocks(map, nullptr, 7, &dirty, true, false, true, left, right);
  BenchPass pass(54, 0);
  for (auto _ : state) blocks.update(pass.next(state), 0);
  state.SetItemsProcessed(state.iterations() * 54);
}
BENCHMARK(BM_PlantedBlocksUpdate54Rows);

// Row 27 of the same planter between two fixes: from half a row left of its
// centre to half a row right, as the update draws it.
void BM_OneStripThroughTheTileMapRasterizer(benchmark::State& state) {
  auto map = drawing_map();
  auto cache = std::make_shared<TileWriteCache>(map, PlantedBlocks::kCacheTiles);
  const std::shared_ptr<Rasterizer<MapPoint>> rasterizer = make_tile_map_rasterizer(cache, false);
  BenchPass pass(54, 1);
  std::vector<MapPoint> strip(5);
  const auto edges = [](const SeedSample& sample) {
    const MapPoint left = zoom23_to_zoom(sample.row_point[26], 20);
    const MapPoint right = zoom23_to_zoom(sample.row_point[28], 20);
    return std::pair{MapPoint{left.x, (left.y + zoom23_to_zoom(sample.row_point[27], 20).y) / 2},
                     MapPoint{right.x, (right.y + zoom23_to_zoom(sample.row_point[27], 20).y) / 2}};
  };
  auto older = edges(bench_sample(54, 0));
  for (auto _ : state) {
    const auto newer = edges(pass.next(state));
    strip[0] = older.first;
    strip[1] = newer.first;
    strip[2] = newer.second;
    strip[3] = older.second;
    strip[4] = older.first;
    rasterizer->begin_batch();
    rasterizer->draw_convex_polygon(strip, PlantedBlocks::kStripValue, nullptr, 0);
    rasterizer->end_batch();
    older = newer;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneStripThroughTheTileMapRasterizer);

}  // namespace
