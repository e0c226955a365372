// Tile map merge through the tiles' check-out and check-in, so it may run
// while others draw into the same maps.
#include "geo/tiles/tile_map_merge.h"

#include <cstring>
#include <vector>

#include "geo/tiles/tile.h"
#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {
namespace {

// Gives a written buffer back, merges when due, and stores the tile.
bool check_in_and_store(TileMap& map, const std::shared_ptr<Tile>& tile, const std::shared_ptr<TileData>& buffer) {
  if (tile->end_write(buffer)) tile->merge();
  return map.write_tile(tile);
}

// Copies pixels into copy, bytes of their length; solid ones filled out.
void copy_pixels(const TileData& pixels, TileData& copy) {
  if (pixels.solid) {
    copy.fill(pixels.value);
  } else if (pixels.segment.data != nullptr) {
    std::memcpy(copy.segment.data, pixels.segment.data, copy.segment.length);
  }
}

}  // namespace

bool merge_tile_maps(std::shared_ptr<TileMap> destination, std::shared_ptr<TileMap> source,
                     std::shared_ptr<TileMap> overlap) {
  bool result = true;
  std::vector<TilePoint> points;
  source->list_tiles(points);
  for (const TilePoint point : points) {
    const std::shared_ptr<Tile> from = source->get_tile(point);
    const std::shared_ptr<Tile> into = destination->get_tile(point);
    const std::shared_ptr<Tile> both = overlap ? overlap->get_tile(point) : nullptr;
    if (!from || !into || (overlap && !both)) {
      result = false;  // a map without a slot for this tile
      continue;
    }
    const std::shared_ptr<TileData> pixels = from->get_data();
    const std::shared_ptr<TileData> before = into->get_data();
    const std::shared_ptr<TileData> buffer = into->begin_write();
    std::shared_ptr<TileData> overlap_buffer;
    if (both) {
      overlap_buffer = both->begin_write();
      if (buffer == before) {
        buffer->merge(*pixels, overlap_buffer.get());
      } else {
        // The check-out is not the destination's pixels (they were solid, or
        // another writer holds them): the overlap comes from a copy of them.
        TileData copy(make_segment(before->segment.length), before->bits_per_pixel);
        copy_pixels(*before, copy);
        copy.merge(*pixels, overlap_buffer.get());
        buffer->merge(*pixels, nullptr);
      }
    } else {
      buffer->merge(*pixels, nullptr);
    }
    result = check_in_and_store(*destination, into, buffer) && result;
    if (both) result = check_in_and_store(*overlap, both, overlap_buffer) && result;
  }
  return result;
}

}  // namespace veltrin::mapping
