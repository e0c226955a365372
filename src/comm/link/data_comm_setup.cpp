#include "comm/link/data_comm_setup.h"

#include <utility>

#include "comm/buses/bus_rs422.h"
#include "comm/buses/bus_rs485.h"
#include "comm/datasets/planter_control_post.h"
#include "comm/drivers/cpm.h"
#include "comm/drivers/cpm_config_cache.h"
#include "comm/drivers/cx_link.h"
#include "comm/drivers/cx_ultra_srm.h"
#include "comm/drivers/driver.h"
#include "comm/drivers/lnm.h"
#include "comm/drivers/nbm.h"
#include "comm/drivers/srm.h"
#include "comm/drivers/tessik_conn.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/command_routes.h"
#include "comm/link/cpm_setup.h"
#include "comm/link/cx_setup.h"
#include "comm/link/fatal_stop.h"
#include "comm/link/field_commands.h"
#include "comm/link/gateway_setup.h"
#include "comm/link/gateway_sources.h"
#include "comm/link/gps_port_set.h"
#include "comm/link/lintrel_log_channels.h"
#include "comm/link/lintrel_setup.h"
#include "comm/link/nimbrel_setup.h"
#include "comm/link/tk_comm_ready.h"
#include "comm/link/tk_setup.h"
#include "comm/periph/live_seed_periph.h"
#include "comm/periph/periph_lnm.h"
#include "comm/periph/srm_table_store.h"
#include "comm/sim/nbm_sim_serial_file.h"
#include "comm/sim/sim_master_data_source.h"
#include "comm/sources/combine_data_source.h"
#include "comm/sources/dummy_data_source.h"
#include "comm/sources/gps_sim_data_source.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/comm_in_tk_packets.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr int64_t kBusSwitchPeriodUs = 2'000'000;
constexpr const char* kSimFirmwareFolder = "./firmware";

// The master's posts go to the data processing thread, the planter control
// thread and this thread's own inbox.
SimMasterPosts program_sim_master_posts() {
  SimMasterPosts posts;
  posts.dc = [](std::span<const uint8_t> body) { return dc_poster().post(body); };
  posts.planter_control = [](std::span<const uint8_t> body) { return post_to_planter_control(body); };
  posts.tk_virtual_incab = [](uint8_t switch_status) {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_tk_virtual_incab_status(switch_status));
  };
  return posts;
}

// The master takes the simulator commands and GPS unit 0 reads its
// replay's locations; a receiver the operator named keeps unit 0, and the
// replay then makes no GPS sentences. With option sim a simulation file
// found at start starts the simulation.
void install_sim_master(DataComm& comm) {
  SimMasterDataSource* master = comm.sim_master;
  if (master == nullptr) return;
  add_command_route(comm, ThreadComm::COMM_IN_SUB_SIM,
                    [master](ThreadComm::CommInPacket& command) { master->simulator_command(command); });
  if (!main_gps_takes_simulation()) master->set_gps(nullptr);
  if (comm.modes.test_stand && comm.cx_link != nullptr)
    comm.cx_link->set_simulated_controller(&master->stand_controller());
  if (comm.gps != nullptr) comm.gps->gps_attach_sim_source(comm.gps_sim);
  choose_simulation_file(comm);
  if (opt::sim != 0 && comm.modes.simulation_file) set_simulation_mode(comm, 1);
}

// The row drivers talk through bus kind and are enabled.
void point_row_drivers(DataComm& comm, int bus_kind) {
  for (Driver* driver : comm.row_drivers) {
    driver->set_bus_kind(bus_kind);
    driver->enable(1);
  }
}

// Makes bus the active one and enables it; nothing for an absent bus.
void activate_bus(DataComm& comm, Bus* bus) {
  comm.active = bus;
  if (bus != nullptr) bus->enable();
}

void enable_if_present(Bus* bus) {
  if (bus != nullptr) bus->enable();
}

// The planter-feature record takes the system mode.
void install_feature_record(DataComm& comm) {
  if (comm.features == nullptr) return;
  PlanterFeatureStatus& features = *comm.features;
  add_command_route(comm, ThreadComm::COMM_IN_SYSTEM_MODE, [&features](ThreadComm::CommInPacket& command) {
    features.set_system_mode(ThreadComm::comm_in_word0(command));
  });
}

// The row-module driver on the gateway bus, with its commands: the row
// module family, the CAN test and the system mode.
void install_srm_driver(DataComm& comm) {
  if (!comm.modes.omap && !comm.modes.x86) return;
  if (comm.gateway_bus == nullptr || comm.features == nullptr || comm.comm_ready == nullptr) return;
  comm.srm = std::make_unique<Srm>(Srm::Links{comm.clock, comm.poster, comm.row_map, *comm.features, *comm.comm_ready,
                                              comm.data_sets, comm.modes, store_srm_device_table});
  Srm& srm = *comm.srm;
  comm.gateway_bus->attach(srm);
  comm.routes[ThreadComm::COMM_IN_SUB_SRM] = [&srm](ThreadComm::CommInPacket& command) { srm.handle_command(command); };
  add_command_route(comm, ThreadComm::COMM_IN_CAN_TEST,
                    [&srm](ThreadComm::CommInPacket& command) { srm.handle_command(command); });
  add_command_route(comm, ThreadComm::COMM_IN_SYSTEM_MODE, [&srm](ThreadComm::CommInPacket& command) {
    srm.set_system_mode(ThreadComm::comm_in_word0(command));
  });
  // The daisy chain starts from an empty table until each load sends the stored one.
  srm.handle_srm_command(ThreadComm::comm_in_srm_periph_config{});
}

