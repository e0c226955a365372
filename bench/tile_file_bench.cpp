// Tile stores into a tile file at zoom 20, 1 bit per pixel: each iteration
// changes one pixel of one of 64 tiles and stores it (pixels written and
// flushed, then the header's changed ranges written and flushed), beside its
// floor: the same bytes, the 8192-byte block and the 12-byte entry, written
// by hand with pwrite and made durable by one fdatasync; and beside the same
// writes by hand in the store's order, an fdatasync after each. Items/s of
// each is the figure; the goal is a store within 1.5 times its floor.
// Files live in a fresh folder in the working folder, so on the disk the
// bench runs from, not in a memory file system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/storage/tile_file_header.h"
#include "geo/tiles/tile.h"

namespace {

using veltrin::mapping::Tile;
using veltrin::mapping::TileData;
using veltrin::mapping::TilePoint;

constexpr uint32_t kBenchTiles = 64;
constexpr uint32_t kBlockBytes = 8192;

void BM_TileFileWriteWithFlush(benchmark::State& state) {
  BenchFolder folder("tile_file_bench");
  auto map = folder.ready() ? veltrin::mapping::open_file_tile_map(folder.file("planted.tm"), 20, 1) : nullptr;
  if (!map) {
    state.SkipWithError("no tile file");
    return;
  }
  std::vector<std::shared_ptr<Tile>> tiles;
  for (uint32_t i = 0; i < kBenchTiles; ++i) tiles.push_back(map->get_tile(TilePoint{524288 + i, 524288}));
  uint32_t write = 0;
  for (auto _ : state) {
    Tile& tile = *tiles[write % kBenchTiles];
    const std::shared_ptr<TileData> buffer = tile.begin_write();
    buffer->segment.data[0] = 1;  // never uniform
    buffer->segment.data[1 + (write / kBenchTiles) % 8000] ^= 0x10;
    tile.end_write(buffer);
    tile.merge();
    if (!map->write_tile(tiles[write % kBenchTiles])) {
      state.SkipWithError("store failed");
      return;
    }
    ++write;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["data_blocks"] = map->data_tile_count();
}
BENCHMARK(BM_TileFileWriteWithFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The bytes of a store written by hand, pwrite of the 8192-byte block and
// of the 12-byte entry of its slot: with an fdatasync after each, in the
// store's order, or with one fdatasync after both, the floor of a store.
void store_by_hand(benchmark::State& state, const char* name, bool sync_each) {
  BenchFolder folder("tile_file_bench");
  const int descriptor = folder.ready() ? ::open(folder.file(name).c_str(), O_RDWR | O_CREAT, 0644) : -1;
  if (descriptor < 0) {
    state.SkipWithError("no file");
    return;
  }
  std::vector<uint8_t> header(veltrin::mapping::tile_file::header_v12::kSize, 0);
  std::vector<uint8_t> block(kBlockBytes, 1);
  uint8_t entry[veltrin::mapping::tile_file::kSlotBytes] = {1};
  bool written = ::pwrite(descriptor, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
  uint32_t write = 0;
  for (auto _ : state) {
    const uint32_t tile = write % kBenchTiles;
    block[1 + (write / kBenchTiles) % 8000] ^= 0x10;
    const off_t block_offset = static_cast<off_t>(header.size()) + static_cast<off_t>(tile) * kBlockBytes;
    written &= ::pwrite(descriptor, block.data(), block.size(), block_offset) == static_cast<ssize_t>(block.size());
    if (sync_each) written &= ::fdatasync(descriptor) == 0;
    entry[8] = static_cast<uint8_t>(write);
    written &= ::pwrite(descriptor, entry, sizeof entry, veltrin::mapping::tile_file::slot_offset(3232 + tile)) ==
               static_cast<ssize_t>(sizeof entry);
    written &= ::fdatasync(descriptor) == 0;
    ++write;
  }
  ::close(descriptor);
  if (!written) state.SkipWithError("a write failed");
  state.SetItemsProcessed(state.iterations());
}

void BM_PwriteFdatasyncBaseline(benchmark::State& state) { store_by_hand(state, "by_hand.tm", true); }
BENCHMARK(BM_PwriteFdatasyncBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PwriteOnceFdatasyncFloor(benchmark::State& state) { store_by_hand(state, "floor.tm", false); }
BENCHMARK(BM_PwriteOnceFdatasyncFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
