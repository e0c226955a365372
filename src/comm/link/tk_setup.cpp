// The Tessik Connector driver's place in the link.
#include "comm/link/tk_setup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "comm/buses/bus_rs422.h"
#include "comm/buses/bus_rs485.h"
#include "comm/drivers/lnm.h"
#include "comm/drivers/nbm.h"
#include "comm/drivers/tessik_conn.h"
#include "comm/features/planter_feature_status.h"
#include "comm/gateways/incab_driver.h"
#include "comm/link/data_comm.h"
#include "comm/link/tk_comm_ready.h"
#include "comm/link/tk_gui_post.h"
#include "comm/periph/live_seed_periph.h"
#include "packets/comm_in_packets.h"

namespace Comm {
namespace {

BusRs485* row_bus_of(DataComm& comm) { return dynamic_cast<BusRs485*>(comm.row_bus.get()); }

// The driver's GUI packets go straight to the GUI inbox; the sink keeps nothing.
TkGuiPost& tk_gui_post() {
  static TkGuiPost post;
  return post;
}

// What the driver reaches in the link. Each service looks its part up when
// called, so none outlives the part it reaches. The row-bus registry applies
// every peripheral change at once, so no refresh of pending changes is set.
TessikConn::Services tk_services(DataComm& comm) {
  return TessikConn::Services{
      .clock = comm.clock,
      .poster = comm.poster,
      .modes = comm.modes,
      .readiness = comm.tk_readiness.get(),
      .features = comm.features.get(),
      .set_powerup =
          [&comm](int connector, uint8_t first, uint8_t second) {
            if (auto* incab = dynamic_cast<InCab*>(comm.gateway_driver.get())) {
              incab->set_powerup_state(connector, first, second);
            }
          },
      .restart_row_cycle =
          [&comm] {
            if (BusRs485* row = row_bus_of(comm)) row->restart_cycle();
          },
      .set_sim_slot_count =
          [&comm](int count) {
            BusRs485* row = row_bus_of(comm);
            return row != nullptr && row->set_sim_slot_count(count);
          },
      .live_seed_periph =
          [&comm](bool prepare) {
            if (comm.live_seed == nullptr) return;
            if (prepare) {
              comm.live_seed->ls_enable();
            } else {
              comm.live_seed->ls_disable();
            }
          },
      .send_gateway_packet =
          [&comm](std::span<const uint8_t> packet) {
            if (auto* gateway = dynamic_cast<BusRs422*>(comm.gateway_bus.get())) gateway->send_direct(packet);
          },
      .gui = &tk_gui_post(),
      .set_time_reference =
          [&comm](unsigned average_time, int64_t time_us) {
            if (comm.gps != nullptr) comm.gps->gps_set_time_reference(average_time, time_us);
          },
      .row_module_source =
          [&comm] {
            return comm.features != nullptr && comm.features->enabled() && comm.features->features().srm.expected;
          },
      .electric_drives =
          [&comm] {
            if (comm.features == nullptr) return false;
            const FeatureEntry& drives = comm.features->features().ed;
            return drives.expected || drives.present;
          },
      .ready_sent = [&comm] { return comm.comm_ready != nullptr && comm.comm_ready->ready_sent(); },
      .demo_rows = [&comm] { return comm.lnm != nullptr ? comm.lnm->demo_rows() : std::span<const int32_t>(); },
      .send_hex_shaft =
          [&comm](const std::array<uint8_t, 6>& nibbles) {
            const CommandRoute& gateway = comm.routes[ThreadComm::COMM_IN_SUB_INCAB];
            if (!gateway) return;
            ThreadComm::comm_in_incab_hex_shaft_mapping mapping(nibbles);
            gateway(mapping);
          },
      .reset_nbm_sim =
          [&comm] {
            if (comm.nbm != nullptr) comm.nbm->reset_sim();
          },
  };
}

}  // namespace

void install_tessik_conn(DataComm& comm) {
  if (comm.comm_ready != nullptr) comm.tk_readiness = std::make_unique<TkCommReady>(*comm.comm_ready);
  if (comm.rs485_registry != nullptr) comm.live_seed = std::make_unique<LiveSeedPeriph>(comm.poster);
  comm.tessik_conn = std::make_unique<TessikConn>(tk_services(comm));
  TessikConn& driver = *comm.tessik_conn;
  if (comm.gateway_bus != nullptr) comm.gateway_bus->attach(driver);
  comm.row_drivers.push_back(&driver);
  comm.routes[ThreadComm::COMM_IN_SUB_TK] = [&driver](ThreadComm::CommInPacket& command) {
    driver.handle_command(command);
  };
}

void remove_tessik_conn(DataComm& comm) {
  comm.routes[ThreadComm::COMM_IN_SUB_TK] = nullptr;
  std::erase(comm.row_drivers, comm.tessik_conn.get());
  comm.tessik_conn.reset();
  comm.live_seed.reset();
  comm.tk_readiness.reset();
}

}  // namespace Comm
