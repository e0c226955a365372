// Commands to the data processing thread (PROC_CMD_ types). Packets that
// carry a configuration must be released with release_data_proc_packet.
#pragma once

#include <cstdint>
#include <memory>

#include "config/config_ref.h"
#include "thread_comm/message_pool.h"

enum DataProcCommand : int32_t {
  PROC_CMD_SELECTED_FIELD_CHANGED = 1,
  // A new configuration whose electric drives or Kalvorn down force changed:
  // the modules are reset as well.
  PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET = 2,
  // A new configuration whose active crop changed.
  PROC_CMD_CHANGE_CONFIG_CROP = 3,
  // A new configuration whose row or drive layout changed.
  PROC_CMD_CHANGE_CONFIG_LAYOUT = 4,
  // Any other new configuration or configuration data.
  PROC_CMD_CHANGE_CONFIG = 5,
  PROC_CMD_DISPLAY_CONFIG_CHANGED = 6,
  // The system clock was set; no payload.
  PROC_CMD_SYSTEM_CLOCK_CHANGED = 7,
};

// PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET, _LAYOUT, _CROP and PROC_CMD_CHANGE_CONFIG.
struct DataProcConfigPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
};

inline bool data_proc_packet_carries_config(int32_t type) {
  return type >= PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET && type <= PROC_CMD_CHANGE_CONFIG;
}

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_data_proc_packet(void* packet) {
  if (data_proc_packet_carries_config(*static_cast<const int32_t*>(packet))) {
    std::destroy_at(static_cast<DataProcConfigPacket*>(packet));
  }
  release_packet(packet);
}
