// Packets of the mapping I/O inbox. Each is a class packet: delete it when
// handled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geo/map_point.h"
#include "thread_comm/mapping_io_inbox.h"

namespace veltrin::mapping {
// Forward declarations are enough here because a shared_ptr can be held, moved and destroyed with
// an incomplete type; code that dereferences the map or tile needs the full definition.
class Tile;
class TileMap;
}  // namespace veltrin::mapping

namespace ThreadComm {

enum MappingIoInType : int32_t {
  MAPPING_IO_IN_STOP = 0,
  MAPPING_IO_IN_SET_MAP = 1,
  MAPPING_IO_IN_WRITE_TILE = 2,
  MAPPING_IO_IN_STREAMING_COVERAGE_STATE = 3,
  MAPPING_IO_IN_TRACTOR_LOCATION = 4,
};

// Inherits the base constructors, so each concrete packet below passes its own type value and a
// receiver can pick the matching cast from it.
class mapping_io_in_packet : public MappingIoInPacket {
 public:
  using MappingIoInPacket::MappingIoInPacket;
};

// The packet is a co-owner of the map, so the TileMap lives at least until the packet is deleted,
// even if the sender drops its own reference.
class mapping_io_in_set_map : public mapping_io_in_packet {
 public:
  mapping_io_in_set_map(int32_t slot_index, std::shared_ptr<veltrin::mapping::TileMap> tile_map, std::string field_uuid)
      : mapping_io_in_packet(MAPPING_IO_IN_SET_MAP),
        slot(slot_index),
        map(std::move(tile_map)),
        uuid(std::move(field_uuid)) {}
  int32_t slot;
  std::shared_ptr<veltrin::mapping::TileMap> map;
  std::string uuid;
};

// Shares the tile and does not copy it: changes made through another owner after posting are
// visible to the receiver too.
class mapping_io_in_write_tile : public mapping_io_in_packet {
 public:
  mapping_io_in_write_tile(int32_t slot_index, std::shared_ptr<veltrin::mapping::Tile> written)
      : mapping_io_in_packet(MAPPING_IO_IN_WRITE_TILE), slot(slot_index), tile(std::move(written)) {}
  int32_t slot;
  std::shared_ptr<veltrin::mapping::Tile> tile;
};

class mapping_io_in_streaming_coverage_state : public mapping_io_in_packet {
 public:
  explicit mapping_io_in_streaming_coverage_state(bool on)
      : mapping_io_in_packet(MAPPING_IO_IN_STREAMING_COVERAGE_STATE), enabled(on) {}
  bool enabled;
};

class mapping_io_in_tractor_location : public mapping_io_in_packet {
 public:
  explicit mapping_io_in_tractor_location(veltrin::mapping::MapPoint point)
      : mapping_io_in_packet(MAPPING_IO_IN_TRACTOR_LOCATION), location(point) {}
  // Held by value, so this packet shares no ownership with its sender.
  veltrin::mapping::MapPoint location;  // zoom 23
};

}  // namespace ThreadComm
