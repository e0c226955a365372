// The meter test stand's place in the link.
#include "comm/link/cx_setup.h"

#include <memory>

#include "comm/drivers/cx_link.h"
#include "comm/drivers/cx_ultra_srm.h"
#include "comm/link/command_routes.h"
#include "comm/link/data_comm.h"
#include "config_manager/module_reset_request.h"
#include "packets/comm_in_packets.h"

namespace Comm {

void install_cx_stand(DataComm& comm) {
  comm.cx_link = std::make_unique<CxLink>(CxLink::Services{
      .clock = comm.clock,
      .poster = comm.poster,
      .ready =
          [&comm] {
            if (comm.comm_ready != nullptr) comm.comm_ready->cx_ready();
          },
  });
  comm.cx_stand = std::make_unique<CXUltraSrm>(CXUltraSrm::Services{
      .clock = comm.clock,
      .poster = comm.poster,
      .request_module_reset = [] { request_module_reset(false); },
  });
  CxLink& link = *comm.cx_link;
  CXUltraSrm& stand = *comm.cx_stand;
  if (comm.gateway_bus != nullptr) comm.gateway_bus->attach(stand);
  link.cx_set_stand_driver(&stand);
  comm.routes[ThreadComm::COMM_IN_SUB_CX] = [&link](ThreadComm::CommInPacket& command) {
    link.cx_process_command(command);
  };
  add_command_route(comm, ThreadComm::COMM_IN_SYSTEM_MODE, [&stand](ThreadComm::CommInPacket& command) {
    stand.set_system_mode(ThreadComm::comm_in_word0(command));
  });
}

void remove_cx_stand(DataComm& comm) {
  comm.routes[ThreadComm::COMM_IN_SUB_CX] = nullptr;
  if (comm.cx_link != nullptr) comm.cx_link->cx_set_stand_driver(nullptr);
  comm.cx_stand.reset();
  comm.cx_link.reset();
}

}  // namespace Comm
