// Check-out, check-in and eviction of the write cache's buffers.
#include "geo/cache/tile_write_cache.h"

#include <algorithm>

#include "geo/tiles/tile.h"

namespace veltrin::mapping {

TileWriteCache::TileWriteCache(std::shared_ptr<TileMap> map, int32_t capacity)
    : TileCache(map, capacity, [](const std::shared_ptr<Tile>& tile) { return tile->begin_write(); }),
      map_(std::move(map)),
      writer_(
          [](const std::shared_ptr<TileMap>& target, const std::shared_ptr<Tile>& tile) { target->write_tile(tile); }) {
  set_on_evict([this](Entry& entry) {
    if (write_back(entry) && writer_) writer_(map_, entry.tile);
  });
}

TileWriteCache::~TileWriteCache() {
  set_on_evict(EntryCallback{});
  write_back_all();
}

std::shared_ptr<TileData> TileWriteCache::get_write_data(TilePoint point) {
  Entry* entry = lookup(point);
  if (entry == nullptr) return nullptr;
  if (!entry->value) entry->value = entry->tile->begin_write();
  if (change_callback_ && std::find(announced_.begin(), announced_.end(), entry->tile.get()) == announced_.end()) {
    announced_.push_back(entry->tile.get());
    change_callback_(entry->tile);
  }
  return entry->value;
}

bool TileWriteCache::fill_tile(TilePoint point, uint32_t value) {
  if (!change_callback_ && !holds(point) && map_->store_uniform(point, value)) return true;
  const std::shared_ptr<TileData> data = get_write_data(point);
  if (!data) return false;
  // A buffer shorter than a tile at the map's depth is not filled.
  if (data->segment.data != nullptr && data->segment.length >= tile_bytes(format.bits_per_pixel)) data->fill(value);
  return true;
}

bool TileWriteCache::write_back(Entry& entry) {
  std::erase(announced_, entry.tile.get());
  if (!entry.value) return true;
  const bool pending = entry.tile->end_write(entry.value);
  entry.value.reset();
  return !pending || entry.tile->merge();
}

void TileWriteCache::write_back_all() {
  for_each_entry([this](Entry& entry) { write_back(entry); });
}

std::shared_ptr<TileSource> TileWriteCache::clone() {
  std::shared_ptr<TileMap> map_clone = std::dynamic_pointer_cast<TileMap>(map_->clone());
  if (!map_clone) return nullptr;
  auto copy = std::make_shared<TileWriteCache>(std::move(map_clone), static_cast<int32_t>(capacity()));
  copy->set_writer(writer_);
  return copy;
}

}  // namespace veltrin::mapping
