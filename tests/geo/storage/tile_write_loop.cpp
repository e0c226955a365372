// Writes tiles into the 8-bit tile file named by its argument for ever:
// 40 tile points (pairs sharing a home slot), generation g = 1..250 as all
// bytes g with the first g + 1, every 7th write solid g, every 11th white
// (tile_write_loop.h). Reports the number of each write it finished as a
// line on stdout; with a batch size, writes that many in each batch and
// reports the last write of each batch once it ended. The kill test kills
// it at random moments.
//
//   tile_write_loop FILE [BATCH]
#include "tile_write_loop.h"

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "geo/storage/file_tile_map.h"
#include "geo/storage/open_tile_map.h"
#include "geo/storage/tile_file_header.h"
#include "geo/tiles/tile.h"

using veltrin::mapping::FileTileMap;
using veltrin::mapping::Tile;
using veltrin::mapping::TileData;

namespace {

using veltrin::mapping::TileWriteLoop;

bool store(FileTileMap& map, uint32_t write) {
  std::shared_ptr<Tile> tile = map.get_tile(TileWriteLoop::point(write));
  if (!tile) return false;
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  const TileWriteLoop::Content content = TileWriteLoop::content(write);
  buffer->fill(content.rest);
  buffer->segment.data[0] = content.first;
  tile->end_write(buffer);
  tile->merge();
  return map.write_tile(tile);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  const uint32_t batch = argc == 3 ? static_cast<uint32_t>(std::stoul(argv[2])) : 0;
  std::shared_ptr<FileTileMap> map = veltrin::mapping::open_file_tile_map(argv[1], 20, 8);
  if (!map) return 1;
  for (uint32_t write = 1;; ++write) {
    const bool first_of_batch = batch > 0 && write % batch == 1 % batch;
    const bool last_of_batch = batch > 0 && write % batch == 0;
    if (first_of_batch) map->begin_batch();
    if (!store(*map, write)) return 1;
    if (last_of_batch && !map->end_batch()) return 1;
    if (batch > 0 && !last_of_batch) continue;
    const std::string report = std::to_string(write) + "\n";
    if (::write(STDOUT_FILENO, report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 1;
  }
}
