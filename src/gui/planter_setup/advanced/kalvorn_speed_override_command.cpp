/*
 * Fills one command packet in memory taken from the data processing inbox and posts it there,
 * leaving it alone after the post.
 */
#include "gui/planter_setup/advanced/kalvorn_speed_override_command.h"

#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

void post_kalvorn_speed_override(uint8_t value) {
  auto* packet =
      static_cast<DataProcSetupValuePacket*>(ThreadComm::data_proc_in_alloc(sizeof(DataProcSetupValuePacket)));
  *packet = {PROC_CMD_SET_DOWN_FORCE_SETUP_VALUE, value};
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace Gui