// The row bus's discovery registers the drivers made for it: the
// connectors, the down-force module, the live-seed peripheral and the
// test stand's controller.
void install_row_bus_discovery(DataComm& comm) {
  if (comm.rs485_registry == nullptr) return;
  Rs485Registry& registry = *comm.rs485_registry;
  Rs485DiscoveryInit init;
  init.fatal = [](const char* failure) { fatal_stop(failure); };
  if (TessikConn* driver = comm.tessik_conn.get()) {
    init.tessik_conn = [driver, &registry] { return driver->tessik_conn_init(registry); };
  }
  if (Nbm* driver = comm.nbm.get()) init.kv = [driver, &registry] { return driver->nbm_init(registry); };
  if (LiveSeedPeriph* live_seed = comm.live_seed.get()) {
    init.ls = [live_seed, &registry] { return live_seed->ls_init(registry); };
  }
  if (CxLink* link = comm.cx_link.get()) init.cx = [link, &registry] { return link->cx_init(registry); };
  registry.set_discovery_init(std::move(init));
}

}  // namespace

DataComm::DataComm(ClockSource& clock_source, DcPoster& dc_poster) : clock(clock_source), poster(dc_poster) {}

DataComm::~DataComm() = default;

void set_gateway_bus(LinkBuses& buses, std::unique_ptr<BusRs422> bus) {
  BusRs422* gateway = bus.get();
  buses.take_gateway_delivered = [gateway] { return gateway->take_delivered_count(); };
  buses.install_gateway = [gateway](Driver& driver) {
    gateway->set_gateway(&driver);
    gateway->attach(driver);
  };
  buses.gateway = std::move(bus);
}

LinkBuses build_link_buses(const CommModes& modes, ClockSource& clock) {
  LinkBuses buses;
  auto& sources = buses.sources;
  DataSource& source_a = *sources.emplace_back(std::make_unique<DummyDataSource>());
  DataSource& source_b = *sources.emplace_back(std::make_unique<DummyDataSource>());
  DataSource* joined = &source_a;
  if (!modes.x86 && !modes.omap) {
    joined = sources.emplace_back(std::make_unique<CombineDataSource>(source_a, source_b)).get();
  }
  auto gps_sim = std::make_unique<GpsSimDataSource>(clock);
  buses.gps_sim = gps_sim.get();
  sources.push_back(std::move(gps_sim));
  auto master = std::make_unique<SimMasterDataSource>(clock, buses.gps_sim, program_sim_master_posts(),
                                                      kSimFirmwareFolder, kNbmSimSerialPath);
  buses.sim_master = master.get();
  DataSource& top = stack_gateway_sources(sources, *joined, modes, clock, std::move(master));
  set_gateway_bus(buses, std::make_unique<BusRs422>(top, modes, clock));
  if (!modes.omap && !modes.connect) {
    buses.row_registry = std::make_unique<Rs485Registry>(modes, clock);
    auto row = std::make_unique<BusRs485>(*buses.row_registry, source_a, source_b, modes, clock);
    buses.take_row_received = [bus = row.get()] { return bus->take_received_count(); };
    buses.row = std::move(row);
  }
  return buses;
}

CommModes comm_modes_from_options() {
  CommModes modes;
  modes.omap = opt::omap != 0;
  modes.connect = opt::connect != 0;
  modes.x86 = opt::x86 != 0;
  modes.test_stand = opt::cxultra != 0;
  return modes;
}

void data_comm_init(DataComm& comm, const LinkBusFactory& buses) {
  comm.modes = comm_modes_from_options();
  LinkBuses built = buses(comm.modes, comm.clock);
  comm.sources = std::move(built.sources);
  comm.sim_master = built.sim_master;
  comm.gps_sim = built.gps_sim;
  comm.gateway_bus = std::move(built.gateway);
  comm.take_gateway_delivered = std::move(built.take_gateway_delivered);
  const bool default_mode = !comm.modes.omap && !comm.modes.connect;
  if (default_mode) {
    comm.rs485_registry = std::move(built.row_registry);
    comm.row_bus = std::move(built.row);
    comm.take_row_bus_received = std::move(built.take_row_received);
  }
  if (built.install_gateway) comm.gateway_driver = make_gateway_driver(comm);
  if (comm.gateway_driver != nullptr) {
    Driver& driver = *comm.gateway_driver;
    built.install_gateway(driver);
    comm.routes[ThreadComm::COMM_IN_SUB_INCAB] = [&driver](ThreadComm::CommInPacket& command) {
      driver.handle_command(command);
    };
  }
  install_feature_record(comm);
  install_tessik_conn(comm);
  install_nimbrel_driver(comm);
  install_lintrel_driver(comm);
  install_srm_driver(comm);
  install_cpm_driver(comm);
  install_cx_stand(comm);
  install_row_bus_discovery(comm);
  if (default_mode) comm.active = comm.gateway_bus.get();
  install_sim_master(comm);
}

