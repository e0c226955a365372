// Bus detection and the communication reset in each mode: the buses
// alternate every 2 s until one answers, never towards a bus the mode does
// not have, and the demo and omap resets fix the bus at once. The module
// drivers each mode builds, where the row bus's discovery registers them,
// and the routes that hand every driver the commands of its types.
#include "comm/link/data_comm_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/buses/bus_rs422.h"
#include "comm/drivers/cpm.h"
#include "comm/drivers/cx_link.h"
#include "comm/drivers/cx_ultra_srm.h"
#include "comm/drivers/driver.h"
#include "comm/drivers/lnm.h"
#include "comm/drivers/nbm.h"
#include "comm/drivers/srm.h"
#include "comm/drivers/system_mode.h"
#include "comm/drivers/tessik_conn.h"
#include "comm/drivers/tk_driver_harness.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_commands.h"
#include "comm/link/command_routes.h"
#include "comm/link/lintrel_log_channels.h"
#include "comm/periph/periph_lnm.h"
#include "comm/periph/periph_stats.h"
#include "comm/scripted_source.h"
#include "link_test_support.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/comm_in_sv_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

using namespace Comm;
using link_test::ScriptedBus;

// A row driver that records the bus kind it was given and its enables.
class FollowingDriver final : public Driver {
 public:
  int get_write_data(std::span<uint8_t>) override { return 0; }
  void process_read_data(std::span<const uint8_t>) override {}
  void set_periph_value(int, int) override {}
  void enable(int on) override { enables.push_back(on); }
  void reset() override {}
  int id_group() const override { return kIdGroupRs485; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return false; }
  void handle_command(ThreadComm::CommInPacket&) override {}

  std::vector<int> enables;
};

// A gateway driver that records its enables and is ready when told.
class GatewayStandIn final : public Driver {
 public:
  int get_write_data(std::span<uint8_t>) override { return 0; }
  void process_read_data(std::span<const uint8_t>) override {}
  void set_periph_value(int, int) override {}
  void enable(int on) override { enables.push_back(on); }
  void reset() override {}
  int id_group() const override { return kIdGroupGateway; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return ready; }
  void handle_command(ThreadComm::CommInPacket&) override {}

  std::vector<int> enables;
  bool ready = false;
};

// Each test starts and ends with no kept packets and no log lines.
class DataCommSetupCleanTest : public testing::Test {
 protected:
  void SetUp() override {
    link_test::KeptDcPackets::clear();
    take_log_lines();
  }
  void TearDown() override {
    link_test::KeptDcPackets::clear();
    take_log_lines();
  }
};

class DataCommSetupTest : public DataCommSetupCleanTest {
 protected:
  // Builds the link with the options' modes: a row bus is offered in every
  // mode, and kept only where the mode has one.
  void init() { init(comm_); }
  void init(DataComm& comm) {
    data_comm_init(comm, [this](const CommModes&, ClockSource&) {
      LinkBuses buses;
      auto gateway = std::make_unique<ScriptedBus>(40);
      auto row = std::make_unique<ScriptedBus>(60);
      gateway_ = gateway.get();
      row_ = row.get();
      buses.gateway = std::move(gateway);
      buses.row = std::move(row);
      return buses;
    });
    if (comm.row_bus == nullptr) row_ = nullptr;
    comm.row_drivers = {&tessik_conn_, &nimbrel_};
    comm.readiness = &readiness_;
    comm.gps = &gps_;
  }

  // Detection at start + at_us; the name of the bus then active.
  std::string detect_at(int64_t at_us) {
    clock_.set_monotonic_us(1'000'000 + at_us);
    data_comm_detect_bus(comm_);
    if (comm_.active == nullptr) return "none";
    return comm_.active == comm_.gateway_bus.get() ? "rs422" : "rs485";
  }

  ManualClock clock_;
  // The drivers the set-up builds post here, not to the program's inbox.
  DcPoster kept_poster_{link_test::KeptDcPackets::inbox()};
  DataComm comm_{clock_, kept_poster_};
  ScriptedBus* gateway_ = nullptr;
  ScriptedBus* row_ = nullptr;
  FollowingDriver tessik_conn_;
  FollowingDriver nimbrel_;
  link_test::RecordingReadiness readiness_;
  link_test::RecordingGps gps_;
};

