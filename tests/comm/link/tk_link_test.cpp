// The Tessik Connector driver inside the data communication thread's loop:
// which modes build it and where its connectors register, two simulated
// connectors behind the simulated in-cab module brought to running with
// their readiness report and their seed counts in the rows' calculation
// packets, and the report that no connector answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/posted_packets.h"
#include "comm/drivers/tessik_conn.h"
#include "comm/link/comm_commands.h"
#include "comm/link/data_comm_setup.h"
#include "comm/periph/live_seed_periph.h"
#include "comm/sim/sim_incab_link_source.h"
#include "gateway_link_harness.h"
#include "link_test_support.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_ready_packets.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/gui_tk_seed_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/posted_popups.h"
#include "support/scoped_option.h"

namespace {

using link_test::GatewayLinkHarness;
using link_test::KeptDcPackets;
using Bytes = std::vector<uint8_t>;

// Planter rows 0 to 2 on #1A's channels 0 to 2, rows 3 to 5 on #2A's channels 5 to 7.
struct TkLinkRow {
  int row;
  uint8_t connector;
  int channel;
};
constexpr TkLinkRow kTkLinkRows[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 2, 5}, {4, 2, 6}, {5, 2, 7}};
constexpr int kTkLinkRowCount = 6;

ThreadComm::TkStartupRecord tk_link_startup() {
  ThreadComm::TkStartupRecord record{};
  record.averaging_window = 10;
  record.row_map_key = ThreadComm::kTkExplicitRowMapKey;
  record.row_count = kTkLinkRowCount;
  for (const TkLinkRow& r : kTkLinkRows) {
    record.row_active[r.row] = 1;
    record.channel_codes[r.row] = static_cast<int8_t>(r.connector * 16 + r.channel);
  }
  return record;
}

std::vector<Bytes> tk_link_bodies(int32_t type) {
  std::vector<Bytes> found;
  for (const Bytes& body : KeptDcPackets::posted) {
    if (ThreadComm::dc_body_type(body) == type) found.push_back(body);
  }
  return found;
}

template <typename Packet>
Packet tk_link_packet(const Bytes& body) {
  Packet packet{};
  EXPECT_EQ(body.size(), sizeof packet);
  std::memcpy(&packet, body.data(), std::min(body.size(), sizeof packet));
  return packet;
}

// The index of the first line holding text, or -1.
long tk_link_line(const std::vector<std::string>& lines, const std::string& text) {
  const auto found = std::find_if(lines.begin(), lines.end(),
                                  [&](const std::string& line) { return line.find(text) != std::string::npos; });
  return found == lines.end() ? -1 : found - lines.begin();
}

class TkLinkTest : public BusTest {
 protected:
  // The link in the default mode over a simulated in-cab module with
  // connectors at the addresses, each serving its rows of kTkLinkRows.
  void start(std::initializer_list<uint8_t> connectors) {
    harness_.add_features_and_readiness();
    ASSERT_TRUE(harness_.start_on([this](std::vector<std::unique_ptr<Comm::DataSource>>& sources,
                                         const Comm::CommModes&, ClockSource& clock) -> Comm::DataSource& {
      auto link = std::make_unique<Comm::SimInCabLinkSource>(clock, "./firmware");
      link_ = link.get();
      return *sources.emplace_back(std::move(link));
    }));
    ASSERT_NE(harness_.comm.tessik_conn, nullptr);
    for (const uint8_t address : connectors) {
      Comm::TessikConnSimPeriph* connector = link_->add_connector(address);
      ASSERT_NE(connector, nullptr);
      for (const TkLinkRow& r : kTkLinkRows) {
        if (r.connector == address) connector->set_channel(r.channel, static_cast<uint8_t>(r.row), false);
      }
    }
  }

  void command(ThreadComm::CommInPacket& packet) { Comm::handle_comm_command(harness_.comm, packet); }

  // Runs pass by pass until the driver runs or link time limit_us has passed.
  bool run_until_running(int64_t limit_us) {
    const Comm::TessikConn& driver = *harness_.comm.tessik_conn;
    while (!driver.is_ready() && harness_.elapsed_us() <= limit_us) harness_.run_until(harness_.elapsed_us());
    return driver.is_ready();
  }

  PostedPackets planter_control_;
  GatewayLinkHarness harness_;
  Comm::SimInCabLinkSource* link_ = nullptr;
};

