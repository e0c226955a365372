// Applying the key=value lines of a data file's header to configuration
// read from that file: the planter configuration it was recorded with and
// the client, farm and field it was recorded for.
#pragma once

#include <memory>
#include <string>

namespace veltrin::config {
class PlanterConfig;
}
namespace veltrin::protobuf {
class ClientFarmFieldSingleConfig;
}

struct FieldMapConfigHolder {
  std::shared_ptr<veltrin::config::PlanterConfig> planter;
  // Null: the field keys go nowhere.
  veltrin::protobuf::ClientFarmFieldSingleConfig* client_farm_field = nullptr;
};

// The key alone selects the setting; an unknown key changes nothing. Field
// keys go to the holder's client/farm/field configuration; planter, crop
// and tank-slot seed-hybrid keys to its planter configuration (made one
// active crop by the first of them).
void apply_config_key(const std::string& key, const std::string& value, FieldMapConfigHolder& holder);
