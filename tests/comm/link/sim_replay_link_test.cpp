// A recorded field replayed through the whole link: the simulation master
// on top of the in-cab framing under the real gateway bus, the Tessik
// Connector driver and its data sets, and GPS unit 0 reading the replay's
// locations, all in a working folder of their own under a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../gps/gps_unit_fakes.h"
#include "../gps/nmea_sentences.h"
#include "comm/drivers/tessik_conn.h"
#include "comm/gps/gps_fix.h"
#include "comm/link/comm_commands.h"
#include "comm/link/data_comm_setup.h"
#include "comm/link/gateway_sources.h"
#include "comm/link/gps_port_set.h"
#include "comm/sim/sim_master_data_source.h"
#include "comm/sources/gps_sim_data_source.h"
#include "gateway_link_harness.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_row_calc_packet.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/synthetic_field.h"
#include "support/temp_dir.h"

namespace {

using link_test::GatewayLinkHarness;
using link_test::KeptDcPackets;
using SimReplayLinkBytes = std::vector<uint8_t>;

constexpr int kSimReplayLinkRows = 16;

// Copies the kept bodies of one packet type in the order they were posted. The copies stay valid
// when KeptDcPackets is cleared afterwards.
std::vector<SimReplayLinkBytes> sim_replay_link_bodies(int32_t type) {
  std::vector<SimReplayLinkBytes> found;
  for (const SimReplayLinkBytes& body : KeptDcPackets::posted) {
    if (ThreadComm::dc_body_type(body) == type) found.push_back(body);
  }
  return found;
}

class SimReplayLinkTest : public testing::Test {
 protected:
  // The file is written before start(), since the master looks for it when it opens. The temporary
  // folder and the change into it are members, so both are in place when this body runs. The plan
  // is cut to 60 s, which lets a test run past the end of the file.
  SimReplayLinkTest() {
    std::filesystem::create_directories(dir_.file("simdata"));
    SyntheticFieldPlan plan;
    plan.duration_s = 60;
    // EXPECT and not ASSERT, because ASSERT returns from the function and can't be used in a
    // constructor.
    EXPECT_TRUE(write_synthetic_field(dir_.file("simdata/sim_data.dat"), plan));
  }
  // The GPS units go before the link the harness finishes.
  ~SimReplayLinkTest() override { harness_.comm.gps = nullptr; }

  // The link in the default mode with the master on top of the program's stack.
  void start() {
    harness_.add_features_and_readiness();
    // Set before the link starts, so that the GPS units are there from the first pass of the loop.
    harness_.comm.gps = &gps_ports_;
    ASSERT_TRUE(harness_.start_on([this](std::vector<std::unique_ptr<Comm::DataSource>>& sources,
                                         const Comm::CommModes& modes, ClockSource& clock) -> Comm::DataSource& {
      // The reference is to the source itself, which the vector holds by pointer, so it stays
      // valid when the next push_back makes the vector grow.
      Comm::DataSource& bottom = *sources.emplace_back(std::make_unique<ScriptedSource>());
      auto gps = std::make_unique<Comm::GpsSimDataSource>(clock);
      // The plain pointers kept in the harness are taken before each move. Ownership goes to the
      // list of sources and to the stack, so they are valid only as long as those live.
      harness_.gps_sim = gps.get();
      sources.push_back(std::move(gps));
      Comm::SimMasterPosts posts;
      // The master's packets go through the harness's poster, so the tests find them in
      // KeptDcPackets beside those of the drivers.
      posts.dc = [this](std::span<const uint8_t> body) { return harness_.poster.post(body); };
      auto master = std::make_unique<Comm::SimMasterDataSource>(clock, harness_.gps_sim, posts, "./firmware");
      harness_.sim_master = master.get();
      // The master is handed over last, to be placed on top of the layers that
      // stack_gateway_sources builds above the scripted bottom source.
      return Comm::stack_gateway_sources(sources, bottom, modes, clock, std::move(master));
    }));
  }

  // The planter control's connector map: each row on the output the population gave it.
  void send_connector_map() {
    ThreadComm::TkStartupRecord record{};
    record.averaging_window = 10;
    record.row_map_key = ThreadComm::kTkExplicitRowMapKey;
    record.row_count = kSimReplayLinkRows;
    // The outputs come from the simulated population, so this has to be called after start(), when
    // the master exists and has opened its file.
    Comm::SimPopulation& population = harness_.sim_master->population();
    for (int row = 0; row < kSimReplayLinkRows; ++row) {
      const Comm::SimConnectorOutput output = population.connector_output_of_row(row);
      record.row_active[row] = 1;
      // A channel code holds the connector above the low four bits and the output in them:
      // connector 1, output 3 gives 1 * 16 + 3 = 19.
      record.channel_codes[row] = static_cast<int8_t>(output.connector * 16 + output.output);
    }
    ThreadComm::comm_in_tk_startup_cmd startup(record);
    Comm::handle_comm_command(harness_.comm, startup);
  }

