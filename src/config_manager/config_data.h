// The configuration data snapshot handed to the GUI: the planter
// configuration and the selected client, farm and field.
#pragma once

#include "ClientFarmFieldConfig.pb.h"
#include "config/config_ref.h"

namespace ThreadComm {

struct ConfigData {
  veltrin::config::ConfigRef config;
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_field;
};

// The calling thread's configuration and the store's selected field.
ConfigData current_config_data();

// Posts the snapshot to the GUI as its configuration data packet.
void post_config_data_to_gui(const ConfigData& data);

}  // namespace ThreadComm