TEST_F(TkLinkTest, EveryModeBuildsTheDriverAndOnlyTheRowBusDiscoveryRegistersItsConnectors) {
  struct Case {
    const char* name;
    int omap;
    int connect;
    int x86;
    int all_live_seed;
    bool row_bus;
  };
  for (const Case& c :
       {Case{"default", 0, 0, 0, 0, true}, Case{"default, live seed", 0, 0, 0, 1, true}, Case{"x86", 0, 0, 1, 0, true},
        Case{"omap", 1, 0, 0, 0, false}, Case{"connect", 0, 1, 0, 0, false}}) {
    SCOPED_TRACE(c.name);
    ScopedOption omap(opt::omap, c.omap);
    ScopedOption connect(opt::connect, c.connect);
    ScopedOption x86(opt::x86, c.x86);
    ScopedOption live_seed(opt::enable_all_live_seed, c.all_live_seed);
    ManualClock clock;
    Comm::DataComm comm(clock, harness_.poster);
    Comm::data_comm_init(comm, Comm::build_link_buses);
    ASSERT_NE(comm.tessik_conn, nullptr);
    EXPECT_TRUE(static_cast<bool>(comm.routes[ThreadComm::COMM_IN_SUB_TK]));
    ASSERT_EQ(comm.row_drivers.size(), 2u) << "the connector and down-force module drivers";
    EXPECT_EQ(comm.row_drivers[0], comm.tessik_conn.get());
    EXPECT_EQ(comm.rs485_registry != nullptr, c.row_bus);
    if (c.row_bus) {
      comm.rs485_registry->rs485_discovery();
      struct Slot {
        int channel;
        int slot;
        const char* name;
      };
      for (const Slot& s : {Slot{0, 0, "TK #1A"}, Slot{0, 22, "TK #1B"}, Slot{1, 21, "TK #2A"}, Slot{1, 1, "TK #2B"}}) {
        const Comm::rs485_periph* periph = comm.rs485_registry->periph_in_slot(s.channel, s.slot);
        ASSERT_NE(periph, nullptr) << s.name;
        EXPECT_EQ(periph->name, s.name);
      }
      const Comm::rs485_periph* live = comm.rs485_registry->periph_in_slot(Comm::LiveSeedPeriph::kChannel, 5);
      EXPECT_EQ(live != nullptr, c.all_live_seed != 0);
    }
    Comm::data_comm_shutdown(comm);
    EXPECT_EQ(comm.tessik_conn, nullptr);
    EXPECT_FALSE(static_cast<bool>(comm.routes[ThreadComm::COMM_IN_SUB_TK]));
    EXPECT_TRUE(comm.row_drivers.empty());
  }
  take_log_lines();
}

