// A 10,000-vertex concave prescription zone (a circle of radius 3000 pixels
// with a radial wobble) painted at zoom 20 and 8 bits through the tile-map
// rasterizer over a 64-tile write cache over a memory tile map, drawn and
// finished once per iteration (goal: well under 1 s); beside it the same
// ring painted into a 6000 x 6000 8-bit image. Counters: milliseconds per
// iteration and pixels painted. The same ring also goes through a
// prescription shapefile, read and painted by the shapefile reader's render,
// and a band of 20 pixels is traced along it on each side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "geo/cache/tile_write_cache.h"
#include "geo/prescription/index_table.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/prescription/shape_file.h"
#include "geo/raster/offset_band_tracer.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "shapefile_fixture.h"

namespace {

using namespace veltrin::mapping;

constexpr int kRingVertices = 10000;
constexpr double kRingRadius = 3000.0;
constexpr uint32_t kRingValue = 5;
constexpr uint32_t kImageSide = 6000;
using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ring points around centre (cx, cy); the wobble makes it concave.
template <typename P>
MultipartPolygon<P> wobbly_ring(double cx, double cy) {
  MultipartPolygon<P> shape;
  shape.value = kRingValue;
  PolygonPart<P> part;
  for (int i = 0; i < kRingVertices; ++i) {
    const double angle = 2.0 * 3.14159265358979 * i / kRingVertices;
    const double radius = kRingRadius - 200.0 + 150.0 * std::sin(7 * angle) + 50.0 * std::sin(23 * angle);
    using C = decltype(P::x);
    part.points.push_back(P{static_cast<C>(std::lround(cx + radius * std::cos(angle))),
                            static_cast<C>(std::lround(cy + radius * std::sin(angle)))});
  }
  shape.parts.push_back(std::move(part));
  return shape;
}

uint64_t painted_in_map(MemoryTileMap& map, uint32_t value) {
  std::vector<TilePoint> points;
  map.list_tiles(points);
  uint64_t painted = 0;
  for (TilePoint point : points) {
    const std::shared_ptr<TileData> data = map.get_tile(point)->get_data();
    for (uint32_t i = 0; i < data->segment.length; ++i) painted += data->segment.data[i] == value;
  }
  return painted;
}

void BM_RasterizeRingIntoTileMap(benchmark::State& state) {
  const auto shape = wobbly_ring<MapPoint>(536870912.0 + 1234.0, 357913941.0 + 567.0);
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, 20));
  auto cache = std::make_shared<TileWriteCache>(map, 64);
  const auto rasterizer = make_tile_map_rasterizer(cache, false);
  const auto start = Clock::now();
  for (auto _ : state) {
    rasterizer->draw_multipart_polygon_xy(shape, true, true);
    rasterizer->end_batch();
  }
  state.counters["ms_per_iteration"] = milliseconds_since(start) / static_cast<double>(state.iterations());
  cache->flush();
  state.counters["pixels_painted"] = static_cast<double>(painted_in_map(*map, kRingValue));
  state.counters["tiles"] = map->tile_count();
}
BENCHMARK(BM_RasterizeRingIntoTileMap)->Unit(benchmark::kMillisecond);

// The ring's points at zoom 20 as a one-zone prescription shapefile in
// folder; empty on failure.
std::string write_ring_shapefile(const BenchFolder& folder, const MultipartPolygon<MapPoint>& shape) {
  if (!folder.ready()) return {};
  shapefile_fixture::Ring ring;
  for (const MapPoint point : shape.parts[0].points) ring.push_back(pixel_to_lat_lon(point, 20));
  ring.push_back(ring.front());
  const std::string path = folder.file("ring");
  shapefile_fixture::write_shapes(path, {{ring}});
  shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"32"}});
  return path;
}

void BM_RenderRingShapefileIntoTileMap(benchmark::State& state) {
  BenchFolder folder("rasterize_bench");
  // Inside the zoom-20 grid (latitudes near 41 degrees north), as a shapefile must be.
  const std::string path =
      write_ring_shapefile(folder, wobbly_ring<MapPoint>(134217728.0 + 1234.0, 98000000.0 + 567.0));
  ShapeFile file(path);
  if (path.empty() || !file.parse()) {
    state.SkipWithError("cannot write or read the ring's shapefile");
    return;
  }
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, 20));
  auto cache = std::make_shared<TileWriteCache>(map, 64);
  const auto rasterizer = make_tile_map_rasterizer(cache, false);
  const PrescriptionAttributeTable attributes("RATE", kProductSeeding);
  IndexTable table(attributes);
  const auto start = Clock::now();
  for (auto _ : state) {
    if (!file.render(map->format, attributes, rasterizer.get(), nullptr, nullptr, &table)) {
      state.SkipWithError("render failed");
      return;
    }
    rasterizer->end_batch();
  }
  state.counters["ms_per_iteration"] = milliseconds_since(start) / static_cast<double>(state.iterations());
  cache->flush();
  const uint64_t painted = painted_in_map(*map, 1);
  if (painted == 0) state.SkipWithError("the shapefile's ring painted nothing");
  state.counters["pixels_painted"] = static_cast<double>(painted);
  state.counters["tiles"] = map->tile_count();
}
BENCHMARK(BM_RenderRingShapefileIntoTileMap)->Unit(benchmark::kMillisecond);

// The ring closed and banded outward with value 1, then inward with value
// 0, as the boundary map draws a boundary.
void BM_TraceBandAlongRing(benchmark::State& state) {
  constexpr float kBandPixels = 20.0f;
  PolygonPart<MapPoint> ring = wobbly_ring<MapPoint>(536870912.0 + 1234.0, 357913941.0 + 567.0).parts[0];
  ring.points.push_back(ring.points.front());
  auto map = std::make_shared<MemoryTileMap>(TileMapFormat::from_pixel_type(2, 20));
  auto cache = std::make_shared<TileWriteCache>(map, 64);
  const auto rasterizer = make_tile_map_rasterizer(cache, false);
  const auto start = Clock::now();
  for (auto _ : state) {
    if (!OffsetBandTracer{ring, kBandPixels, *rasterizer, 1}.trace() ||
        !OffsetBandTracer{ring, -kBandPixels, *rasterizer, 0}.trace()) {
      state.SkipWithError("the ring could not be offset");
      return;
    }
    rasterizer->end_batch();
  }
  state.counters["ms_per_iteration"] = milliseconds_since(start) / static_cast<double>(state.iterations());
  cache->flush();
  state.counters["pixels_painted"] = static_cast<double>(painted_in_map(*map, 1));
  state.counters["tiles"] = map->tile_count();
}
BENCHMARK(BM_TraceBandAlongRing)->Unit(benchmark::kMillisecond);

void BM_RasterizeRingIntoImage(benchmark::State& state) {
  const auto shape = wobbly_ring<OutputPoint>(kImageSide / 2.0, kImageSide / 2.0);
  std::vector<uint8_t> pixels(std::size_t{kImageSide} * kImageSide);
  ImageRasterizer rasterizer{ImageScanLines{pixels.data(), kImageSide, 8}};
  const auto start = Clock::now();
  for (auto _ : state) {
    rasterizer.draw_multipart_polygon_xy(shape, true, true);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["ms_per_iteration"] = milliseconds_since(start) / static_cast<double>(state.iterations());
  uint64_t painted = 0;
  for (uint8_t pixel : pixels) painted += pixel == kRingValue;

  state.counters["pixels_painted"] = static_cast<double>(painted);
}
BENCHMARK(BM_RasterizeRingIntoImage)->Unit(benchmark::kMillisecond);

}  // namespace
