// Sources of tiles and tile maps, and the format every map carries. Maps are
// made with make_shared and held through shared pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geo/map_point.h"

namespace veltrin::mapping {

class Tile;

struct TileMapFormat {
  uint32_t reserved_a = 0;
  uint32_t reserved_b = 1024;
  uint32_t reserved_c = 0;
  int32_t pixel_type = -1;
  uint32_t zoom = 20;
  uint32_t bits_per_pixel = 0;

  // Pixel type 1 -> 1 bit, 2 -> 8, 3 and 4 -> 32, 5 -> 16, any other -> 0.
  static TileMapFormat from_pixel_type(int32_t type, uint32_t zoom_level);
  friend bool operator==(const TileMapFormat&, const TileMapFormat&) = default;
};

// 1 -> 1, 8 -> 2, 24 -> 3, 32 -> 4, any other -> -1.
int32_t pixel_type_for_bits(uint32_t bits);

using TileExtents = GenericRectangle<TilePoint>;

class TileSource {
 public:
  explicit TileSource(const TileMapFormat& map_format) : format(map_format) {}
  virtual ~TileSource() = default;

  // The tile at point (maps give a white tile where they hold none); null
  // only on failure.
  virtual std::shared_ptr<Tile> get_tile(TilePoint point) = 0;
  // An independent source over the same tiles, or null when the kind has none.
  virtual std::shared_ptr<TileSource> clone() = 0;

  TileMapFormat format;
};

class TileMap : public TileSource {
 public:
  using TileSource::TileSource;

  // Stores the tile's current pixels; true on success.
  virtual bool write_tile(const std::shared_ptr<Tile>& tile) = 0;
  // Appends the points of the tiles the map holds.
  virtual void list_tiles(std::vector<TilePoint>& points) = 0;
  virtual TileExtents extents() = 0;
  virtual void include_point(TilePoint point) = 0;
  virtual uint32_t tile_count() = 0;
  virtual uint32_t data_tile_count() = 0;
  // Stores from begin_batch to end_batch may be held back and made durable
  // together by end_batch, false when that fails; a map let go inside a
  // batch may keep none of them. Maps without storage do nothing.
  virtual void begin_batch() {}
  virtual bool end_batch() { return true; }
  // Stores the tile at point as every pixel value without its pixels, when
  // the map can (nobody holds the tile); false, nothing changed, when it
  // cannot: the caller then paints the tile.
  virtual bool store_uniform(TilePoint /*point*/, uint32_t /*value*/) { return false; }
};

}  // namespace veltrin::mapping
