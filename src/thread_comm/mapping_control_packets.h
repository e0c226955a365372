// Packets of the mapping control inbox. Release them with
// release_mapping_control_packet.
#pragma once

#include <cstdint>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "config/config_ref.h"
#include "thread_comm/message_pool.h"

enum MappingControlInType : int32_t {
  // The liquid or granular product drives changed; no payload.
  MAPPING_CONTROL_IN_PRODUCT_DRIVES_CHANGED = 1,
  MAPPING_CONTROL_IN_SELECTED_FIELD = 9,
  MAPPING_CONTROL_IN_SET_CONFIG = 10,
};

struct MappingControlFieldPacket {
  int32_t type;
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_field;
};

struct MappingControlSetConfigPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
};

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_mapping_control_packet(void* packet) {
  switch (*static_cast<const int32_t*>(packet)) {
    case MAPPING_CONTROL_IN_SELECTED_FIELD:
      std::destroy_at(static_cast<MappingControlFieldPacket*>(packet));
      break;
    case MAPPING_CONTROL_IN_SET_CONFIG:
      std::destroy_at(static_cast<MappingControlSetConfigPacket*>(packet));
      break;
    default:
      break;
  }
  release_packet(packet);
}