void set_simulation_mode(DataComm& comm, int mode) {
  comm.modes.simulation_mode = mode;
  if (comm.sim_master != nullptr) comm.sim_master->set_active(mode);
}

int comm_reset(DataComm& comm, bool reinit_gps) {
  if (opt::d_reset != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "RESET: data_comm: comm_reset, demo = %i, legacy demo = %i\n", get_current_time_us(),
                 comm.modes.simulation_mode, comm.modes.legacy_demo() ? 1 : 0);
  }
  if (comm.gps != nullptr) comm.gps->setup_gps_ports();
  comm.data_sets.reset_all_data_sets();
  Bus* gateway = comm.gateway_bus.get();
  Bus* row = comm.row_bus.get();
  if (comm.modes.legacy_demo()) {
    // The simulated modules answer on the row bus; the gateway bus stands
    // in where the mode has no row bus.
    activate_bus(comm, row != nullptr ? row : gateway);
    point_row_drivers(comm, kBusKindRs485);
    if (comm.gps != nullptr) {
      comm.gps->gps_request_reset();
      comm.gps->set_input_mode(GpsPorts::kInputSimulationFile);
    }
    comm.detected = comm.active != nullptr;
  } else {
    if (comm.modes.omap) {
      point_row_drivers(comm, comm.modes.file_demo() ? kBusKindGateway : kBusKindRs485);
      activate_bus(comm, gateway);
      comm.detected = comm.active != nullptr;
    } else {
      enable_if_present(gateway);
      enable_if_present(row);
      comm.active = nullptr;
      comm.detected = false;
    }
    if (comm.gps != nullptr) {
      if (reinit_gps) comm.gps->gps_request_reset();
      comm.gps->set_input_mode(GpsPorts::kInputDefault);
    }
  }
  if (comm.readiness != nullptr) comm.readiness->reset();
  if (comm.cx_link != nullptr) comm.cx_link->cx_reset();
  return 1;
}

void data_comm_detect_bus(DataComm& comm) {
  if (comm.modes.omap) return;
  const int64_t now = comm.clock.monotonic_us();
  const bool log = opt::d_discovery != 0 || opt::d_detailed_log != 0;
  Bus* gateway = comm.gateway_bus.get();
  Bus* row = comm.row_bus.get();
  if (now - comm.last_switch_us > kBusSwitchPeriodUs || comm.active == nullptr) {
    if (comm.active == gateway && row != nullptr) {
      if (log) debug_printf(DLOG_TS "COMM: detecting devices on rs485 bus ...\n", get_current_time_us());
      for (Driver* driver : comm.row_drivers) driver->set_bus_kind(kBusKindRs485);
      row->enable();
      for (Driver* driver : comm.row_drivers) driver->enable(1);
      comm.active = row;
    } else if (gateway != nullptr) {
      if (log) debug_printf(DLOG_TS "COMM: detecting devices on rs422 bus ...\n", get_current_time_us());
      for (Driver* driver : comm.row_drivers) driver->set_bus_kind(kBusKindGateway);
      gateway->enable();
      comm.active = gateway;
    }
    comm.last_switch_us = now;
  }
  if (comm.active != nullptr && comm.active->detect()) {
    debug_printf(DLOG_TS "COMM: detected bus\n", get_current_time_us());
    comm.detected = true;
    if (comm.active == row && comm.readiness != nullptr) comm.readiness->srm_expected(false);
  }
}

void data_comm_shutdown(DataComm& comm) {
  comm.active = nullptr;
  comm.detected = false;
  comm.take_gateway_delivered = nullptr;
  comm.take_row_bus_received = nullptr;
  comm.routes[ThreadComm::COMM_IN_SUB_INCAB] = nullptr;
  comm.routes[ThreadComm::COMM_IN_SUB_SRM] = nullptr;
  comm.routes[ThreadComm::COMM_IN_CAN_TEST] = nullptr;
  comm.routes[ThreadComm::COMM_IN_SYSTEM_MODE] = nullptr;
  comm.routes[ThreadComm::COMM_IN_SUB_SIM] = nullptr;
  if (comm.gps != nullptr && comm.gps_sim != nullptr) comm.gps->gps_attach_sim_source(nullptr);
  comm.sim_master = nullptr;
  comm.gps_sim = nullptr;
  comm.row_bus.reset();
  comm.rs485_registry.reset();
  comm.gateway_bus.reset();
  comm.gateway_driver.reset();
  remove_cx_stand(comm);
  remove_cpm_driver(comm);
  comm.srm.reset();
  remove_tessik_conn(comm);
  remove_nimbrel_driver(comm);
  remove_lintrel_driver(comm);
  comm.sources.clear();
}

}  // namespace Comm
