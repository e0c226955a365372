// Writes tiles into the 8-bit tile file named by its argument for ever:
// 40 tile points (pairs sharing a home slot), generation g = 1..250 as all
// bytes g with the first g + 1, every 7th write solid g, every 11th white.
// Writes one byte to stdout after its first stored tile. The kill test
// kills it at random moments.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/storage/tile_file_header.h"
#include "geo/tiles/tile.h"

using veltrin::mapping::FileTileMap;
using veltrin::mapping::Tile;
using veltrin::mapping::TileData;
using veltrin::mapping::TilePoint;

namespace {

constexpr uint32_t kTilePoints = 40;

TilePoint loop_point(uint32_t index) {
  const uint32_t base = 300 + index / 2;
  return TilePoint{index % 2 == 0 ? base : base + veltrin::mapping::tile_file::kSlotCount, 9};
}

bool store(FileTileMap& map, uint32_t write, uint32_t generation) {
  std::shared_ptr<Tile> tile = map.get_tile(loop_point(write % kTilePoints));
  if (!tile) return false;
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  if (write % 11 == 0) {
    buffer->fill(0);
  } else {
    buffer->fill(generation);
    if (write % 7 != 0) buffer->segment.data[0] = static_cast<uint8_t>(generation + 1);
  }
  tile->end_write(buffer);
  tile->merge();
  return map.write_tile(tile);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::shared_ptr<FileTileMap> map = veltrin::mapping::open_file_tile_map(argv[1], 20, 8);
  if (!map) return 1;
  bool told = false;
  for (uint32_t write = 1;; ++write) {
    if (!store(*map, write, 1 + write % 250)) return 1;
    if (!told) {
      told = ::write(STDOUT_FILENO, "s", 1) == 1;
      if (!told) return 1;
    }
  }
}
