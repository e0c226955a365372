#include "mapping/io/mapping_io_handler.h"

#include "geo/tiles/tile.h"
#include "geo/tiles/tile_source.h"
#include "mapping/io/mapping_io_thread.h"
#include "options/options.h"
#include "packets/mapping_io_packets.h"

namespace veltrin::mapping {
namespace {

bool known_slot(int32_t slot) { return slot == kPlantedMapSlot || slot == kOverplantedMapSlot; }

}  // namespace

bool MappingIoHandler::handle(const ThreadComm::MappingIoInPacket& packet) {
  switch (packet.type()) {
    case ThreadComm::MAPPING_IO_IN_STOP:
      return false;
    case ThreadComm::MAPPING_IO_IN_SET_MAP: {
      const auto& set = static_cast<const ThreadComm::mapping_io_in_set_map&>(packet);
      set_map(set.slot, set.map, set.uuid);
      break;
    }
    case ThreadComm::MAPPING_IO_IN_WRITE_TILE: {
      const auto& write = static_cast<const ThreadComm::mapping_io_in_write_tile&>(packet);
      write_tile(write.slot, write.tile);
      break;
    }
    case ThreadComm::MAPPING_IO_IN_STREAMING_COVERAGE_STATE:
      sharing_.set_streaming_coverage_mode(
          static_cast<const ThreadComm::mapping_io_in_streaming_coverage_state&>(packet).enabled);
      break;
    case ThreadComm::MAPPING_IO_IN_TRACTOR_LOCATION:
      sharing_.set_tractor_location(static_cast<const ThreadComm::mapping_io_in_tractor_location&>(packet).location);
      break;
    default:
      break;
  }
  return true;
}

void MappingIoHandler::set_map(int32_t slot, const std::shared_ptr<TileMap>& map, const std::string& uuid) {
  if (!known_slot(slot)) return;
  if (map == nullptr) {
    slots_[slot].set_map(nullptr);
    sharing_.set_map(nullptr, uuid);
    return;
  }
  std::shared_ptr<TileMap> clone = std::dynamic_pointer_cast<TileMap>(map->clone());
  // A map without clones of its own is shared as it is.
  if (clone == nullptr) clone = map;
  slots_[slot].set_map(clone);
  if (slot == kPlantedMapSlot) sharing_.set_map(clone, uuid);
}

void MappingIoHandler::write_tile(int32_t slot, const std::shared_ptr<Tile>& tile) {
  if (!known_slot(slot)) return;
  const std::shared_ptr<TileMap> map = slots_[slot].map();
  if (tile == nullptr || map == nullptr) return;
  if (slot == kPlantedMapSlot) sharing_.write_tile(tile);
  if (opt::d_show_tile_status) update_tile_status(tile, TILE_STATUS_WRITING, TILE_STATUS_QUEUED);
  slots_[slot].write(tile);
  if (opt::d_show_tile_status) update_tile_status(tile, 0, TILE_STATUS_WRITING);
}

}  // namespace veltrin::mapping
