// The file tile map's operations, forwarded to its header through its own
// handle.
#include "geo/storage/file_tile_map.h"

#include "geo/storage/file_tile_map_header.h"
#include "geo/storage/segmented_file.h"

namespace veltrin::mapping {

// The base starts with a default format, which read_format then replaces from the header's zoom
// and depth. The handle comes from header_ and not from the parameter, which has been moved from
// by then; this relies on header_ being declared before file_.
FileTileMap::FileTileMap(std::shared_ptr<FileTileMapHeader> header)
    : TileMap(TileMapFormat{}), header_(std::move(header)), file_(header_->new_handle()) {
  header_->read_format(format);
}

// When no fresh handle can be had the old one stays, so a failed renewal never leaves file_ null.
void FileTileMap::renew_handle() {
  if (std::shared_ptr<SegmentedFile> fresh = header_->new_handle()) file_ = std::move(fresh);
}

std::shared_ptr<Tile> FileTileMap::get_tile(TilePoint point) {
  bool read_failed = false;
  std::shared_ptr<Tile> tile = header_->get_tile(point, file_, &read_failed);
  // The failure shows only in this flag: the tile returned with it is a blank one, not null.
  if (read_failed) renew_handle();
  return tile;
}

std::shared_ptr<TileSource> FileTileMap::clone() { return std::make_shared<FileTileMap>(header_); }

bool FileTileMap::write_tile(const std::shared_ptr<Tile>& tile) {
  const bool stored = header_->flush_tile(file_, tile);
  if (!stored) renew_handle();
  return stored;
}

void FileTileMap::list_tiles(std::vector<TilePoint>& points) { header_->list_tiles(points); }

TileExtents FileTileMap::extents() { return header_->extents(); }

void FileTileMap::include_point(TilePoint point) { header_->include_point(point); }

uint32_t FileTileMap::tile_count() { return header_->tile_count(); }

uint32_t FileTileMap::data_tile_count() { return header_->data_block_count(); }

void FileTileMap::begin_batch() {
  if (!header_->begin_batch(*file_)) renew_handle();
}

bool FileTileMap::end_batch() {
  const bool stored = header_->end_batch(*file_);
  if (!stored) renew_handle();
  return stored;
}

bool FileTileMap::store_uniform(TilePoint point, uint32_t value) {
  // Inside a batch a uniform store writes nothing to the file, as its header change waits for
  // end_batch. A false result therefore says nothing about the handle, and it is not renewed.
  return header_->store_uniform(*file_, point, value);
}

}  // namespace veltrin::mapping
