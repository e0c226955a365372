#include "config/planter_control_notify.h"

#include "thread_comm/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

void notify_planter_control_config() {
  auto* packet =
      static_cast<PlanterControlFieldPacket*>(ThreadComm::planter_control_in_alloc(sizeof(PlanterControlFieldPacket)));
  packet->type = PLANTER_CONTROL_IN_SELECTED_FIELD;
  packet->field = nullptr;
  ThreadComm::planter_control_in_post(packet);
}
