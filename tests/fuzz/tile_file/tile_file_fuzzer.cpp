// The tile file header on any bytes, opened read-only: opening repairs or
// refuses it, never reads out of bounds, and an opened file lists exactly
// tile_count tiles, which read as tiles (the first 64 of them, as a lookup
// in a damaged table may walk all of it); each listed tile is found, also
// through the slot index of a crowded table.
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/fstream_segmented_file.h"
#include "geo/storage/read_only_segmented_file.h"
#include "geo/tiles/tile.h"

using namespace veltrin::mapping;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile file;
  file.assign(data, size);
  auto header = std::make_shared<FileTileMapHeader>();
  auto handle = std::make_shared<ReadOnlySegmentedFile>(std::make_shared<FStreamSegmentedFile>(file.path(), false));
  if (!header->open(handle)) return 0;
  auto map = std::make_shared<FileTileMap>(header);
  std::vector<TilePoint> points;
  map->list_tiles(points);
  if (points.size() != map->tile_count()) std::abort();
  const bool known_depth = map->format.bits_per_pixel != 0;
  if (points.size() > 64) points.resize(64);
  const std::size_t listed = points.size();
  points.insert(points.end(), {TilePoint{0, 0}, TilePoint{524288, 524288}, TilePoint{1u << 23, 5}});
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::shared_ptr<Tile> tile = map->get_tile(points[i]);
    if (!tile && known_depth && i < listed) std::abort();
    if (!tile) continue;
    if (!known_depth) std::abort();
    const std::shared_ptr<TileData> pixels = tile->get_data();
    if (!pixels->solid && pixels->segment.length != tile_bytes(map->format.bits_per_pixel)) std::abort();
  }
  TileMapFormat format;
  header->read_format(format);
  (void)map->data_tile_count();
  (void)map->extents();
  (void)header->year();
  (void)header->month();
  return 0;
}
