// Packets of the planter control inbox. Release them with
// release_planter_control_packet.
#pragma once

#include <cstdint>
#include <memory>

#include "config/config_ref.h"
#include "thread_comm/message_pool.h"

namespace veltrin::protobuf {
class ClientFarmFieldSingleConfig;
}

enum PlanterControlInType : int32_t {
  // The configuration to work with from now on.
  PLANTER_CONTROL_IN_SET_CONFIG = 17,
  // The selected field, or none: apply the current configuration again and
  // reread the debug switches.
  PLANTER_CONTROL_IN_SELECTED_FIELD = 18,
};

struct PlanterControlSetConfigPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
};

struct PlanterControlFieldPacket {
  int32_t type;
  veltrin::protobuf::ClientFarmFieldSingleConfig* field;
};

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_planter_control_packet(void* packet) {
  if (*static_cast<const int32_t*>(packet) == PLANTER_CONTROL_IN_SET_CONFIG) {
    std::destroy_at(static_cast<PlanterControlSetConfigPacket*>(packet));
  }
  release_packet(packet);
}