TEST_F(DataCommSetupTest, WithNoModuleAnsweringTheBusesAlternateEveryTwoSeconds) {
  ScopedOption discovery(opt::d_discovery, 1);
  init();
  comm_reset(comm_, false);
  take_log_lines();
  std::vector<std::string> active;
  for (int64_t at : {0, 1'000'000, 2'000'001, 3'000'000, 4'000'002, 6'000'003}) active.push_back(detect_at(at));
  EXPECT_EQ(active, (std::vector<std::string>{"rs422", "rs422", "rs485", "rs485", "rs422", "rs485"}));
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{
                "COMM: detecting devices on rs422 bus ...\n", "COMM: detecting devices on rs485 bus ...\n",
                "COMM: detecting devices on rs422 bus ...\n", "COMM: detecting devices on rs485 bus ...\n"}));
  EXPECT_EQ(gateway_->detections + row_->detections, 6);
  EXPECT_FALSE(comm_.detected);
  // The row drivers follow: gateway kind on the RS-422 bus, RS-485 kind and enabled on the row bus.
  EXPECT_EQ(tessik_conn_.bus_kind(), kBusKindRs485);
  EXPECT_EQ(nimbrel_.enables, (std::vector<int>{1, 1}));
}

TEST_F(DataCommSetupTest, ARowBusThatAnswersIsDetectedAndRuledOutForSrms) {
  init();
  comm_reset(comm_, false);
  row_->answers = true;
  EXPECT_EQ(detect_at(0), "rs422");
  EXPECT_FALSE(comm_.detected);
  EXPECT_EQ(detect_at(2'000'001), "rs485");
  EXPECT_TRUE(comm_.detected);
  EXPECT_EQ(readiness_.srm_expected_calls, std::vector<bool>{false});
  const auto lines = take_log_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "COMM: detected bus\n"), 1);
}

TEST_F(DataCommSetupTest, InConnectModeDetectionStaysOnTheGatewayBus) {
  ScopedOption connect(opt::connect, 1);
  init();
  ASSERT_EQ(comm_.row_bus, nullptr);
  comm_reset(comm_, false);
  std::vector<std::string> active;
  for (int64_t at : {0, 2'000'001, 4'000'002}) active.push_back(detect_at(at));
  EXPECT_EQ(active, (std::vector<std::string>{"rs422", "rs422", "rs422"}));
}

