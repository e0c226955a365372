// The posts to the mapping I/O thread and the tile status updates.
#include <memory>
#include <new>

#include "debuglog/debug_log.h"
#include "geo/tiles/tile.h"
#include "mapping/io/mapping_io_thread.h"
#include "options/options.h"
#include "packets/mapping_control_packets.h"
#include "packets/mapping_io_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {

void send_mapping_io_set_map(int32_t slot, std::shared_ptr<TileMap> map, const std::string& uuid) {
  ThreadComm::mapping_io_in_post(new ThreadComm::mapping_io_in_set_map(slot, std::move(map), uuid));
}

void send_mapping_io_write_tile(int32_t slot, std::shared_ptr<Tile> tile) {
  if (opt::d_show_tile_status && tile != nullptr) {
    update_tile_status(tile, TILE_STATUS_QUEUED, 0);
    debug_printf(DLOG_TS "MIO: Writing tile at %u,%u\n", get_current_time_us(), tile->point().x, tile->point().y);
  }
  ThreadComm::mapping_io_in_post(new ThreadComm::mapping_io_in_write_tile(slot, std::move(tile)));
}

void send_mapping_io_tractor_location(MapPoint location) {
  ThreadComm::mapping_io_in_post(new ThreadComm::mapping_io_in_tractor_location(location));
}

void update_tile_status(const std::shared_ptr<Tile>& tile, uint32_t set, uint32_t clear) {
  std::atomic<uint32_t>& status = tile->status();
  uint32_t old_value = status.load();
  uint32_t new_value = 0;
  do {
    new_value = (old_value | set) & ~clear;
  } while (!status.compare_exchange_weak(old_value, new_value));
  debug_printf(DLOG_TS "MIO: Tile %u,%u status %x |= %x &= ~%x = %x\n", get_current_time_us(), tile->point().x,
               tile->point().y, old_value, set, clear, new_value);
  void* memory = ThreadComm::mapping_control_in_alloc(sizeof(MappingControlTilePacket));
  ThreadComm::mapping_control_in_post(new (memory)
                                          MappingControlTilePacket{MAPPING_CONTROL_IN_TILE_STATUS_CHANGED, tile});
}

}  // namespace veltrin::mapping
