// The driver of the gateway module.
#include "comm/link/gateway_setup.h"

#include "comm/drivers/driver.h"
#include "comm/framing/packet_dumps/packet_dump.h"
#include "comm/framing/packet_log.h"
#include "comm/gateways/connect_driver.h"
#include "comm/gateways/dug_driver.h"
#include "comm/gateways/incab_driver.h"
#include "comm/gateways/manufacturing_test.h"
#include "comm/link/data_comm.h"

namespace Comm {

namespace {

// Adapts the argument order: the hook receives the packet last, dump_packet_payload takes it
// first.
std::string packet_dump_hook(uint32_t key, int direction, std::span<const uint8_t> packet) {
  return dump_packet_payload(packet, key, direction);
}

}  // namespace

std::unique_ptr<Driver> make_gateway_driver(DataComm& comm) {
  // The packet log lines of the link end with their payload texts.
  set_packet_dump_hook(&packet_dump_hook);
  if (comm.modes.connect) {
    auto connect = std::make_unique<Connect>(comm.clock, comm.poster);
    // A driver serves as its own periph, which can be set only after construction, when its
    // address is known.
    connect->set_periph(connect.get());
    return connect;
  }
  if (comm.modes.omap) {
    auto dug = std::make_unique<Dug>(comm.clock, comm.poster, make_dug_programmers(), mfg_command_runner());
    dug->set_periph(dug.get());
    return dug;
  }
  // The lambda looks up comm_ready at each call, so a tracker installed after the driver is still
  // found, and a missing one counts as not ready. It holds comm by reference, so comm must outlive
  // the driver.
  auto incab = std::make_unique<InCab>(comm.clock, comm.poster,
                                       [&comm] { return comm.comm_ready != nullptr && comm.comm_ready->ready_sent(); });
  incab->set_periph(incab.get());
  return incab;
}

}  // namespace Comm
