// The reset request: a system command for the data processing thread and,
// on simulated GPS data, the selected field for the data communication thread.
#include "config_manager/module_reset_request.h"

#include "ClientFarmFieldConfig.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "options/options.h"
#include "packets/comm_in_field_change.h"
#include "packets/data_proc_packets.h"
#include "thread_comm/thread_inboxes.h"

void request_module_reset(bool skip_field_change) {
  auto* command = new_data_proc_command_packet<SystemCommandPacket>();
  command->command.set_reset_modules(true);
  ThreadComm::data_proc_in_post(command);

  if (opt::sim_gps && !skip_field_change) {
    veltrin::protobuf::ClientFarmFieldSingleConfig selected;
    FieldConfig::get_selected_single(&selected);
    ThreadComm::post_comm_in(new ThreadComm::comm_in_field_change(selected));
  }
}
