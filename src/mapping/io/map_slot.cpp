/*
 * Writes tiles to the current map and keeps those that failed, so that each later write tries them
 * again. A failed tile is kept only if the map has a file header that says it can be stored.
 * Changing the map or destroying the slot makes a last attempt and logs what is lost.
 */
#include "mapping/io/map_slot.h"

#include <algorithm>
#include <cstdint>

#include "debuglog/debug_log.h"
#include "geo/storage/file_tile_map.h"
#include "geo/storage/file_tile_map_header.h"
#include "geo/tiles/tile.h"
#include "platform/clock.h"

namespace veltrin::mapping {

MapSlot::~MapSlot() { drop_failed(); }

void MapSlot::set_map(std::shared_ptr<TileMap> map) {
  // Must come before map_ changes, since the waiting tiles belong to the old map.
  drop_failed();
  map_ = std::move(map);
  const auto* file_map = dynamic_cast<const FileTileMap*>(map_.get());
  header_ = file_map != nullptr ? file_map->header() : nullptr;
}

void MapSlot::write(const std::shared_ptr<Tile>& tile) {
  const bool written = map_->write_tile(tile);
  if (written) forget_failed(*tile);
  retry_failed();
  if (written || header_ == nullptr || !header_->can_store(tile->point())) return;
  // Compares pointers, so a tile object waits at most once.
  const bool known = std::any_of(failed_.begin(), failed_.end(),
                                 [&tile](const std::shared_ptr<Tile>& failed) { return failed == tile; });
  if (known) return;
  debug_printf(DLOG_TS "MIO: Failed to write tile at %u,%u\n", get_current_time_us(), tile->point().x, tile->point().y);
  failed_.push_back(tile);
}

void MapSlot::forget_failed(const Tile& tile) {
  std::erase_if(failed_, [&tile](const std::shared_ptr<Tile>& failed) { return failed.get() == &tile; });
}

void MapSlot::retry_failed() {
  // A tile that lost its chance of a slot meanwhile is given up too.
  std::erase_if(failed_, [this](const std::shared_ptr<Tile>& failed) {
    // header_ cannot be null here: without one, write() puts nothing in failed_.
    return map_->write_tile(failed) || !header_->can_store(failed->point());
  });
}

void MapSlot::drop_failed() {
  if (failed_.empty()) return;
  retry_failed();
  for (const std::shared_ptr<Tile>& tile : failed_) {
    debug_printf(DLOG_TS "MIO: Dropped unwritten tile at %u,%u\n", get_current_time_us(), tile->point().x,
                 tile->point().y);
  }
  failed_.clear();
}

}  // namespace veltrin::mapping
