// One map slot of the mapping I/O thread: the clone of a map it writes
// tiles to. A tile file write that failed in a way that may heal (the table
// still has room for the tile) is logged once and tried again after the
// slot's next write, and a last time before the slot's map is replaced.
#pragma once

#include <memory>
#include <vector>

namespace veltrin::mapping {

class FileTileMapHeader;
class Tile;
class TileMap;

class MapSlot {
 public:
  MapSlot() = default;
  MapSlot(const MapSlot&) = delete;
  MapSlot& operator=(const MapSlot&) = delete;
  ~MapSlot();

  // Tries the failed tiles a last time on the old map, then takes map.
  void set_map(std::shared_ptr<TileMap> map);
  const std::shared_ptr<TileMap>& map() const { return map_; }
  // Stores tile in the slot's map, then tries the failed tiles again.
  void write(const std::shared_ptr<Tile>& tile);

 private:
  void forget_failed(const Tile& tile);
  void retry_failed();
  void drop_failed();

  std::shared_ptr<TileMap> map_;
  // Only tile files get retries; null otherwise.
  std::shared_ptr<FileTileMapHeader> header_;
  std::vector<std::shared_ptr<Tile>> failed_;
};

}  // namespace veltrin::mapping
