// Building the configuration data snapshot and posting it to the GUI.
#include "config_manager/config_data.h"

#include <new>

#include "config_manager/client_farm_field_files.h"
#include "packets/gui_config_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace ThreadComm {

ConfigData current_config_data() {
  ConfigData data;
  data.config = veltrin::config::ConfigRef::current();
  if (ClientFarmFieldFiles* store = client_farm_field_files()) store->selected_field(&data.selected_field);
  return data;
}

void post_config_data_to_gui(const ConfigData& data) {
  auto* packet = new (gui_in_alloc(sizeof(GuiConfigDataPacket))) GuiConfigDataPacket();
  packet->type = GUI_DATA_IN_CONFIG;
  packet->config = data.config;
  packet->selected_field = data.selected_field;
  gui_in_post(packet);
}

}  // namespace ThreadComm
