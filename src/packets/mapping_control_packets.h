// Packets of the mapping control inbox. Release them with
// release_mapping_control_packet.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "config/config_ref.h"
#include "thread_comm/message_pool.h"

namespace veltrin::mapping {
class Tile;
}  // namespace veltrin::mapping

enum MappingControlInType : int32_t {
  // Load the prescription map again (the product drives changed); no payload.
  MAPPING_CONTROL_IN_LOAD_PRESCRIPTION = 1,
  MAPPING_CONTROL_IN_RESET_VR_MAP = 2,
  MAPPING_CONTROL_IN_LOAD_BOUNDARY = 3,
  MAPPING_CONTROL_IN_RESET_PLANTABLE_MAP = 4,
  MAPPING_CONTROL_IN_RESET_SWATH_MAPS = 5,
  // A planter location block (MappingControlPlanterLocationPacket).
  MAPPING_CONTROL_IN_PLANTING_LOCATION = 6,
  MAPPING_CONTROL_IN_UPDATE_GUI_SETTINGS = 7,
  // A field was selected (MappingControlFieldPacket).
  MAPPING_CONTROL_IN_FIELD_CHANGED = 8,
  // The selected field's settings as the configuration manager saved them
  // (MappingControlFieldPacket).
  MAPPING_CONTROL_IN_FIELD_CONFIG = 9,
  MAPPING_CONTROL_IN_PLANTER_CONFIG = 10,
  MAPPING_CONTROL_IN_NOP = 12,
  // Delete the swath coverage of the selected field; no payload, or a
  // MappingControlValuePacket with the delete request (1 at the start of a
  // GPS simulation file).
  MAPPING_CONTROL_IN_DELETE_SWATH_DATA = 13,
  MAPPING_CONTROL_IN_DRAW_COVERAGE_ALWAYS = 14,
  MAPPING_CONTROL_IN_SET_GUI_MAP_BASE = 15,
  MAPPING_CONTROL_IN_SWATH_MAPS_BUSY = 16,
  MAPPING_CONTROL_IN_SWATH_MAPS_READY = 17,
  // MappingControlFloatPacket with the target seed spacing.
  MAPPING_CONTROL_IN_TARGET_SEED_SPACING = 18,
  // The planting season changed (MappingControlValuePacket with the season).
  MAPPING_CONTROL_IN_CURRENT_SEASON = 19,
  // A tile came from the cloud (MappingControlRectPacket).
  MAPPING_CONTROL_IN_CLOUD_TILE_RECEIVED = 20,
  // A tile's write-progress bits changed (MappingControlTilePacket).
  MAPPING_CONTROL_IN_TILE_STATUS_CHANGED = 21,
};

inline constexpr std::size_t kPlanterLocationBytes = 928;

// A copy of the planter location block; the mapping control thread owns it
// from the post on.
struct MappingControlPlanterLocationPacket {
  int32_t type;
  std::array<uint8_t, kPlanterLocationBytes> location;
};

struct MappingControlValuePacket {
  int32_t type;
  int32_t value;
};

struct MappingControlFieldPacket {
  int32_t type;
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_field;
};

struct MappingControlPlanterConfigPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
};

// MAPPING_CONTROL_IN_TARGET_SEED_SPACING.
struct MappingControlFloatPacket {
  int32_t type;
  float value;
};

// MAPPING_CONTROL_IN_CLOUD_TILE_RECEIVED: map pixels at the planted map's zoom.
struct MappingControlRectPacket {
  int32_t type;
  uint32_t min_x;
  uint32_t min_y;
  uint32_t max_x;
  uint32_t max_y;
  uint8_t empty;
};

// MAPPING_CONTROL_IN_TILE_STATUS_CHANGED.
struct MappingControlTilePacket {
  int32_t type;
  std::shared_ptr<veltrin::mapping::Tile> tile;
};

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_mapping_control_packet(void* packet) {
  switch (*static_cast<const int32_t*>(packet)) {
    case MAPPING_CONTROL_IN_FIELD_CHANGED:
    case MAPPING_CONTROL_IN_FIELD_CONFIG:
      std::destroy_at(static_cast<MappingControlFieldPacket*>(packet));
      break;
    case MAPPING_CONTROL_IN_PLANTER_CONFIG:
      std::destroy_at(static_cast<MappingControlPlanterConfigPacket*>(packet));
      break;
    case MAPPING_CONTROL_IN_TILE_STATUS_CHANGED:
      std::destroy_at(static_cast<MappingControlTilePacket*>(packet));
      break;
    default:
      break;
  }
  release_packet(packet);
}
