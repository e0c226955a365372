// The down-force module driver's place in the link.
#include "comm/link/nimbrel_setup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "comm/drivers/nbm.h"
#include "comm/drivers/tessik_conn.h"
#include "comm/gateways/incab_driver.h"
#include "comm/link/data_comm.h"
#include "packets/comm_in_packets.h"

namespace Comm {
namespace {

// The in-cab module's port of the down-force module.
constexpr int kNbmPowerupPort = 4;

// What the driver reaches in the link; each service looks its part up when
// called, so none outlives the part it reaches.
Nbm::Services nbm_services(DataComm& comm) {
  return Nbm::Services{
      .clock = comm.clock,
      .poster = comm.poster,
      .modes = comm.modes,
      .set_powerup =
          [&comm](uint8_t state, uint8_t wanted) {
            if (auto* incab = dynamic_cast<InCab*>(comm.gateway_driver.get())) {
              incab->set_powerup_state(kNbmPowerupPort, state, wanted);
            }
          },
      .set_tk_sim_mode =
          [&comm](int mode) {
            if (comm.tessik_conn != nullptr) comm.tessik_conn->set_sim_nbm_mode(mode);
          },
      .sim_base_name =
          [&comm] { return comm.tessik_conn != nullptr ? comm.tessik_conn->sim_data_set() : std::string(); },
  };
}

}  // namespace

void install_nimbrel_driver(DataComm& comm) {
  const int path = comm.modes.omap ? kBusKindRs485 : kBusKindGateway;
  comm.nbm = std::make_unique<Nbm>(path, nbm_services(comm));
  Nbm& driver = *comm.nbm;
  driver.set_periph(&driver);
  if (comm.gateway_bus != nullptr) comm.gateway_bus->attach(driver);
  comm.row_drivers.push_back(&driver);
  comm.routes[ThreadComm::COMM_IN_SUB_KV] = [&driver](ThreadComm::CommInPacket& command) {
    driver.handle_command(command);
  };
}

void remove_nimbrel_driver(DataComm& comm) {
  comm.routes[ThreadComm::COMM_IN_SUB_KV] = nullptr;
  std::erase(comm.row_drivers, comm.nbm.get());
  comm.nbm.reset();
}

}  // namespace Comm