TEST_F(TkLinkTest, TwoSimulatedConnectorsRunAndTheirSeedCountsArriveInTheRowCalculationsOfTheirRows) {
  ScopedOption incab_log(opt::d_incab, 1);
  ScopedOption incab_packets(opt::d_packet_incab, 1);
  start({0, 2});
  ThreadComm::comm_in_tk_startup_cmd startup(tk_link_startup());
  command(startup);
  ASSERT_TRUE(run_until_running(10'000'000));
  const Comm::TessikConn& driver = *harness_.comm.tessik_conn;
  for (const int absent : {1, 3}) EXPECT_FALSE(driver.connector(absent).periph.active) << absent;

  // The readiness report, as the tracker's information and ready packets.
  const std::vector<Bytes> infos = tk_link_bodies(ThreadComm::DC_PACKET_TYPE_TK_INFO);
  ASSERT_EQ(infos.size(), 1u);
  const auto info = tk_link_packet<ThreadComm::DcTkInfoPacket>(infos[0]);
  EXPECT_EQ(Bytes(info.info, info.info + 8), (Bytes{1, 0, 1, 0, 4, 0, 4, 0})) << "running flags, hardware versions";
  const uint8_t* channels = info.info + 8;
  for (const TkLinkRow& r : kTkLinkRows) EXPECT_EQ(channels[16 * r.connector + r.channel], r.row) << r.row;
  EXPECT_EQ(channels[3], 0xFF) << "#1A's channel 3 has no sensor";
  EXPECT_TRUE(std::all_of(channels + 48, channels + 64, [](uint8_t byte) { return byte == 0xFF; }))
      << "#2B, all 16 channels";
  const std::vector<Bytes> readies = tk_link_bodies(ThreadComm::DC_PACKET_TYPE_READY);
  ASSERT_EQ(readies.size(), 1u);
  const auto ready = tk_link_packet<ThreadComm::DcReadyPacket>(readies[0]);
  EXPECT_EQ(ready.source, Comm::TC_ROW_STATUS_SOURCE_TK);
  EXPECT_EQ(ready.flags, ThreadComm::kReadyFlagReset | ThreadComm::kReadyFlagConfiguration);
  Bytes sensors(ThreadComm::kReadyRecordSize, 0);
  std::fill_n(sensors.begin(), kTkLinkRowCount, 1);
  EXPECT_EQ(Bytes(ready.record, ready.record + ThreadComm::kReadyRecordSize), sensors) << "a seed sensor per row";

  veltrin::protobuf::SystemLocationData location;
  veltrin::protobuf::RowSeedData seeds;
  for (int row = 0; row < kTkLinkRowCount; ++row) {
    location.add_row_new_seeds(3 + row);
    auto& seed_row = *seeds.add_row();
    seed_row.set_planter_row(row);
    seed_row.set_seed_pulses(static_cast<uint32_t>(20 + row));
  }
  const auto now = static_cast<uint64_t>(harness_.clock.monotonic_us());
  for (const uint8_t address : {0, 2}) {
    link_->connector(address)->queue_new_seeds(now + 10'000, location);
    link_->connector(address)->queue_seed_data(now + 50'000, seeds);
  }
  KeptDcPackets::clear();
  harness_.run_until(harness_.elapsed_us() + 300'000);

  // One calculation packet per connector's cycle, #1A's first; each holds its own rows only.
  const std::vector<Bytes> calcs = tk_link_bodies(ThreadComm::DC_PACKET_TYPE_ROW_CALC);
  ASSERT_EQ(calcs.size(), 2u);
  for (std::size_t cycle = 0; cycle < calcs.size(); ++cycle) {
    SCOPED_TRACE(cycle);
    const auto calc = tk_link_packet<ThreadComm::DcRowCalcPacket>(calcs[cycle]);
    const uint8_t connector = cycle == 0 ? 0 : 2;
    for (int row = 0; row < ThreadComm::kRowCalcRows; ++row) {
      const bool served = row < kTkLinkRowCount && kTkLinkRows[row].connector == connector;
      EXPECT_EQ(calc.entries[row][7], served ? 20 + row : 0) << "seed pulses of row " << row;
      EXPECT_EQ(calc.block_seeds[row], served ? 3 + row : 0) << "new seeds of row " << row;
    }
  }

  // The in-cab module was told the connectors' states and the row map's hex-shaft mapping.
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_GE(tk_link_line(lines, "INCAB_PGN_SET_HEX_SHAFT_MAPPING"), 0);
  std::string powerup;
  for (const std::string& line : lines) {
    if (line.find("INCAB_PGN_SET_POWERUP_STATE, ") != std::string::npos) powerup = line;
  }
  EXPECT_NE(powerup.find("TK0:12,1 TK1:0,0 TK2:12,1 TK3:0,0"), std::string::npos) << powerup;
}

TEST_F(TkLinkTest, ACycleOfNewSeedsReachesTheGuiInboxAndTheGpsTimeReference) {
  start({0, 2});
  link_test::RecordingGps gps;
  harness_.comm.gps = &gps;
  ThreadComm::comm_in_tk_startup_cmd startup(tk_link_startup());
  command(startup);
  ASSERT_TRUE(run_until_running(10'000'000));
  take_gui_inbox();

  veltrin::protobuf::SystemLocationData location;
  for (int row = 0; row < kTkLinkRowCount; ++row) location.add_row_new_seeds(2 + row);
  location.set_planter_nominal_spacing(1200);
  const auto now = static_cast<uint64_t>(harness_.clock.monotonic_us());
  for (const uint8_t address : {0, 2}) link_->connector(address)->queue_new_seeds(now + 10'000, location);
  gps.calls.clear();
  harness_.run_until(harness_.elapsed_us() + 300'000);

  std::vector<GuiTkNewSeedPacket> seeds;
  while (void* packet = ThreadComm::gui_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == GUI_DATA_IN_TK_NEW_SEED) {
      seeds.push_back(*static_cast<const GuiTkNewSeedPacket*>(packet));
    }
    release_gui_packet(packet);
  }
  ASSERT_EQ(seeds.size(), 1u) << "one packet once both connectors answered";
  for (int row = 0; row < kTkLinkRowCount; ++row) EXPECT_EQ(seeds[0].new_seeds[row], 2 + row) << row;
  EXPECT_EQ(seeds[0].average_time, 1200);
  const long references = std::count_if(gps.calls.begin(), gps.calls.end(), [](const std::string& call) {
    return call.starts_with("time reference 1200 at ");
  });
  EXPECT_EQ(references, 1);
}

TEST_F(TkLinkTest, WithNoConnectorAnsweringTheTimeOutReachesTheReadinessOnce) {
  ScopedOption ready_log(opt::d_comm_ready, 1);
  start({});
  take_log_lines();
  harness_.run_until(30'000'000);
  const std::vector<std::string> lines = take_log_lines();

  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line == "CommReady: tk_all_timeout called\n"; }),
            1);
  const long third_retry = tk_link_line(lines, "Tessik Conn 1A is not detected, resetting 2");
  const long reported = tk_link_line(lines, "CommReady: tk_all_timeout called");
  const long running = tk_link_line(lines, "TessikConnector subsystem moving to running state active=0");
  ASSERT_GE(third_retry, 0);
  EXPECT_GT(reported, third_retry);
  EXPECT_GT(running, reported) << "reported as the start-up decision is first made, before it settles";
  EXPECT_TRUE(harness_.comm.tessik_conn->is_ready());
  // The buses carried nothing that counts, so the tracker had already
  // declared the row source missing; the time-out posts nothing more.
  const std::vector<Bytes> readies = tk_link_bodies(ThreadComm::DC_PACKET_TYPE_READY);
  ASSERT_EQ(readies.size(), 1u);
  EXPECT_EQ(tk_link_packet<ThreadComm::DcReadyPacket>(readies[0]).source, Comm::TC_ROW_STATUS_SOURCE_MISSING);
}

}  // namespace
