// The planting modules' per-fix path over the recorded pass of a 54-row
// planter with 54 one-row swath sections, over a planted map with coverage
// edges and a plantable map with a headland: heading, planter model, the
// sections into the location record, swath distances and the meter choice
// (goal: at most 0.25 ms a fix). Beside it: the swath distances alone, and a
// walk of every zoom-20 cell of the same look-ahead for each section and its
// left and right offsets through the same tile read caches (goal: the swath
// distances at least 10 times faster). Items are fixes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dataproc/planting_fix/planting_fix_path.h"
#include "geo/cache/tile_read_cache.h"
#include "geo/geometry/point_geometry.h"

namespace {

using veltrin::mapping::MapPoint;
using veltrin::mapping::TileReadCache;
using veltrin::planting::planter_model::STATE_FORWARD;

constexpr int kFixBenchCacheTiles = 8;

// The record as the swath distances find it at every fix of the pass.
std::vector<PlanterLocationRecord> fix_bench_records(planting_fix::PlantingFixPath& path) {
  std::vector<PlanterLocationRecord> records;
  records.reserve(path.fix_count());
  for (std::size_t i = 0; i < path.fix_count(); ++i) {
    path.place_sections(i);
    records.push_back(path.record());
    path.decide_sections();
  }
  return records;
}

void BM_PlantingFixPath(benchmark::State& state) {
  planting_fix::PlantingFixPath path;
  const std::size_t fixes = path.fix_count();
  for (auto _ : state) {
    for (std::size_t i = 0; i < fixes; ++i) path.run_fix(i);
    benchmark::DoNotOptimize(path.record());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * fixes));
}
BENCHMARK(BM_PlantingFixPath)->Unit(benchmark::kMillisecond);

void BM_SwathUpdate(benchmark::State& state) {
  planting_fix::PlantingFixPath path;
  const std::vector<PlanterLocationRecord> records = fix_bench_records(path);
  SwathDistanceState swath;
  path.configure(swath);
  PlanterLocationRecord record;
  for (auto _ : state) {
    for (const PlanterLocationRecord& input : records) {
      record = input;
      swath.update(record, planting_fix::kPlantingFixAutomaticMode, 0, 0);
      benchmark::DoNotOptimize(record);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
}
BENCHMARK(BM_SwathUpdate)->Unit(benchmark::kMillisecond);

// Whether the zoom-23 point lies on ground not to plant: planted, or
// outside the plantable map's field; as the swath distances read it.
int fix_bench_no_plant(TileReadCache& swath, TileReadCache& plantable, MapPoint point) {
  if ((swath.tile_map_get_pixel(veltrin::mapping::zoom23_to_zoom(point, swath.format.zoom)) & 0xFFu) != 0) return 1;
  return plantable.tile_map_get_pixel(veltrin::mapping::zoom23_to_zoom(point, plantable.format.zoom)) == 0 ? 1 : 0;
}

void BM_SwathCellWalk(benchmark::State& state) {
  planting_fix::PlantingFixPath path;
  const std::vector<PlanterLocationRecord> records = fix_bench_records(path);
  SwathDistanceState swath;
  path.configure(swath);
  // The swath distances' look-ahead and cell size in zoom-23 pixels.
  PlanterLocationRecord first = records.front();
  swath.update(first, planting_fix::kPlantingFixAutomaticMode, 0, 0);
  const int look_ahead = swath.look_ahead();
  const int cell = swath.fine_step();
  TileReadCache swath_cache(kFixBenchCacheTiles, path.swath_map());
  TileReadCache plantable_cache(kFixBenchCacheTiles, path.plantable_map());
  int64_t no_plant_cells = 0;
  for (auto _ : state) {
    for (const PlanterLocationRecord& record : records) {
      for (int s = 0; s < record.section_count; ++s) {
        const auto& section = record.sections[static_cast<std::size_t>(s)].state;
        veltrin::mapping::HeadingCache unit = veltrin::mapping::heading_cache(section.heading);
        if (!section.has(STATE_FORWARD)) {
          unit.unit_x = -unit.unit_x;
          unit.unit_y = -unit.unit_y;
        }
        const MapPoint at{section.map_x, section.map_y};
        const auto half = static_cast<int32_t>(section.width / 2.0f / section.scale + 0.5f);
        for (const int32_t across : {-half, 0, half}) {
          const MapPoint start =
              veltrin::mapping::rotate_offset_by_unit_vector(at, 0, across, unit.unit_x, unit.unit_y);
          for (int g = 0; g < look_ahead; g += cell) {
            const MapPoint probe = veltrin::mapping::offset_by_unit_vector(start, g, unit.unit_x, unit.unit_y);
            no_plant_cells += fix_bench_no_plant(swath_cache, plantable_cache, probe);
          }
        }
      }
    }
    benchmark::DoNotOptimize(no_plant_cells);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
}
BENCHMARK(BM_SwathCellWalk)->Unit(benchmark::kMillisecond);

}  // namespace