  // The options and the working folder are declared ahead of the harness, so they are in force
  // while it is built and are restored only after it is gone.
  ScopedOption sim_{opt::sim, 1};
  ScopedOption sim_gps_{opt::sim_gps, 0};
  ScopedOption disable_gps_{opt::disable_gps, 0};
  ScopedOption omap_{opt::omap, 0};
  ScopedOption connect_{opt::connect, 0};
  ScopedOption x86_{opt::x86, 0};
  TempDir dir_;
  ScopedWorkingDir in_dir_{dir_.path()};
  GatewayLinkHarness harness_;
  RecordingGpsOutput gps_output_;
  // The port belongs to the port set; this pointer is only for feeding sentences, and stays null
  // until the set has asked for a port.
  ScriptedGpsPort* receiver_ = nullptr;  // unit 0's port
  // Declared after the harness because it uses its modes and clock. It is therefore destroyed
  // first, and the fixture's destructor takes the pointer out of the link before that.
  Comm::GpsPortSet gps_ports_{harness_.comm.modes, gps_output_, harness_.clock, [this](const Comm::GpsPort&) {
                                auto port = std::make_unique<ScriptedGpsPort>();
                                receiver_ = port.get();
                                return port;
                              }};
};

TEST_F(SimReplayLinkTest, TheSharedFileStartsTheSimulationAndItsConnectorsSeedsAndFixesReachTheirReaders) {
  start();
  ASSERT_NE(harness_.comm.sim_master, nullptr);
  EXPECT_EQ(harness_.comm.modes.simulation_mode, 1) << "option sim with a simulation file at start";
  EXPECT_EQ(harness_.comm.sim_master->active(), 1);
  // The relative path works because the test runs inside the temporary folder.
  EXPECT_EQ(harness_.comm.simulation_file, "./simdata/sim_data.dat");
  EXPECT_TRUE(harness_.comm.modes.file_demo());

  harness_.run_until(2'000'000);
  EXPECT_EQ(harness_.sim_master->population().connector_count(), 2) << "16 rows of type 0";
  EXPECT_EQ(harness_.sim_master->population().row_module_count(), 0);
  const auto starts = sim_replay_link_bodies(ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM);
  ASSERT_EQ(starts.size(), 1u) << "posted once, at open";
  EXPECT_EQ(starts[0].size(), 17u);
  // The 13 bytes behind the first four are all zero.
  EXPECT_TRUE(std::all_of(starts[0].begin() + 4, starts[0].end(), [](uint8_t byte) { return byte == 0; }));

  send_connector_map();
  // The wait is bounded at 20 s of link time, so a driver that never gets ready fails the next
  // check and does not hang the test.
  const Comm::TessikConn& driver = *harness_.comm.tessik_conn;
  while (!driver.is_ready() && harness_.elapsed_us() <= 20'000'000) harness_.run_until(harness_.elapsed_us());
  ASSERT_TRUE(driver.is_ready()) << "the simulated connectors run";
  // Drops what was posted during startup, so the seeds summed below come from the 10 s after the
  // connectors were ready.
  KeptDcPackets::clear();
  harness_.run_until(harness_.elapsed_us() + 10'000'000);

  // Every row's seeds arrive in the rows' calculation packets.
  std::vector<int> seeds(kSimReplayLinkRows, 0);
  for (const SimReplayLinkBytes& body : sim_replay_link_bodies(ThreadComm::DC_PACKET_TYPE_ROW_CALC)) {
    ThreadComm::DcRowCalcPacket calc{};
    // The size is checked first because the copy below reads a whole packet from the body. Copying
    // also avoids reading the fields through a byte pointer that may not be aligned for them.
    ASSERT_EQ(body.size(), sizeof calc);
    std::memcpy(&calc, body.data(), sizeof calc);
    // One packet covers a single block, in which a row may have no seeds, so the blocks are added
    // up before the rows are judged.
    for (int row = 0; row < kSimReplayLinkRows; ++row) seeds[row] += calc.block_seeds[row];
  }
  for (int row = 0; row < kSimReplayLinkRows; ++row) EXPECT_GT(seeds[row], 0) << "row " << row;

  // GPS unit 0 parses the replay's sentences into positions.
  const auto positions = std::count_if(gps_output_.posts.begin(), gps_output_.posts.end(), [](const auto& post) {
    return post.unit == 0 && (post.fix.events & Comm::kGpsEventNewPosition) != 0;
  });
  EXPECT_GT(positions, 10);
  ASSERT_FALSE(gps_output_.posts.empty());
  // The planter drives away from its starting point, so the last position has to be near the
  // start, within 0.01 degrees, and not equal to it.
  EXPECT_NEAR(gps_output_.posts.back().fix.latitude, SyntheticFieldPlan().start_latitude, 0.01);
  take_log_lines();
}

TEST_F(SimReplayLinkTest, ANamedReceiverKeepsUnitZeroWhileTheSharedFileReplaysTheModules) {
  // The name has to be set before start(), during which unit 0 settles on its receiver and logs
  // the line looked for below.
  ScopedTextOption named(opt::comm_port_gps, "/dev/gps-main");
  start();
  EXPECT_TRUE(harness_.comm.modes.file_demo());
  const auto lines = take_log_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "GPS unit 0: receiver on /dev/gps-main (--comm_port_gps), not replaced by the simulation\n"),
            1);
  send_connector_map();
  const Comm::TessikConn& driver = *harness_.comm.tessik_conn;
  while (!driver.is_ready() && harness_.elapsed_us() <= 20'000'000) harness_.run_until(harness_.elapsed_us());
  ASSERT_TRUE(driver.is_ready()) << "the simulated connectors run";

  // Packets and positions from startup are dropped, so both results below come from the ten
  // seconds in which the receiver is fed.
  KeptDcPackets::clear();
  gps_output_.posts.clear();
  for (int second = 20; second < 30; ++second) {
    ASSERT_NE(receiver_, nullptr);
    // One sentence per second of link time, stamped 12:35:20 to 12:35:29, each at latitude
    // 4807.038 N. That is 48 degrees and 7.038 minutes, or 48 + 7.038 / 60 = 48.1173.
    receiver_->add(nmea("GPGGA,1235" + std::to_string(second) + ",4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,") +
                   "\r\n");
    harness_.run_until(harness_.elapsed_us() + 1'000'000);
  }
  EXPECT_FALSE(sim_replay_link_bodies(ThreadComm::DC_PACKET_TYPE_ROW_CALC).empty()) << "the modules keep running";
  std::vector<double> latitudes;
  for (const auto& post : gps_output_.posts) {
    if ((post.fix.events & Comm::kGpsEventNewPosition) != 0) latitudes.push_back(post.fix.latitude);
  }
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(latitudes.empty());
  for (const double latitude : latitudes) EXPECT_NEAR(latitude, 48.1173, 1e-6);
  std::vector<uint8_t> sentence(200);
  // The replay is running at this point, so a result of 0 shows that the sentences are held back
  // and not merely late.
  EXPECT_EQ(harness_.gps_sim->read(sentence), 0) << "the replay makes no GPS sentences";

  // 70 s lies past the end of the 60 s file. The kept packets were last cleared before the end, so
  // a second announcement would be counted too.
  harness_.run_until(70'000'000);
  EXPECT_EQ(sim_replay_link_bodies(ThreadComm::DC_PACKET_TYPE_GPS_END_OF_SIM).size(), 1u)
      << "the master announces the end of the 60 s file";
  take_log_lines();
}

TEST_F(SimReplayLinkTest, TheSimulationModeCommandSwitchesTheMasterAndTheSimulatorCommandReachesIt) {
  start();
  ThreadComm::comm_in_cmd off(ThreadComm::COMM_IN_SIM_MODE, 0);
  Comm::handle_comm_command(harness_.comm, off);
  EXPECT_EQ(harness_.sim_master->active(), 0);
  // Drops the lines logged by the switch, so the next ones taken belong to the simulator command.
  take_log_lines();
  // 5 is not a command the simulator knows. The warning therefore shows that the packet came
  // through the command dispatch, even with the simulation switched off.
  ThreadComm::comm_in_sim_cmd unknown(5);
  Comm::handle_comm_command(harness_.comm, unknown);
  const auto lines = take_log_lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Warning, unknown simulator command in comm_in: 5") != std::string::npos;
  }));
  ThreadComm::comm_in_cmd on(ThreadComm::COMM_IN_SIM_MODE, 1);
  Comm::handle_comm_command(harness_.comm, on);
  EXPECT_EQ(harness_.sim_master->active(), 1);
  take_log_lines();
}

}  // namespace
