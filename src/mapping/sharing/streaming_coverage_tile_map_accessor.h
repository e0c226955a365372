// Reads a tile's pixel bytes for sending and ORs received bytes into the
// local tile, each through a clone of the shared map of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace veltrin::mapping {

class Tile;
class TileMap;

class StreamingCoverageTileMapAccessor {
 public:
  using TileReceived = std::function<void(const std::shared_ptr<Tile>&)>;

  StreamingCoverageTileMapAccessor(const std::shared_ptr<TileMap>& map, TileReceived on_received);

  // Empty when the map has no tile there.
  std::string read(uint32_t x, uint32_t y);
  void write(uint32_t x, uint32_t y, uint32_t z, const std::string& bytes);

 private:
  std::shared_ptr<TileMap> reader_;
  std::shared_ptr<TileMap> writer_;
  TileReceived on_received_;
};

}  // namespace veltrin::mapping
