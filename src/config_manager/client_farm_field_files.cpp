// The installed client/farm/field store implementation.
#include "config_manager/client_farm_field_files.h"

#include <atomic>

namespace ThreadComm {
namespace {

std::atomic<ClientFarmFieldFiles*>& installed() {
  static std::atomic<ClientFarmFieldFiles*> files{nullptr};
  return files;
}

}  // namespace

void set_client_farm_field_files(ClientFarmFieldFiles* files) { installed().store(files); }

ClientFarmFieldFiles* client_farm_field_files() { return installed().load(); }

}  // namespace ThreadComm
