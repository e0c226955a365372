// The prescription look-ahead of 54 row elements at one fix over a zoom-20
// map without a zone change in reach, so that every element walks its full
// 400 ft (its worst case), beside the same walk finding a boundary 40 ft
// ahead. Items are fixes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dataproc/rate_control/prescription_lookahead.h"
#include "geo/prescription/index_table.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "planter_model/planter_element_state.h"

namespace {

constexpr int kLookaheadBenchRows = 54;
constexpr uint32_t kLookaheadBenchOrigin23 = 1u << 30;
constexpr int kLookaheadBenchTileRadius = 4;

// Zone 1 over the tiles around the origin, zone 2 from boundary pixels east
// of it.
std::shared_ptr<veltrin::mapping::MemoryTileMap> lookahead_bench_map(int64_t boundary) {
  using namespace veltrin::mapping;
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, 20));
  const int64_t origin = int64_t{kLookaheadBenchOrigin23} >> 3;
  const int64_t origin_tile = origin >> 8;
  for (int64_t ty = origin_tile - kLookaheadBenchTileRadius; ty < origin_tile + kLookaheadBenchTileRadius; ++ty) {
    for (int64_t tx = origin_tile - kLookaheadBenchTileRadius; tx < origin_tile + kLookaheadBenchTileRadius; ++tx) {
      const std::shared_ptr<Tile> tile = map->get_tile(TilePoint{static_cast<uint32_t>(tx), static_cast<uint32_t>(ty)});
      const std::shared_ptr<TileData> buffer = tile->begin_write();
      for (int64_t px = 0; px < kTileSide; ++px) {
        const uint8_t zone = tx * kTileSide + px - origin >= boundary ? 2 : 1;
        for (int64_t py = 0; py < kTileSide; ++py) buffer->segment.data[py * kTileSide + px] = zone;
      }
      if (tile->end_write(buffer)) tile->merge();
    }
  }
  return map;
}

void lookahead_bench(benchmark::State& state, int64_t boundary) {
  using namespace veltrin::mapping;
  PrescriptionAttributeTable attributes("RATE", kProductSeeding);
  for (int32_t m = kFirstMotor; m <= kLastMotor; ++m) attributes.motor_attribute[m] = 0;
  auto table = std::make_shared<IndexTable>(attributes);
  table->find_or_add({0.0});
  table->find_or_add({30000.0});
  table->find_or_add({34000.0});
  PrescriptionLookahead rx;
  rx.install(lookahead_bench_map(boundary), table);
  // Rows 30 in apart across the planter, heading east.
  std::vector<veltrin::planting::planter_model::PlanterElementState> rows(kLookaheadBenchRows);
  for (int r = 0; r < kLookaheadBenchRows; ++r) {
    rows[static_cast<size_t>(r)].map_x = kLookaheadBenchOrigin23;
    rows[static_cast<size_t>(r)].map_y = kLookaheadBenchOrigin23 - 200 + static_cast<uint32_t>(r) * 8;
    rows[static_cast<size_t>(r)].heading = 90.0f;
  }
  for (auto _ : state) {
    for (const auto& row : rows) {
      float distance = -1.0f;
      uint32_t zone = 0;
      uint32_t next_zone = 0;
      rx.look_ahead(row, distance, zone, next_zone);
      double rate = 0.0;
      rx.drive_zone_rate(0, 0, zone, rate);
      benchmark::DoNotOptimize(distance);
      benchmark::DoNotOptimize(rate);
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PrescriptionLookaheadFullReach(benchmark::State& state) { lookahead_bench(state, 10'000); }
void BM_PrescriptionLookaheadBoundaryAhead(benchmark::State& state) { lookahead_bench(state, 82); }

}  // namespace

BENCHMARK(BM_PrescriptionLookaheadFullReach);
BENCHMARK(BM_PrescriptionLookaheadBoundaryAhead);