TEST_F(DataCommSetupTest, EachModeResetsToItsOwnBus) {
  struct Case {
    const char* name;
    int omap;
    int connect;
    int simulation_mode;
    bool simulation_file;
    const char* active;  // after the reset
    bool detected;
    int row_driver_kind;  // -1: untouched
    std::vector<std::string> gps_calls;
  };
  const Case cases[] = {
      {"default mode", 0, 0, 0, false, "none", false, -1, {"setup", "input 3"}},
      {"legacy demo", 0, 0, 1, false, "rs485", true, kBusKindRs485, {"setup", "request_reset", "input 1"}},
      {"legacy demo without a row bus",
       0,
       1,
       1,
       false,
       "rs422",
       true,
       kBusKindRs485,
       {"setup", "request_reset", "input 1"}},
      {"omap live", 1, 0, 0, false, "rs422", true, kBusKindRs485, {"setup", "input 3"}},
      {"omap file demo", 1, 0, 1, true, "rs422", true, kBusKindGateway, {"setup", "input 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption omap(opt::omap, c.omap);
    ScopedOption connect(opt::connect, c.connect);
    DataComm comm(clock_, kept_poster_);
    tessik_conn_.set_bus_kind(-1);
    gps_.calls.clear();
    readiness_.resets = 0;
    init(comm);
    comm.modes.simulation_mode = c.simulation_mode;
    comm.modes.simulation_file = c.simulation_file;
    EXPECT_EQ(comm_reset(comm, false), 1);
    const std::string active = comm.active == nullptr                  ? "none"
                               : comm.active == comm.gateway_bus.get() ? "rs422"
                                                                       : "rs485";
    EXPECT_EQ(active, c.active);
    EXPECT_EQ(comm.detected, c.detected);
    EXPECT_EQ(tessik_conn_.bus_kind(), c.row_driver_kind);
    EXPECT_EQ(gps_.calls, c.gps_calls);
    EXPECT_EQ(readiness_.resets, 1);
  }
}

TEST_F(DataCommSetupTest, AResetThatTakesTheUnitsOffSimulationRestartsTheGps) {
  init();
  comm_reset(comm_, true);
  EXPECT_EQ(gps_.calls, (std::vector<std::string>{"setup", "request_reset", "input 3"}));
}

TEST_F(DataCommSetupTest, OmapModeNeverDetects) {
  ScopedOption omap(opt::omap, 1);
  init();
  comm_.active = nullptr;
  EXPECT_EQ(detect_at(0), "none");
  EXPECT_EQ(gateway_->detections, 0);
}

TEST_F(DataCommSetupTest, ShutdownLeavesNoBusActiveOrDetected) {
  init();
  comm_reset(comm_, false);
  gateway_->answers = true;
  detect_at(0);
  ASSERT_TRUE(comm_.detected);
  data_comm_shutdown(comm_);
  EXPECT_EQ(comm_.active, nullptr);
  EXPECT_FALSE(comm_.detected);
  EXPECT_EQ(comm_.gateway_bus, nullptr);
  EXPECT_EQ(comm_.row_bus, nullptr);
}

}  // namespace

namespace {

TEST(ProgramLinkBusesTest, TheGatewayBusExistsInEveryModeAndTheRowBusOnlyInTheDefaultMode) {
  struct Case {
    const char* name;
    bool omap;
    bool connect;
    bool x86;
    bool row_bus;
  };
  const Case cases[] = {
      {"default", false, false, false, true},
      {"x86", false, false, true, true},
      {"omap", true, false, false, false},
      {"connect", false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::CommModes modes;
    modes.omap = c.omap;
    modes.connect = c.connect;
    modes.x86 = c.x86;
    ManualClock clock;
    Comm::LinkBuses buses = Comm::build_link_buses(modes, clock);
    ASSERT_NE(buses.gateway, nullptr);
    EXPECT_TRUE(buses.take_gateway_delivered);
    EXPECT_EQ(buses.row != nullptr, c.row_bus);
    EXPECT_EQ(buses.row_registry != nullptr, c.row_bus);
    EXPECT_EQ(static_cast<bool>(buses.take_row_received), c.row_bus);
    // Over the dummy sources nothing answers.
    EXPECT_FALSE(buses.gateway->detect());
    if (buses.row) {
      EXPECT_FALSE(buses.row->detect());
    }
  }
}

}  // namespace

TEST(GatewayBusSetUpTest, TheInstalledDriverIsTheGatewayTheOtherDriversWaitFor) {
  ManualClock clock;
  CommModes modes;
  ScriptedSource wire;
  LinkBuses buses;
  set_gateway_bus(buses, std::make_unique<BusRs422>(wire, modes, clock));
  FollowingDriver other;
  GatewayStandIn gateway;
  buses.gateway->attach(other);
  buses.install_gateway(gateway);
  take_log_lines();

  buses.gateway->enable();
  EXPECT_EQ(other.enables, std::vector<int>{0});
  EXPECT_EQ(gateway.enables.back(), 1);
  buses.gateway->run_slot();
  EXPECT_EQ(other.enables, std::vector<int>{0});
  gateway.ready = true;
  buses.gateway->run_slot();
  EXPECT_EQ(other.enables, (std::vector<int>{0, 1}));
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Gateway is ready, enable drivers\n"});
  EXPECT_EQ(buses.take_gateway_delivered(), 0);
}

namespace {

TEST(CommandRouteTest, EachAddedRouteRunsAfterThoseAddedBeforeIt) {
  struct Case {
    const char* what;
    std::vector<const char*> added;  // null: an empty route
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"one driver", {"srm"}, {"srm"}},
      {"two drivers", {"srm", "lintrel"}, {"srm", "lintrel"}},
      {"an empty route adds nothing", {"srm", nullptr, "lintrel"}, {"srm", "lintrel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ManualClock clock;
    DataComm comm(clock);
    std::vector<std::string> calls;
    for (const char* name : c.added) {
      CommandRoute route;
      if (name != nullptr) route = [&calls, name](ThreadComm::CommInPacket&) { calls.emplace_back(name); };
      add_command_route(comm, ThreadComm::COMM_IN_CAN_TEST, std::move(route));
    }
    ThreadComm::comm_in_can_test test(0, 0, 0, 0);
    comm.routes[ThreadComm::COMM_IN_CAN_TEST](test);
    EXPECT_EQ(calls, c.calls);
  }
  ManualClock clock;
  DataComm comm(clock);
  for (const int type : {-1, ThreadComm::kCommInTypeCount}) add_command_route(comm, type, [](auto&) {});
  EXPECT_TRUE(std::none_of(comm.routes.begin(), comm.routes.end(), [](const CommandRoute& r) { return bool(r); }));
}

class ModuleDriverSetUpTest : public DataCommSetupCleanTest {
 protected:
  void init(DataComm& comm) {
    comm.features = std::make_unique<PlanterFeatureStatus>(comm.row_map, comm.poster);
    comm.comm_ready = std::make_unique<CommReady>(comm.poster, clock_, comm.modes);
    data_comm_init(comm, build_link_buses);
  }
  void command(DataComm& comm, ThreadComm::CommInPacket&& packet) { handle_comm_command(comm, packet); }

  ManualClock clock_;
  DcPoster kept_poster_{link_test::KeptDcPackets::inbox()};
};

TEST_F(ModuleDriverSetUpTest, EveryModeBuildsBothDriversAndOnlyTheRowBusDiscoveryRegistersTheDownForceModule) {
  struct Case {
    const char* name;
    int omap;
    int connect;
    int x86;
    int nbm_path;
    bool row_bus;
  };
  const Case cases[] = {
      {"default", 0, 0, 0, kBusKindGateway, true},
      {"x86", 0, 0, 1, kBusKindGateway, true},
      {"omap", 1, 0, 0, kBusKindRs485, false},
      {"connect", 0, 1, 0, kBusKindGateway, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption omap(opt::omap, c.omap);
    ScopedOption connect(opt::connect, c.connect);
    ScopedOption x86(opt::x86, c.x86);
    DataComm comm(clock_, kept_poster_);
    init(comm);
    ASSERT_NE(comm.nbm, nullptr);
    EXPECT_EQ(comm.nbm->bus_kind(), c.nbm_path);
    EXPECT_NE(std::find(comm.row_drivers.begin(), comm.row_drivers.end(), comm.nbm.get()), comm.row_drivers.end());
    ASSERT_NE(comm.lnm, nullptr);
    for (std::size_t i = 0; i < comm.lnm_periphs.size(); ++i) {
      ASSERT_NE(comm.lnm_periphs[i], nullptr);
      EXPECT_EQ(comm.lnm_periphs[i]->name, "LNM #" + std::to_string(i + 1));
    }
    EXPECT_TRUE(comm.routes[ThreadComm::COMM_IN_SUB_KV]);
    EXPECT_TRUE(comm.routes[ThreadComm::COMM_IN_SUB_SV]);
    ASSERT_NE(comm.lintrel_logs, nullptr);
    EXPECT_EQ(comm.lintrel_logs, comm.lintrel_log_channels.get());
    EXPECT_EQ(comm.rs485_registry != nullptr, c.row_bus);
    if (c.row_bus) {
      comm.rs485_registry->rs485_discovery();
      struct Slot {
        int channel;
        std::vector<int> slots;
        const char* name;
      };
      for (const Slot& s : {Slot{0, {2, 11}, "NBM Bus A"}, Slot{1, {2, 5, 8, 11, 14, 17, 20, 23}, "NBM Bus B"}}) {
        for (const int slot : s.slots) {
          const rs485_periph* periph = comm.rs485_registry->periph_in_slot(s.channel, slot);
          ASSERT_NE(periph, nullptr) << s.name << " slot " << slot;
          EXPECT_EQ(periph->name, s.name);
        }
      }
      EXPECT_EQ(comm.rs485_registry->periph_in_slot(0, 5), nullptr) << "record A takes two slots only";
    }

    data_comm_shutdown(comm);
    EXPECT_EQ(comm.nbm, nullptr);
    EXPECT_EQ(comm.lnm, nullptr);
    for (const auto& periph : comm.lnm_periphs) EXPECT_EQ(periph, nullptr);
    EXPECT_EQ(comm.lintrel_logs, nullptr);
    EXPECT_TRUE(comm.row_drivers.empty());
    for (const int type : {ThreadComm::COMM_IN_SUB_KV, ThreadComm::COMM_IN_SUB_SV, ThreadComm::COMM_IN_SYSTEM_MODE,
                           ThreadComm::COMM_IN_CAN_TEST}) {
      EXPECT_FALSE(comm.routes[static_cast<std::size_t>(type)]) << ThreadComm::comm_in_type_name(type);
    }
  }
}

TEST_F(ModuleDriverSetUpTest, CommandsReachEveryDriverThatTakesTheirType) {
  ScopedOption x86(opt::x86, 1);
  ScopedOption srm_log(opt::d_srm, 1);
  DataComm comm(clock_, kept_poster_);
  init(comm);
  ASSERT_NE(comm.srm, nullptr);
  const auto demo_flows = [&comm] {
    std::vector<bool> flows{comm.lnm->demo_flow()};
    for (const auto& periph : comm.lnm_periphs) flows.push_back(periph->demo_flow());
    return flows;
  };

  // The system mode: the Lintrel driver and its records take the demo flow,
  // the row-module driver the mode (it resets when the test stand's ends).
  command(comm, ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SYSTEM_MODE, 2));
  EXPECT_EQ(demo_flows(), std::vector<bool>(5, true));
  command(comm, ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SYSTEM_MODE, kTestStandSystemMode));
  EXPECT_EQ(demo_flows(), std::vector<bool>(5, false));
  take_log_lines();
  command(comm, ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SYSTEM_MODE, 0));
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SRM reset\n"), lines.end());

  // The Lintrel family reaches every module record, the down-force family its driver.
  command(comm, ThreadComm::comm_in_sv_quick_start(1));
  for (const auto& periph : comm.lnm_periphs) EXPECT_EQ(periph->quick_start(), 1) << periph->name;
  ThreadComm::comm_in_kv_set_serial_number_cmd serial;
  serial.value[0] = 0x123456;
  EXPECT_FALSE(comm.nbm->serial_pending());
  command(comm, std::move(serial));
  EXPECT_TRUE(comm.nbm->serial_pending());
  data_comm_shutdown(comm);
}

TEST_F(ModuleDriverSetUpTest, TheControlModuleNeedsOmapOrX86AndTheTestStandIsBuiltInEveryMode) {
  struct Case {
    const char* name;
    int omap;
    int connect;
    int x86;
    bool cpm;
  };
  const Case cases[] = {
      {"default", 0, 0, 0, false},
      {"x86", 0, 0, 1, true},
      {"omap", 1, 0, 0, true},
      {"connect", 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption omap(opt::omap, c.omap);
    ScopedOption connect(opt::connect, c.connect);
    ScopedOption x86(opt::x86, c.x86);
    DataComm comm(clock_, kept_poster_);
    init(comm);
    const std::vector<Driver*>& on_gateway = comm.gateway_bus->drivers();
    const auto attached = [&on_gateway](const Driver* driver) {
      return std::find(on_gateway.begin(), on_gateway.end(), driver) != on_gateway.end();
    };
    EXPECT_EQ(comm.cpm != nullptr, c.cpm);
    EXPECT_EQ(comm.cpm_config != nullptr, c.cpm);
    EXPECT_EQ(static_cast<bool>(comm.routes[ThreadComm::COMM_IN_SUB_CPM]), c.cpm);
    if (comm.cpm != nullptr) {
      EXPECT_TRUE(attached(comm.cpm.get()));
      // Its own periph record reports one basic record.
      PeriphStats stats;
      comm.cpm->collect_periph_status(stats);
      EXPECT_EQ(stats.basic_count(), 1);
    }
    ASSERT_NE(comm.cx_stand, nullptr);
    ASSERT_NE(comm.cx_link, nullptr);
    EXPECT_TRUE(attached(comm.cx_stand.get()));
    EXPECT_TRUE(comm.routes[ThreadComm::COMM_IN_SUB_CX]);

    data_comm_shutdown(comm);
    EXPECT_EQ(comm.cpm, nullptr);
    EXPECT_EQ(comm.cpm_config, nullptr);
    EXPECT_EQ(comm.cx_stand, nullptr);
    EXPECT_EQ(comm.cx_link, nullptr);
    EXPECT_FALSE(comm.routes[ThreadComm::COMM_IN_SUB_CPM]);
    EXPECT_FALSE(comm.routes[ThreadComm::COMM_IN_SUB_CX]);
  }
}

TEST_F(ModuleDriverSetUpTest, TheTestStandAndControlModuleCommandsReachTheirDrivers) {
  ScopedOption x86(opt::x86, 1);
  ScopedOption srm_log(opt::d_srm, 1);
  DataComm comm(clock_, kept_poster_);
  init(comm);
  ASSERT_NE(comm.cpm, nullptr);

  // The system mode reaches the row-module driver, the test stand's and
  // the planter-feature record, which posts nothing on the test stand.
  const auto feature_posts = [&comm] {
    link_test::KeptDcPackets::clear();
    comm.features->connector_reset(0);
    const std::vector<int32_t> types = link_test::KeptDcPackets::types();
    return std::count(types.begin(), types.end(), ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS);
  };
  take_log_lines();
  command(comm, ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SYSTEM_MODE, kTestStandSystemMode));
  std::vector<std::string> lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CXUltraSrm system mode = 4\n"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CXUltraSrm reset\n"), lines.end());
  EXPECT_EQ(feature_posts(), 0);
  command(comm, ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SYSTEM_MODE, 0));
  lines = take_log_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SRM reset\n"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CXUltraSrm system mode = 0\n"), lines.end());
  EXPECT_EQ(feature_posts(), 1);

  // The test-stand family goes to the link, which hands the stand its share.
  command(comm, ThreadComm::comm_in_cx_start_live_seed_data_cmd());
  EXPECT_TRUE(comm.cx_link->live_seed_on());
  command(comm, ThreadComm::comm_in_cx_srm_motor_cmd(2.0f, 0, 400, 1, 0));
  comm.cx_stand->set_motor_on(1);
  EXPECT_NE(comm.cx_stand->motor_control().requested_load_speed(), 0);

  // The control-module family reaches its configuration: the Kalvorn
  // configuration then goes out even while the module resets.
  const auto sends_kv_config = [&comm] {
    for (int call = 0; call < 4; ++call) {
      std::array<uint8_t, kIncabMaxPacketLength> packet{};
      const int length = comm.cpm->get_write_data(packet);
      if (length > 0 && can_key(incab_id(std::span<const uint8_t>(packet).first(length))) == 0xF2AD) return true;
    }
    return false;
  };
  comm.cpm->enable(1);
  EXPECT_FALSE(sends_kv_config());
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  command(comm, ThreadComm::comm_in_cpm_planter_config(veltrin::config::ConfigRef(planter, nullptr)));
  EXPECT_TRUE(sends_kv_config());
  data_comm_shutdown(comm);
}

