// The GUI data packet that carries a configuration data snapshot.
#pragma once

#include <cstdint>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "config/config_ref.h"
#include "thread_comm/gui_packets.h"
#include "thread_comm/message_pool.h"

// GUI_DATA_IN_CONFIG_DATA: the planter configuration and the selected field.
struct GuiConfigDataPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_field;
};

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_gui_packet(void* packet) {
  if (*static_cast<const int32_t*>(packet) == GUI_DATA_IN_CONFIG_DATA) {
    std::destroy_at(static_cast<GuiConfigDataPacket*>(packet));
  }
  release_packet(packet);
}
