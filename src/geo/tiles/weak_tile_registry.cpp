// The weak tile set: a tile handed out carries a strong reference to the
// set, and its deleter hands it to on_release once the last user lets go.
#include "geo/tiles/weak_tile_registry.h"

#include <mutex>
#include <unordered_map>
#include <utility>

#include "geo/tiles/tile.h"

namespace veltrin::mapping {

struct WeakTileRegistryImpl {
  explicit WeakTileRegistryImpl(std::function<void(Tile*)> release) : on_release(std::move(release)) {}

  // Runs when the last user of tile let go.
  void release(Tile* tile) {
    std::lock_guard<std::mutex> hold(lock);
    auto it = tiles.find(tile->point());
    if (it != tiles.end() && it->second.expired()) tiles.erase(it);
    on_release(tile);
  }

  std::function<void(Tile*)> on_release;
  std::unordered_map<TilePoint, std::weak_ptr<Tile>, TilePointHash> tiles;
  std::mutex lock;
};

WeakTileRegistry::WeakTileRegistry(std::function<void(Tile*)> on_release)
    : impl_(std::make_shared<WeakTileRegistryImpl>(std::move(on_release))) {}

std::shared_ptr<Tile> WeakTileRegistry::get(TilePoint point, const std::function<Tile*(TilePoint)>& create) {
  {
    std::lock_guard<std::mutex> hold(impl_->lock);
    auto it = impl_->tiles.find(point);
    if (it != impl_->tiles.end()) {
      if (std::shared_ptr<Tile> live = it->second.lock()) return live;
    }
  }
  Tile* made = create(point);
  if (made == nullptr) return nullptr;
  // Should the control block not be made, the deleter releases the tile at once.
  std::shared_ptr<Tile> fresh(made, [impl = impl_](Tile* tile) { impl->release(tile); });
  std::shared_ptr<Tile> winner;
  {
    std::lock_guard<std::mutex> hold(impl_->lock);
    auto [it, inserted] = impl_->tiles.try_emplace(point, fresh);
    if (!inserted) {
      winner = it->second.lock();
      if (!winner) it->second = fresh;
    }
  }
  if (!winner) return fresh;
  fresh.reset();  // another thread was faster: this one is released now
  return winner;
}

bool WeakTileRegistry::holds(TilePoint point) const {
  std::lock_guard<std::mutex> hold(impl_->lock);
  const auto it = impl_->tiles.find(point);
  return it != impl_->tiles.end() && !it->second.expired();
}

}  // namespace veltrin::mapping
