// The tiles of a map that somebody still holds, at most one per tile point.
// It keeps none alive: a tile lives exactly as long as its users.
#pragma once

#include <functional>
#include <memory>

#include "geo/map_point.h"

namespace veltrin::mapping {

class Tile;
struct WeakTileRegistryImpl;

class WeakTileRegistry {
 public:
  // on_release gets every handed-out tile once its last user let go, under
  // the registry's lock; it must not call back into the registry.
  explicit WeakTileRegistry(std::function<void(Tile*)> on_release);

  // The live tile of point, otherwise create(point) registered; empty when
  // create gives null. create runs without the lock.
  std::shared_ptr<Tile> get(TilePoint point, const std::function<Tile*(TilePoint)>& create);
  // Whether somebody holds the tile of point.
  bool holds(TilePoint point) const;

 private:
  std::shared_ptr<WeakTileRegistryImpl> impl_;
};

}  // namespace veltrin::mapping
