#include "companion/display_sharing/viewer_records.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "companion/companion_message_ids.h"
#include "companion/send_data_event.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "packets/data_comm_packets.h"
#include "platform/clock.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"
#include "util/byte_buffer.h"

uint8_t* ViewerRecords::alloc(uint32_t size) {
  return static_cast<uint8_t*>(ThreadComm::alloc_data_comm_packet_body(std::max<uint32_t>(size, sizeof(int32_t))));
}

void ViewerRecords::release(uint8_t* record) { release_packet(record); }

void ViewerRecords::deliver(uint8_t* record, uint32_t size) {
  using namespace ThreadComm;
  int32_t type = 0;
  std::memcpy(&type, record, sizeof type);
  const uint8_t* payload = record + sizeof type;
  const uint32_t payload_size = size - static_cast<uint32_t>(sizeof type);
  switch (type) {
    case DC_PACKET_TYPE_FIELD_MAP_DATA:
    case DC_PACKET_TYPE_LIVE_PLANTING_DATA: {
      const uint32_t id = type == DC_PACKET_TYPE_FIELD_MAP_DATA ? veltrin::companion::kFieldMapDataId
                                                                : veltrin::companion::kLivePlantingDataId;
      const ByteBuffer bytes(payload, payload_size);
      release_packet(record);
      veltrin::event::EventBus::instance().publish(std::make_shared<veltrin::mfi::event::SendDataEvent>(id, bytes));
      return;
    }
    case DC_PACKET_TYPE_PLANTER_CONFIG_DATA:
      release_packet(record);
      return;
    case DC_PACKET_TYPE_CLIENT_FARM_FIELD_CONFIG_DATA: {
      veltrin::protobuf::ClientFarmFieldSingleConfig config;
      if (!config.ParseFromArray(payload, static_cast<int>(payload_size))) {
        debug_printf(DLOG_TS "Error parsing remote CFF config data\n", get_current_time_us());
      }
      release_packet(record);
      return;
    }
    default:
      push_data_comm_packet(record);
  }
}
