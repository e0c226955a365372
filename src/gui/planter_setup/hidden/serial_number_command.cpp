#include "gui/planter_setup/hidden/serial_number_command.h"

#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui {

void post_serial_number(int32_t command, uint32_t serial_number) {
  auto* packet =
      static_cast<DataProcSerialNumberPacket*>(ThreadComm::data_proc_in_alloc(sizeof(DataProcSerialNumberPacket)));
  *packet = {command, serial_number};
  ThreadComm::data_proc_in_post(packet);
}

}  // namespace Gui
