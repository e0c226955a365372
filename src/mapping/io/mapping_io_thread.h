// The mapping I/O thread: writes coverage tiles to their files, shares the
// planted ones, and follows the tractor for the tiles around it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geo/map_point.h"

namespace veltrin::mapping {

class Tile;
class TileMap;

inline constexpr uint32_t TILE_STATUS_MODIFIED = 0x1;
inline constexpr uint32_t TILE_STATUS_QUEUED = 0x2;
inline constexpr uint32_t TILE_STATUS_WRITING = 0x4;

// Slot 0: planted map (shared with the cloud); slot 1: overplanted map.
inline constexpr int32_t kPlantedMapSlot = 0;
inline constexpr int32_t kOverplantedMapSlot = 1;

// Once, before the mapping control loop; false when no thread could start.
bool start_mapping_io_thread();
// Posts the stop packet and joins; every packet posted before it is handled.
void stop_mapping_io_thread();

void send_mapping_io_set_map(int32_t slot, std::shared_ptr<TileMap> map, const std::string& uuid);
void send_mapping_io_write_tile(int32_t slot, std::shared_ptr<Tile> tile);
void send_mapping_io_tractor_location(MapPoint location);
// Only while d_show_tile_status is on: changes the tile's status bits,
// logs the change and asks the mapping control thread to redraw it.
void update_tile_status(const std::shared_ptr<Tile>& tile, uint32_t set, uint32_t clear);

}  // namespace veltrin::mapping
