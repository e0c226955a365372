#include "config_manager/swath_deletion.h"

#include <memory>

#include "config/change_set/config_events.h"
#include "event/event_bus.h"
#include "packets/mapping_control_packets.h"
#include "thread_comm/thread_inboxes.h"

void delete_selected_swath() {
  auto* packet =
      static_cast<MappingControlValuePacket*>(ThreadComm::mapping_control_in_alloc(sizeof(MappingControlValuePacket)));
  *packet = {MAPPING_CONTROL_IN_DELETE_SWATH_DATA, 0};  // 0: delete at once
  ThreadComm::mapping_control_in_post(packet);
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  if (bus.isEnabled()) bus.publish(std::make_shared<veltrin::event::DeleteSwathEvent>());
}