TEST_F(ModuleDriverSetUpTest, TheCommunicationResetResetsTheTestStandLink) {
  ScopedOption init_frame(opt::init_frame_len_ms, 90);
  DataComm comm(clock_, kept_poster_);
  init(comm);
  rs485_periph& periph = comm.cx_link->periph();
  periph.frame_length_ms = 30;
  periph.active = false;
  comm_reset(comm, false);
  EXPECT_EQ(comm.cx_link->state(), CX_STATE_RESET);
  EXPECT_EQ(periph.frame_length_ms, 90);
  EXPECT_TRUE(periph.active);
  data_comm_shutdown(comm);
}

TEST_F(ModuleDriverSetUpTest, TheDemosSimulatedRowTableReachesTheConnectorDriver) {
  ScopedOption switch_ahead(opt::sim_swath_switch_ahead, 0);
  DataComm comm(clock_, kept_poster_);
  init(comm);
  const TessikConn::Services& services = TkDriverTestAccess::services(*comm.tessik_conn);
  ASSERT_TRUE(services.demo_rows);
  EXPECT_TRUE(services.demo_rows().empty());

  command(comm, ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SIM_MODE, 1));
  ThreadComm::comm_in_sv_events events;
  events.row_count = 3;
  events.rows[0] = 0x8000;  // the event turns the row on: it is off until then
  events.rows[2] = 0x8005;
  command(comm, std::move(events));
  const std::span<const int32_t> rows = services.demo_rows();
  EXPECT_EQ(std::vector<int32_t>(rows.begin(), rows.end()), (std::vector<int32_t>{0, 1, 0}));
  data_comm_shutdown(comm);
}

}  // namespace
