/*
 * Passes changes of the detailed log on to the planter control thread, by sending the selected
 * field again, and to the GUI, by a state packet.
 */
#include "config_manager/planter_control_notify.h"

#include "config/cff/store/client_farm_field_store.h"
#include "packets/gui_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

void post_detailed_log_state(int32_t on) {
  auto* packet = static_cast<GuiDetailedLogStatePacket*>(ThreadComm::gui_in_alloc(sizeof(GuiDetailedLogStatePacket)));
  packet->type = GUI_DATA_IN_DETAILED_LOG_STATE;
  packet->on = on;
  ThreadComm::gui_in_post(packet);
}

}  // namespace

void notify_planter_control_config() { FieldConfig::send_selected_to_planter_control(); }

void announce_detailed_log_change(DetailedLogChange change) {
  switch (change) {
    case DetailedLogChange::switched_on:
      notify_planter_control_config();
      post_detailed_log_state(1);
      break;
    // The GUI gets no packet yet: it is sent 0 only at closed, so its last state remains 1 until
    // then.
    case DetailedLogChange::switched_off:
      notify_planter_control_config();
      break;
    case DetailedLogChange::closed:
      post_detailed_log_state(0);
      break;
  }
}
