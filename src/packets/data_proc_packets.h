// Commands to the data processing thread (PROC_CMD_ types). Packets that
// carry a configuration or a command message must be released with
// release_data_proc_packet.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "ConnectCommands.pb.h"
#include "config/config_ref.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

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
  // The command messages, from the screens and the companion application.
  PROC_CMD_SYSTEM_COMMAND = 8,
  // An ambient light reading (DataProcLightPacket).
  PROC_CMD_AMBIENT_LIGHT = 15,
  PROC_CMD_VARIABLE_RATE_COMMAND = 16,
  PROC_CMD_SWATH_COMMAND = 17,
  PROC_CMD_DOWN_FORCE_COMMAND = 18,
  // Publish the current configuration as a PlanterCfgEvent; no payload.
  PROC_CMD_SEND_PLANTER_CONFIG = 42,
  // Create and select a new field.
  PROC_CMD_NEW_FIELD = 52,
};

// PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET, _LAYOUT, _CROP and PROC_CMD_CHANGE_CONFIG.
struct DataProcConfigPacket {
  int32_t type;
  veltrin::config::ConfigRef config;
};

// PROC_CMD_AMBIENT_LIGHT: the light sensor's reading in volts.
struct DataProcLightPacket {
  int32_t type;
  float volts;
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

// A command message constructed in place after its packet type.
template <DataProcCommand Type, typename Command>
struct DataProcCommandPacket {
  using Message = Command;
  int32_t type = Type;
  Command command;
};

using SystemCommandPacket = DataProcCommandPacket<PROC_CMD_SYSTEM_COMMAND, veltrin::protobuf::SystemCommand>;
using VariableRateCommandPacket =
    DataProcCommandPacket<PROC_CMD_VARIABLE_RATE_COMMAND, veltrin::protobuf::VariableRateCommand>;
using SwathCommandPacket = DataProcCommandPacket<PROC_CMD_SWATH_COMMAND, veltrin::protobuf::SwathCommand>;
using DownForceCommandPacket = DataProcCommandPacket<PROC_CMD_DOWN_FORCE_COMMAND, veltrin::protobuf::DownForceCommand>;

// A command packet of the data processing inbox with an empty command, to
// be filled and posted (or released).
template <typename Packet>
Packet* new_data_proc_command_packet() {
  return new (ThreadComm::data_proc_in_alloc(sizeof(Packet))) Packet();
}

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_data_proc_packet(void* packet) {
  const int32_t type = *static_cast<const int32_t*>(packet);
  if (data_proc_packet_carries_config(type)) std::destroy_at(static_cast<DataProcConfigPacket*>(packet));
  switch (type) {
    case PROC_CMD_SYSTEM_COMMAND: std::destroy_at(static_cast<SystemCommandPacket*>(packet)); break;
    case PROC_CMD_VARIABLE_RATE_COMMAND: std::destroy_at(static_cast<VariableRateCommandPacket*>(packet)); break;
    case PROC_CMD_SWATH_COMMAND: std::destroy_at(static_cast<SwathCommandPacket*>(packet)); break;
    case PROC_CMD_DOWN_FORCE_COMMAND: std::destroy_at(static_cast<DownForceCommandPacket*>(packet)); break;
    case PROC_CMD_NEW_FIELD: std::destroy_at(static_cast<DataProcNewFieldPacket*>(packet)); break;
    default: break;
  }
  release_packet(packet);
}
