// The GUI data packets that carry configuration data, and the release of
// every GUI data packet.
#pragma once

#include <cstdint>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "SummaryData.pb.h"
#include "config/change_set/config_data_snapshot.h"
#include "config/display/display_config.h"
#include "packets/field_map_file_header.h"
#include "packets/gui_commit_verdict.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "packets/gui_result_packets.h"
#include "packets/gui_status_packets.h"
#include "packets/gui_syslog_page_packet.h"
#include "thread_comm/message_pool.h"

// GUI_DATA_IN_CONFIG: the configuration data snapshot.
struct GuiConfigDataPacket {
  int32_t type;
  ThreadComm::ConfigData data;
};

// GUI_DATA_IN_REPLAY_CONFIG: the configuration recorded with the field map
// being replayed, and the header of its file.
struct GuiReplayConfigPacket {
  int32_t type;
  ThreadComm::ConfigData data;
  FieldMapFileHeader header{};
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

// Destroys what the packet holds, what the GUI took of it excepted, then
// returns its memory to its pool. Every GUI data packet is released so.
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
    case GUI_DATA_IN_SUMMARY_DATA:
      std::destroy_at(static_cast<GuiSummaryDataPacket*>(packet));
      break;
    case GUI_DATA_IN_SOIL_SURVEY_RESULT:
    case GUI_DATA_IN_NEW_FIELD_RESULT:
    case GUI_DATA_IN_MULTI_PART_RESULT:
      std::destroy_at(static_cast<GuiResultPacket*>(packet));
      break;
    case GUI_DATA_IN_TRANSFER_STATE:
      std::destroy_at(static_cast<GuiTransferStatePacket*>(packet));
      break;
    case GUI_DATA_IN_REPLAY_CONFIG:
      std::destroy_at(static_cast<GuiReplayConfigPacket*>(packet));
      break;
    case GUI_DATA_IN_TEXT_LINE:
      std::destroy_at(static_cast<GuiRawGpsTextPacket*>(packet));
      break;
    case GUI_DATA_IN_SYSLOG_PAGE:
      std::destroy_at(static_cast<GuiSyslogPagePacket*>(packet));
      break;
    case GUI_DATA_IN_POPUP:
      std::destroy_at(static_cast<GuiPopupPacket*>(packet));
      break;
    case GUI_DATA_IN_COMMIT_VERDICT:
      std::destroy_at(static_cast<GuiCommitVerdictPacket*>(packet));
      break;
    default:
      break;
  }
  release_packet(packet);
}
