// The configuration data snapshot the other threads and event subscribers
// get: the planter configuration with the selected client, farm and field.
// Filled and sent by config_manager/config_data.h.
#pragma once

#include "ClientFarmFieldConfig.pb.h"
#include "config/config_ref.h"

namespace ThreadComm {

struct ConfigData {
  veltrin::config::ConfigRef config;
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_field;
};

}  // namespace ThreadComm
