// What the mapping I/O thread does with each packet: keeps the two map
// slots, writes tiles into them and passes planted tiles, the tractor's
// position and the streaming state on for sharing.
#pragma once

#include <memory>
#include <string>

#include "geo/map_point.h"
#include "mapping/io/map_slot.h"
#include "thread_comm/mapping_io_inbox.h"

namespace veltrin::mapping {

class Tile;
class TileMap;

// The coverage sharing the handler feeds.
class MappingIoSharing {
 public:
  virtual ~MappingIoSharing() = default;
  virtual void set_map(std::shared_ptr<TileMap> map, const std::string& uuid) = 0;
  virtual void set_tractor_location(MapPoint location) = 0;
  virtual void write_tile(std::shared_ptr<Tile> tile) = 0;
  virtual void set_streaming_coverage_mode(bool enabled) = 0;
};

class MappingIoHandler {
 public:
  explicit MappingIoHandler(MappingIoSharing& sharing) : sharing_(sharing) {}

  // False for the stop packet.
  bool handle(const ThreadComm::MappingIoInPacket& packet);

 private:
  void set_map(int32_t slot, const std::shared_ptr<TileMap>& map, const std::string& uuid);
  void write_tile(int32_t slot, const std::shared_ptr<Tile>& tile);

  MappingIoSharing& sharing_;
  MapSlot slots_[2];
};

}  // namespace veltrin::mapping
