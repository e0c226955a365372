/*
 * Fills a one-value command packet with the flag as 1 or 0 and hands it to the data processing
 * thread's inbox.
 */
#include "gui/health_checks/planter_control/cpm_execute_command.h"

#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

void post_cpm_execute_command(bool flag) {
  auto* packet =
      static_cast<DataProcValuesPacket<1>*>(ThreadComm::data_proc_in_alloc(sizeof(DataProcValuesPacket<1>)));
  *packet = {PROC_CMD_CPM_EXECUTE, {flag ? 1 : 0}};
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace Gui
