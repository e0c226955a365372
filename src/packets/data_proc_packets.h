// Commands to the data processing thread (PROC_CMD_ types). Packets that
// carry a configuration must be released with release_data_proc_packet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
  // Create and select a new field.
  PROC_CMD_NEW_FIELD = 52,
};

// PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET, _LAYOUT, _CROP and PROC_CMD_CHANGE_CONFIG.
struct DataProcConfigPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
};

// PROC_CMD_NEW_FIELD. The client and farm names count only when their keep
// flag is 0.
struct DataProcNewFieldPacket {
  int32_t type;
  std::string field_name;
  uint8_t keep_current_client;
  std::string client_name;
  uint8_t keep_current_farm;
  std::string farm_name;
};

inline bool data_proc_packet_carries_config(int32_t type) {
  return type >= PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET && type <= PROC_CMD_CHANGE_CONFIG;
}

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_data_proc_packet(void* packet) {
  const int32_t type = *static_cast<const int32_t*>(packet);
  if (data_proc_packet_carries_config(type)) {
    std::destroy_at(static_cast<DataProcConfigPacket*>(packet));
  } else if (type == PROC_CMD_NEW_FIELD) {
    std::destroy_at(static_cast<DataProcNewFieldPacket*>(packet));
  }
  release_packet(packet);
}
