// The driver of the gateway module.
#include "comm/link/gateway_setup.h"

#include "comm/drivers/driver.h"
#include "comm/link/data_comm.h"

namespace Comm {

std::unique_ptr<Driver> make_gateway_driver(DataComm& comm) {
  if (comm.modes.connect) return nullptr;  // the Connect gateway: no driver yet
  if (comm.modes.omap) return nullptr;     // the display-unit gateway: no driver yet
  return nullptr;                          // the in-cab module: no driver yet
}

}  // namespace Comm
