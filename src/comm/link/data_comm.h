// What the data communication thread works on: its buses and modes, the
// services of later parts, the command routes to the drivers and the state
// its commands change. Only that thread touches it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "comm/buses/bus.h"
#include "comm/datasets/data_set_base.h"
#include "comm/drivers/driver.h"
#include "comm/drivers/srm.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_modes.h"
#include "comm/link/comm_ready.h"
#include "comm/link/dc_post.h"
#include "comm/link/link_services.h"
#include "comm/periph/rs485_registry.h"
#include "comm/sources/data_source.h"
#include "config_manager/module_row_map.h"
#include "packets/comm_in_packets.h"
#include "platform/clock_source.h"

namespace Comm {

class Cpm;
class GpsSimDataSource;
class SimMasterDataSource;
class CpmConfigCache;
class CXUltraSrm;
class CxLink;
class LintrelLogChannels;
class LiveSeedPeriph;
class Lnm;
class Nbm;
class PeriphLnm;
class TessikConn;
class TkCommReady;

// The Lintrel modules the link serves, LNM #1 to #4.
inline constexpr std::size_t kLintrelModuleCount = 4;

// Hands one command to the driver or link that serves its type.
using CommandRoute = std::function<void(ThreadComm::CommInPacket& command)>;

struct DataComm {
  explicit DataComm(ClockSource& clock_source, DcPoster& dc_poster = Comm::dc_poster());
  ~DataComm();
  DataComm(const DataComm&) = delete;
  DataComm& operator=(const DataComm&) = delete;

  ClockSource& clock;
  DcPoster& poster;
  CommModes modes;

  // The sources under the gateway bus, which they outlive.
  std::vector<std::unique_ptr<DataSource>> sources;
  // The simulation master on top of them and the GPS source its replay
  // feeds (GPS unit 0 reads it); both in sources, null without them.
  SimMasterDataSource* sim_master = nullptr;
  GpsSimDataSource* gps_sim = nullptr;
  // The RS-422 gateway bus (every mode) and the RS-485 row bus (default
  // mode only), each with the counter the readiness tick takes and zeroes.
  std::unique_ptr<Bus> gateway_bus;
  // The gateway bus's driver of the gateway module; null without one.
  std::unique_ptr<Driver> gateway_driver;
  // The row-module driver on the gateway bus (omap or x86); null without it.
  std::unique_ptr<Srm> srm;
  // The control-module driver on the gateway bus and the configuration it
  // sends (omap or x86); null without them.
  std::unique_ptr<CpmConfigCache> cpm_config;
  std::unique_ptr<Cpm> cpm;
  // The meter test stand: its row-module driver on the gateway bus and its
  // controller's link, registered on the row bus by discovery.
  std::unique_ptr<CXUltraSrm> cx_stand;
  std::unique_ptr<CxLink> cx_link;
  // The Tessik Connector driver, on the gateway bus and registered on the
  // row bus by discovery; its readiness reports go to comm_ready through
  // tk_readiness (null without a tracker). The live-seed peripheral exists
  // with the row bus.
  std::unique_ptr<TkCommReady> tk_readiness;
  std::unique_ptr<LiveSeedPeriph> live_seed;
  std::unique_ptr<TessikConn> tessik_conn;
  // The down-force module driver, on the gateway bus and registered on the
  // row bus by discovery.
  std::unique_ptr<Nbm> nbm;
  // The Lintrel driver on the gateway bus and its module records (LNM #1
  // first); the data logs of LNM #1 and #2 are lintrel_logs.
  std::unique_ptr<Lnm> lnm;
  std::array<std::unique_ptr<PeriphLnm>, kLintrelModuleCount> lnm_periphs;
  std::unique_ptr<LintrelLogChannels> lintrel_log_channels;
  // The row bus's periph slots, where its drivers register; it outlives the row bus.
  std::unique_ptr<Rs485Registry> rs485_registry;
  std::unique_ptr<Bus> row_bus;
  std::function<int()> take_gateway_delivered;
  std::function<int()> take_row_bus_received;

  // The bus whose frames run; null until detection or a reset picks one.
  Bus* active = nullptr;
  bool detected = false;
  int64_t last_switch_us = 0;
  // Frame length set by the CAN test, 0 for none.
  int frame_override_ms = 0;

  // The drivers that follow the bus detection chooses (Tessik Connector, Nimbrel).
  std::vector<Driver*> row_drivers;
  // The drivers and links that take command families and the commands
  // the thread passes on (system mode, CAN test); empty where none exists.
  std::array<CommandRoute, ThreadComm::kCommInTypeCount> routes;

  GpsPorts* gps = nullptr;
  // The program's readiness tracker; readiness points to it, or to a
  // test's stand-in.
  std::unique_ptr<CommReady> comm_ready;
  Readiness* readiness = nullptr;
  LintrelLogs* lintrel_logs = nullptr;
  DataSetRegistry data_sets;
  // Which module serves which planter row, and what the planter should
  // have against what its modules report.
  ThreadComm::ModuleRowMap row_map;
  std::unique_ptr<PlanterFeatureStatus> features;

  // State of the commands.
  veltrin::protobuf::ClientFarmFieldSingleConfig field;
  bool field_selected = false;
  bool gps_logging = false;
  std::string simulation_file;
};

// The folders under the working folder that field files and simulation
// files live in.
inline constexpr const char* kFieldDataFolder = "./data";
inline constexpr const char* kSimulationFolder = "./simdata";

}  // namespace Comm
