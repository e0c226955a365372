// The tile map stored in a tile file: a handle of its own on the file over
// the header shared by every map of that file. One thread uses an object at
// a time; clone gives another thread its own.
#pragma once

#include <memory>

#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {

class FileTileMapHeader;
class SegmentedFile;

class FileTileMap : public TileMap {
 public:
  // header must have been opened or created successfully.
  explicit FileTileMap(std::shared_ptr<FileTileMapHeader> header);

  std::shared_ptr<Tile> get_tile(TilePoint point) override;
  std::shared_ptr<TileSource> clone() override;
  bool write_tile(const std::shared_ptr<Tile>& tile) override;
  void list_tiles(std::vector<TilePoint>& points) override;
  TileExtents extents() override;
  void include_point(TilePoint point) override;
  uint32_t tile_count() override;
  uint32_t data_tile_count() override;
  void begin_batch() override;
  bool end_batch() override;
  // Within a batch only.
  bool store_uniform(TilePoint point, uint32_t value) override;

  const std::shared_ptr<FileTileMapHeader>& header() const { return header_; }

 private:
  // A failed handle stays failed: the next operation gets a fresh one.
  void renew_handle();

  std::shared_ptr<FileTileMapHeader> header_;
  std::shared_ptr<SegmentedFile> file_;
};

}  // namespace veltrin::mapping
