// Building, resetting and freeing what the data communication thread runs,
// and the detection of the bus that carries the modules.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "comm/buses/bus.h"
#include "comm/link/comm_modes.h"
#include "comm/link/data_comm.h"
#include "comm/periph/rs485_registry.h"
#include "comm/sources/data_source.h"
#include "platform/clock_source.h"

namespace Comm {

class BusRs422;
class GpsSimDataSource;
class SimMasterDataSource;

// The buses of one mode: the gateway bus always, the row bus in the
// default mode (neither omap nor connect), each with its packet counter.
struct LinkBuses {
  // The source stack under the gateway bus, bottom first; it outlives the buses.
  std::vector<std::unique_ptr<DataSource>> sources;
  std::unique_ptr<Bus> gateway;
  // Makes the driver the gateway bus's gateway and attaches it; empty when
  // the gateway bus takes no gateway driver.
  std::function<void(Driver&)> install_gateway;
  // The periphs of the row bus, by slot; it outlives the row bus.
  std::unique_ptr<Rs485Registry> row_registry;
  std::unique_ptr<Bus> row;
  std::function<int()> take_gateway_delivered;
  std::function<int()> take_row_received;
  // The simulation master on top of the gateway stack and the GPS source its
  // replay feeds, both in sources; null where the stack has none.
  SimMasterDataSource* sim_master = nullptr;
  GpsSimDataSource* gps_sim = nullptr;
};

// Makes bus the gateway bus of buses, with its delivered-packet count and
// the installation of its gateway driver.
void set_gateway_bus(LinkBuses& buses, std::unique_ptr<BusRs422> bus);

// Builds the buses over the thread's modes (which outlive them).
using LinkBusFactory = std::function<LinkBuses(const CommModes& modes, ClockSource& clock)>;

// The program's buses for the modes: the gateway bus over the gateway
// source stack on two dummy sources (joined, or source A alone with x86 or
// omap) topped by the simulation master, and in the default mode the row
// bus with the same two as its channels.
LinkBuses build_link_buses(const CommModes& modes, ClockSource& clock);

// The link variant the options choose.
CommModes comm_modes_from_options();

// Takes the modes from the options and builds the buses; in the default
// mode the gateway bus is made active. Where the gateway bus takes one, the
// gateway driver is made, installed and given the in-cab command family.
// A simulation master gets the simulator commands and GPS unit 0 reads its
// replay's locations; with option sim and a simulation file at hand the
// thread starts in simulation mode 1.
void data_comm_init(DataComm& comm, const LinkBusFactory& buses);
// The simulation mode of the thread and of its simulation master.
void set_simulation_mode(DataComm& comm, int mode);
// Starts detection again, or fixes the bus in the demo and omap modes;
// with reinit_gps the GPS units restart as well. Returns 1.
int comm_reset(DataComm& comm, bool reinit_gps);
// Alternates the buses every 2 s until one reports modules.
void data_comm_detect_bus(DataComm& comm);
// Frees the buses and the gateway driver; no bus is active or detected after it.
void data_comm_shutdown(DataComm& comm);

}  // namespace Comm
