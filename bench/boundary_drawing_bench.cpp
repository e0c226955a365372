// A rectangular field boundary near 41.5 N, written as a shapefile by the
// program's writer, drawn into a new plantable tile file (zoom 20, 1 bit) as
// the mapping thread draws it: the boundary map's render through the map
// build's drawing, the file made durable at its end. Beside it its floor:
// the drawn file's own bytes (its header and the data blocks its entries
// reach) written by hand into a new file with one pwrite each and one
// fdatasync. Sizes 1.6 x 1.6 km,
// 2 x 2 km and 2.1 x 1.9 km; counters: the file's tiles and data blocks
// and milliseconds per drawing. Goal: the 2 x 2 km drawing within 2 times
// its floor, and the drawings' times in proportion to their tiles. Files
// live in a fresh folder in the working folder, on the disk the bench runs
// from.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "geo/geo_log.h"
#include "geo/map_point.h"
#include "geo/prescription/shape_file.h"
#include "geo/raster/rasterizer.h"
#include "geo/storage/fstream_segmented_file.h"
#include "geo/storage/tile_file_header.h"
#include "geo/tiles/tile_data.h"
#include "geo/tiles/tile_source.h"
#include "mapping/maps/map_build_support.h"
#include "mapping/view/boundary_map.h"

namespace {

using namespace veltrin::mapping;
using Clock = std::chrono::steady_clock;

constexpr double kSouthLatitude = 41.5;
constexpr double kWestLongitude = -93.6;
constexpr double kMetresPerDegree = 111320.0;
constexpr float kBufferFt = 60.0f;
constexpr uint16_t kZoom = 20;
constexpr uint16_t kBits = 1;

// The boundary shapefile of a width x height metre rectangle in folder.
bool write_boundary(const BenchFolder& folder, double width_m, double height_m) {
  const double north = kSouthLatitude + height_m / kMetresPerDegree;
  const double east =
      kWestLongitude + width_m / (kMetresPerDegree * std::cos(kSouthLatitude * 3.14159265358979 / 180.0));
  MultipartPolygon<LatLon> polygon;
  PolygonPart<LatLon>& ring = polygon.parts.emplace_back();
  // Clockwise on the ground: an exterior ring.
  ring.points = {{kSouthLatitude, kWestLongitude},
                 {north, kWestLongitude},
                 {north, east},
                 {kSouthLatitude, east},
                 {kSouthLatitude, kWestLongitude}};
  ShapeFile shape(folder.file("boundary.shp"));
  shape.set_update(true);
  return shape.create() && shape.add_polygon(polygon) && shape.save();
}

// The boundary of folder loaded as the mapping thread loads it.
bool load_boundary(const BenchFolder& folder, BoundaryMap& boundary) {
  ShapeFile shape(folder.file("boundary.shp"));
  return shape.parse() && boundary.load_input_map(TileMapFormat::from_pixel_type(1, kZoom), shape);
}

// One drawing into a new file at path; the map, or null on a failure.
std::shared_ptr<TileMap> draw_boundary(const BoundaryMap& boundary, const std::string& path) {
  const std::shared_ptr<TileMap> map = file_tile_map_opener()(path, kZoom, kBits);
  if (!map) return nullptr;
  const MapDrawResult drawing = draw_into_tile_map(map, [&](Rasterizer<MapPoint>& rasterizer) {
    return boundary.render(false, rasterizer, 0.0f, 0.0f, true, true) == kBoundaryDrawn;
  });
  return drawing.outcome == MapDrawing::kDrawn ? map : nullptr;
}

bool set_up(benchmark::State& state, const BenchFolder& folder, BoundaryMap& boundary) {
  // As the program runs without its tile map debug switches.
  tilemap_logger().setLogLevel(kMapFatal);
  if (folder.ready() &&
      write_boundary(folder, static_cast<double>(state.range(0)), static_cast<double>(state.range(1))) &&
      load_boundary(folder, boundary)) {
    return true;
  }
  state.SkipWithError("no boundary");
  return false;
}

// The boundaries' width and height in metres.
void boundary_sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1600, 1600})->Args({2000, 2000})->Args({2100, 1900});
}

// Milliseconds per iteration since start, and the drawn file's counts.
void report(benchmark::State& state, Clock::time_point start, uint32_t tiles, uint32_t data_blocks) {
  state.counters["ms"] =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count() / static_cast<double>(state.iterations());
  state.counters["tiles"] = tiles;
  state.counters["data_blocks"] = data_blocks;
}

void BM_BoundaryDrawing(benchmark::State& state) {
  BenchFolder folder("boundary_drawing_bench");
  BoundaryMap boundary(kBufferFt);
  if (!set_up(state, folder, boundary)) return;
  const std::string path = folder.file("plantable.tm");
  std::shared_ptr<TileMap> map;
  const auto start = Clock::now();
  for (auto _ : state) {
    map = draw_boundary(boundary, path);
    if (!map) {
      state.SkipWithError("drawing failed");
      return;
    }
  }
  report(state, start, map->tile_count(), map->data_tile_count());
}
BENCHMARK(BM_BoundaryDrawing)->Apply(boundary_sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawn file's bytes written anew by hand: the header and each data
// block an entry reaches, one pwrite each, then one fdatasync.
void BM_BoundaryDrawingFloor(benchmark::State& state) {
  BenchFolder folder("boundary_drawing_bench");
  BoundaryMap boundary(kBufferFt);
  if (!set_up(state, folder, boundary)) return;
  const std::shared_ptr<TileMap> map = draw_boundary(boundary, folder.file("plantable.tm"));
  FStreamSegmentedFile drawn(folder.file("plantable.tm"), false);
  Segment header;
  if (!map || !drawn.read(0, tile_file::header_v12::kSize, header)) {
    state.SkipWithError("drawing failed");
    return;
  }
  const uint32_t block_bytes = tile_bytes(kBits);
  std::vector<Segment> blocks;
  for (uint32_t slot = 0; slot < tile_file::kSlotCount; ++slot) {
    const tile_file::SlotEntry entry = tile_file::read_slot(header.data, slot);
    if (!entry.used || entry.solid) continue;
    if (!drawn.read(tile_file::header_v12::kSize + entry.content * block_bytes, block_bytes, blocks.emplace_back())) {
      state.SkipWithError("unreadable block");
      return;
    }
  }
  const std::string path = folder.file("floor.tm");
  bool written = true;
  const auto start = Clock::now();
  for (auto _ : state) {
    std::remove(path.c_str());
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    written &= descriptor >= 0;
    for (const Segment& block : blocks) {
      written &= ::pwrite(descriptor, block.data, block.length, block.offset) == static_cast<ssize_t>(block.length);
    }
    written &= ::pwrite(descriptor, header.data, header.length, 0) == static_cast<ssize_t>(header.length);
    written &= ::fdatasync(descriptor) == 0;
    if (descriptor >= 0) ::close(descriptor);
  }
  if (!written) state.SkipWithError("a write failed");
  report(state, start, map->tile_count(), static_cast<uint32_t>(blocks.size()));
}
BENCHMARK(BM_BoundaryDrawingFloor)->Apply(boundary_sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
