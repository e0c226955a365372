// The control-module driver's place in the link.
#include "comm/link/cpm_setup.h"

#include <memory>

#include "comm/drivers/cpm.h"
#include "comm/drivers/cpm_config_cache.h"
#include "comm/link/data_comm.h"
#include "packets/comm_in_packets.h"

namespace Comm {

void install_cpm_driver(DataComm& comm) {
  if (!comm.modes.omap && !comm.modes.x86) return;
  if (comm.gateway_bus == nullptr || comm.features == nullptr) return;
  comm.cpm_config = std::make_unique<CpmConfigCache>();
  comm.cpm = std::make_unique<Cpm>(Cpm::Links{comm.clock, comm.poster, *comm.features, *comm.cpm_config});
  Cpm& driver = *comm.cpm;
  driver.set_periph(&driver);
  comm.gateway_bus->attach(driver);
  comm.routes[ThreadComm::COMM_IN_SUB_CPM] = [&driver](ThreadComm::CommInPacket& command) {
    driver.handle_command(command);
  };
}

void remove_cpm_driver(DataComm& comm) {
  comm.routes[ThreadComm::COMM_IN_SUB_CPM] = nullptr;
  comm.cpm.reset();
  comm.cpm_config.reset();
}

}  // namespace Comm
