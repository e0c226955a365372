// The GUI data packets that carry configuration data.
#pragma once

#include <cstdint>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "config/config_data_snapshot.h"
#include "config/display_config.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "packets/gui_status_packets.h"
#include "thread_comm/message_pool.h"

// GUI_DATA_IN_CONFIG: the configuration data snapshot.
struct GuiConfigDataPacket {
  int32_t type;
  ThreadComm::ConfigData data;
};

// GUI_DATA_IN_DISPLAY_CONFIG: the display settings.
struct GuiDisplayConfigPacket {
  int32_t type;
  DisplayConfig config;
};

// GUI_DATA_IN_CLIENT_FARM_FIELD: the current client and farm of the
// data-management screens, and their current field when there is one.
struct GuiClientFarmFieldPacket {
  int32_t type;
  veltrin::protobuf::ClientFarmFieldSingleConfig current;
};

// Destroys what the packet holds, then returns its memory to its pool.
inline void release_gui_packet(void* packet) {
  switch (*static_cast<const int32_t*>(packet)) {
    case GUI_DATA_IN_CONFIG:
      std::destroy_at(static_cast<GuiConfigDataPacket*>(packet));
      break;
    case GUI_DATA_IN_DISPLAY_CONFIG:
      std::destroy_at(static_cast<GuiDisplayConfigPacket*>(packet));
      break;
    case GUI_DATA_IN_CLIENT_FARM_FIELD:
      std::destroy_at(static_cast<GuiClientFarmFieldPacket*>(packet));
      break;
    case GUI_DATA_IN_RAW_GPS_TEXT:
      std::destroy_at(static_cast<GuiRawGpsTextPacket*>(packet));
      break;
    case GUI_DATA_IN_POPUP:
      std::destroy_at(static_cast<GuiPopupPacket*>(packet));
      break;
    default:
      break;
  }
  release_packet(packet);
}
