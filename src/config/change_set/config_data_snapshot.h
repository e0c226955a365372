// The configuration data snapshot the other threads and event subscribers
// get: the planter configuration with the selected client, farm and field
// and the test stand's settings. Filled and sent by
// config_manager/config_data.h.
#pragma once

#include "ClientFarmFieldConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/test_stand/test_stand_settings.h"

namespace ThreadComm {

struct ConfigData {
  veltrin::config::ConfigRef config;
  veltrin::protobuf::ClientFarmFieldSingleConfig selected_field;
  // With the current customer's and planter's names.
  veltrin::config::CalvexUltraSettings test_stand;
};

}  // namespace ThreadComm
