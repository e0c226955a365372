// The DC packets that carry configuration objects, and the one release of
// every DC packet: it destroys what such a packet holds before it returns
// the packet's memory to its pool.
#pragma once

#include <cstdint>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "packets/data_comm_packets.h"
#include "thread_comm/message_pool.h"

namespace ThreadComm {

// DC_PACKET_TYPE_PLANTER_CONFIG_DATA: a reference to a planter configuration.
struct DcPlanterConfigPacket {
  DcBodyHeader header;
  veltrin::config::ConfigRef config;
};

// DC_PACKET_TYPE_CLIENT_FARM_FIELD_CONFIG_DATA: a selected field.
struct DcClientFarmFieldPacket {
  DcBodyHeader header;
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_field;
};

// Destroys what the packet holds, then returns its memory to its pool (a
// singly allocated large record goes back to the heap the same way).
inline void release_dc_packet(void* packet) {
  switch (static_cast<const DcBodyHeader*>(packet)->type) {
    case DC_PACKET_TYPE_PLANTER_CONFIG_DATA:
      std::destroy_at(static_cast<DcPlanterConfigPacket*>(packet));
      break;
    case DC_PACKET_TYPE_CLIENT_FARM_FIELD_CONFIG_DATA:
      std::destroy_at(static_cast<DcClientFarmFieldPacket*>(packet));
      break;
    default:
      break;
  }
  release_packet(packet);
}

}  // namespace ThreadComm
