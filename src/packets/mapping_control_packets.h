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

enum MappingControlInType : int32_t {
  // Load the prescription map again (the product drives changed); no payload.
  MAPPING_CONTROL_IN_LOAD_PRESCRIPTION = 1,
  // A planter location block (MappingControlPlanterLocationPacket).
  MAPPING_CONTROL_IN_PLANTER_LOCATION = 6,
  // A field was selected (MappingControlFieldPacket).
  MAPPING_CONTROL_IN_FIELD_CHANGED = 8,
  // The selected field's settings as the configuration manager saved them
  // (MappingControlFieldPacket).
  MAPPING_CONTROL_IN_FIELD_CONFIG = 9,
  MAPPING_CONTROL_IN_PLANTER_CONFIG = 10,
  // Delete the swath coverage of the selected field; no payload, or a
  // MappingControlValuePacket with the delete request (1 at the start of a
  // GPS simulation file).
  MAPPING_CONTROL_IN_DELETE_SWATH = 13,
  // The planting season changed (MappingControlValuePacket with the season).
  MAPPING_CONTROL_IN_PLANTING_SEASON = 19,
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
    default:
      break;
  }
  release_packet(packet);
}
