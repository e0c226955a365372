// The Tessik Connector driver's records, states and detection: its four
// connectors on the row bus, enable and reset, the bring-up to running,
// the retries of a missing #1A, and the readiness report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comm/drivers/tk_driver_harness.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using namespace Comm;
using tk_test::TkDriverHarness;

// Tests the driver at three depths. answer_bring_up() plays the connectors through a whole start;
// other tests force driver and connector states and run a single state_step(); the demo tests call
// the simulation hooks directly. Results are read from the driver's records and from what the
// harness collects: posted packets, readiness reports, feature entries and log lines.
class TessikConnTest : public TkDriverHarness {
 protected:
  // The 17-byte system configuration: no sensor needing an update, hardware version 40.
  static std::vector<uint8_t> plain_config() {
    // Bytes 0 to 15 are the sensor codes of the channels, and byte 16 is the hardware version.
    std::vector<uint8_t> config(17, 1);
    config[16] = 40;
    return config;
  }

  // Every 100 ms asks each present connector and answers its reset,
  // configuration and active rows as a connector would, until the driver
  // runs; the silent connector never answers and times out instead.
  void answer_bring_up(TessikConn& driver, int silent = -1) {
    // At most 100 rounds, ten seconds of test time, so a driver that never gets ready fails the
    // test instead of hanging it.
    for (int round = 0; round < 100 && !driver.is_ready(); ++round) {
      clock.advance_us(100'000);
      for (int i = 0; i < kTkConnectors; ++i) {
        // Checked in each round, because the driver may drop the silent connector on the way.
        if (!driver.connector(i).periph.active) continue;
        const std::vector<TkCommand> request = ask(driver, i);
        if (request.empty()) continue;
        if (i == silent) {
          time_out(driver, i);
          continue;
        }
        // The command that wants data stands last in a request; others, such as the averaging
        // window, may precede it.
        switch (request.back()[0]) {
          // The five bytes are the firmware version, which the bring-up test finds again in the
          // peripheral record.
          case PERIPH_CMD_RESET: answer(driver, i, {1, 2, 3, 0x34, 0x12}); break;
          case TK_CMD_GET_SYSTEM_CONFIG: answer(driver, i, plain_config()); break;
          case TK_CMD_SET_ACTIVE_ROWS: answer(driver, i, {}); break;
          default: break;
        }
      }
    }
  }

  // Takes the posted packets, so a call also clears the way for the next check.
  std::vector<int32_t> dc_types() { return types_of(posted.take_dc()); }
};

// Of every three slots, the first goes to the A connector of the pair and the second to the B
// connector; the third stays free, as do the slots from 23 on. Both bus channels share this
// pattern.
TEST_F(TessikConnTest, RegistersTheFourConnectorsInTheirSlotsOfBothChannels) {
  auto driver = make_driver(kTkModeRowBus);
  driver->tessik_conn_init(registry);
  const char* const names[] = {"TK #1A", "TK #1B", "TK #2A", "TK #2B"};
  for (int i = 0; i < kTkConnectors; ++i) {
    const rs485_periph& periph = driver->connector(i).periph;
    EXPECT_EQ(periph.name, names[i]);
    // Addresses repeat on the two channels: #1A and #2A are both 0, so the channel is needed to
    // tell them apart.
    EXPECT_EQ(periph.address, i % 2) << names[i];
    EXPECT_EQ(periph.kind, 0) << names[i];
    EXPECT_EQ(periph.index, i) << names[i];
  }
  for (int slot = 0; slot < kRs485SlotCount; ++slot) {
    const rs485_periph* expected_a = slot <= 21 && slot % 3 == 0   ? &driver->connector(0).periph
                                     : slot <= 22 && slot % 3 == 1 ? &driver->connector(1).periph
                                                                   : nullptr;
    const rs485_periph* expected_b = slot <= 21 && slot % 3 == 0   ? &driver->connector(2).periph
                                     : slot <= 22 && slot % 3 == 1 ? &driver->connector(3).periph
                                                                   : nullptr;
    EXPECT_EQ(registry.periph_in_slot(0, slot), expected_a) << "channel A slot " << slot;
    EXPECT_EQ(registry.periph_in_slot(1, slot), expected_b) << "channel B slot " << slot;
  }
}

// The bus kind overrides the mode a driver was made with, in both directions.
TEST_F(TessikConnTest, RunsBehindTheGatewayUnlessTheLinkIsTheDisplayUnitGateways) {
  auto gateway = make_driver(kTkModeGateway);
  EXPECT_EQ(gateway->mode(), kTkModeGateway);
  gateway->set_bus_kind(kBusKindRs485);
  EXPECT_EQ(gateway->mode(), kTkModeRowBus);
  auto row_bus = make_driver(kTkModeRowBus);
  EXPECT_EQ(row_bus->mode(), kTkModeRowBus);
  row_bus->set_bus_kind(kBusKindGateway);
  EXPECT_EQ(row_bus->mode(), kTkModeGateway);
}

TEST_F(TessikConnTest, EnablingStartsPresentConnectorsInTheFirstStateOfTheirMode) {
  struct Case {
    int mode;
    int first_state;
  };
  for (const Case& c : {Case{kTkModeRowBus, TK_STATE_RESET}, Case{kTkModeGateway, TK_STATE_POWERUP}}) {
    SCOPED_TRACE(c.mode);
    auto driver = make_driver(c.mode);
    // Connector 3 is made absent before enabling, so that enabling has one to skip.
    driver->set_periph_value(0, 3);
    // Earlier calls are dropped so that the three pairs counted below come from enabling.
    powerup_pairs.clear();
    driver->enable(1);
    EXPECT_TRUE(driver->enabled());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(driver->connector(i).state, c.first_state) << i;
    if (c.mode == kTkModeGateway) {
      EXPECT_EQ(driver->connector(3).state, TK_STATE_RESET) << "an absent connector is left alone";
      EXPECT_EQ(powerup_pairs.size(), 3u);
      EXPECT_EQ(powerup_pairs.front(), std::make_tuple(0, uint8_t{TK_STATE_POWERUP}, uint8_t{1}));
    }
  }
}

TEST_F(TessikConnTest, SetPresentMarksTheConnectorAndItsGatewaySideRecord) {
  auto driver = make_driver(kTkModeRowBus);
  driver->set_periph_value(0, 2);
  EXPECT_FALSE(driver->connector(2).periph.active);
  // The gateway side keeps its own record of presence, which has to follow the peripheral's active
  // flag both ways.
  EXPECT_EQ(driver->periphs()[2]->present, 0);
  driver->set_periph_value(1, 2);
  EXPECT_TRUE(driver->connector(2).periph.active);
  EXPECT_EQ(driver->periphs()[2]->present, 1);
  // Numbers just outside 0 to 3 must be ignored instead of reaching past the four connectors.
  driver->set_periph_value(0, 4);  // no such connector
  driver->set_periph_value(0, -1);
}

// Tries every driver state. The reset itself is the same in each; what differs is the posted
// packet, which goes out from the running state and from the configuration refresh, which counts
// as running.
TEST_F(TessikConnTest, ResetOfAllPostsTheResetPacketOnlyWhenTheDriverWasRunning) {
  ScopedOption init_frame(opt::init_frame_len_ms, 90);
  for (int state = 0; state < TK_DRIVER_STATE_COUNT; ++state) {
    SCOPED_TRACE(tk_driver_state_name(state));
    auto driver = make_row_bus_driver();
    // The next lines leave #1B with a queued command, no expected reset, a running frame length
    // and no presence. The reset has to undo each of these.
    Access::connector(*driver, 1).commands.push_back({TK_CMD_SET_MP_THRESHOLDS, 1, 2, 3, 0});
    Access::connector(*driver, 1).expected_reset = false;
    Access::connector(*driver, 1).periph.frame_length_ms = 40;
    driver->set_periph_value(0, 1);
    Access::set_driver_state(*driver, state);
    posted.take_dc();
    driver->reset();
    const bool was_running = state == TK_DRIVER_STATE_RUNNING || state == TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG;
    const std::vector<int32_t> types = dc_types();
    const auto resets = std::count(types.begin(), types.end(), ThreadComm::DC_PACKET_TYPE_TK_RESET);
    EXPECT_EQ(resets, was_running ? 1 : 0);
    EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RESET);
    const TkConnector& connector = driver->connector(1);
    // The reset makes an absent connector present again, so detection tries it once more.
    EXPECT_TRUE(connector.periph.active);
    EXPECT_EQ(connector.state, TK_STATE_RESET);
    EXPECT_TRUE(connector.commands.empty());
    EXPECT_TRUE(connector.expected_reset);
    // After a reset the initial frame length applies, not the 40 ms of a running connector.
    EXPECT_EQ(connector.periph.frame_length_ms, 90);
  }
}

TEST_F(TessikConnTest, ResetOfAllClearsTheConnectorsPlanterFeatures) {
  auto driver = make_row_bus_driver();
  // Seen and confirmed first, so that the reset has something to clear.
  features.connector_seen(2, clock.monotonic_us());
  features.connector_confirmed(2);
  driver->reset();
  EXPECT_FALSE(features.features().tk[2].present);
  EXPECT_FALSE(features.features().tk[2].confirmed);
}

TEST_F(TessikConnTest, DisablingResetsAllConnectors) {
  auto driver = make_row_bus_driver();
  // Disabling goes through the same reset, and because the driver was running the reset packet is
  // posted as well.
  Access::set_driver_state(*driver, TK_DRIVER_STATE_RUNNING);
  Access::set_state(*driver, 0, TK_STATE_RUNNING);
  posted.take_dc();
  driver->enable(0);
  EXPECT_FALSE(driver->enabled());
  EXPECT_EQ(driver->connector(0).state, TK_STATE_RESET);
  EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RESET);
  const auto types = dc_types();
  EXPECT_NE(std::find(types.begin(), types.end(), ThreadComm::DC_PACKET_TYPE_TK_RESET), types.end());
}

TEST_F(TessikConnTest, RowBusConnectorsAnsweringEverythingReachRunning) {
  ScopedOption frame(opt::frame_len_ms, 40);
  ScopedOption state_log(opt::d_tk_state, 1);
  auto driver = make_row_bus_driver();
  log_lines();
  answer_bring_up(*driver);
  EXPECT_TRUE(driver->is_ready());
  EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RUNNING);
  for (int i = 0; i < kTkConnectors; ++i) {
    EXPECT_EQ(driver->connector(i).state, TK_STATE_RUNNING) << i;
    EXPECT_EQ(driver->connector(i).hardware_version, 40) << i;
    // The running frame length comes from the option once a connector is up.
    EXPECT_EQ(driver->connector(i).periph.frame_length_ms, 40) << i;
    EXPECT_TRUE(features.features().tk[static_cast<std::size_t>(i)].present) << i;
    EXPECT_TRUE(features.features().tk[static_cast<std::size_t>(i)].confirmed) << i;
  }
  EXPECT_EQ((std::array<uint8_t, 5>{1, 2, 3, 0x34, 0x12}), driver->connector(1).periph.firmware_version);
  ASSERT_EQ(readiness.reports.size(), 1u);
  // The flag marks a report that follows a reset, unlike one after a refreshed configuration.
  EXPECT_TRUE(readiness.reports[0].reset);
  EXPECT_EQ(readiness.timeouts, 0);
  const std::vector<std::string> lines = log_lines();
  // Compares whole lines, so state names and punctuation must match exactly.
  const auto has = [&lines](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(has("TK #2B TK tessik_conn set_tk_state(TK_STATE_DETECTION) was TK_STATE_RESET"));
  EXPECT_TRUE(has("tessik_conn TK set_tk_driver_state(TK_DRIVER_STATE_GET_SYS_CONFIG) was TK_DRIVER_STATE_RESET"));
  EXPECT_TRUE(has("tessik_conn TK: TessikConnector subsystem moving to running state active=4"));
}

// Without #1A the driver resets all and starts over three times, numbered 0 to 2 in the log. At
// the fourth failure it goes on with the three others.
TEST_F(TessikConnTest, AMissingFirstConnectorIsRetriedThreeTimesThenTheOthersRun) {
  auto driver = make_row_bus_driver();
  log_lines();
  answer_bring_up(*driver, 0);
  EXPECT_TRUE(driver->is_ready());
  EXPECT_FALSE(driver->connector(0).periph.active);
  for (int i = 1; i < kTkConnectors; ++i) EXPECT_EQ(driver->connector(i).state, TK_STATE_RUNNING) << i;
  std::vector<std::string> errors;
  // Both texts go into one list, which also checks that the move to running comes after the last
  // retry.
  for (const std::string& line : log_lines()) {
    if (line.find("Tessik Conn 1A is not detected") != std::string::npos ||
        line.find("moving to running state") != std::string::npos) {
      errors.push_back(line);
    }
  }
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "tessik_conn TK: Error: Tessik Conn 1A is not detected, resetting 0",
                        "tessik_conn TK: Error: Tessik Conn 1A is not detected, resetting 1",
                        "tessik_conn TK: Error: Tessik Conn 1A is not detected, resetting 2",
                        "tessik_conn TK: TessikConnector subsystem moving to running state active=3",
                    }));
  ASSERT_EQ(readiness.reports.size(), 1u);
  EXPECT_EQ(readiness.reports[0].info[0], 0) << "#1A is not running";
  EXPECT_EQ(readiness.reports[0].info[1], 1);
}

// In the recorded calls false is a reset of the live-seed peripheral and true its start.
TEST_F(TessikConnTest, WithLiveSeedForAllRowsTheLiveSeedPeripheralFollowsResetAndStartUp) {
  ScopedOption all_live_seed(opt::enable_all_live_seed, 1);
  auto driver = make_row_bus_driver();
  EXPECT_FALSE(live_seed_calls.empty());
  EXPECT_FALSE(live_seed_calls.back()) << "a reset of all resets the peripheral";
  live_seed_calls.clear();
  Access::set_driver_state(*driver, TK_DRIVER_STATE_GET_SYS_CONFIG);
  // All four connectors have their configuration, so a single step takes the driver to running and
  // starts the peripheral.
  for (int i = 0; i < kTkConnectors; ++i) Access::set_state(*driver, i, TK_STATE_GET_SYS_CONFIG_DONE);
  Access::state_step(*driver);
  EXPECT_EQ(live_seed_calls, (std::vector<bool>{true}));
  // The start command is queued on #1A alone.
  EXPECT_EQ(driver->connector(0).commands, (std::deque<TkCommand>{{TK_CMD_LS_START, 0, 0, 0, 0}}));
  EXPECT_TRUE(driver->connector(1).commands.empty());
}

TEST_F(TessikConnTest, NoConnectorAtAllTimesOutTheReadinessAndConfirmsTheEntries) {
  auto driver = make_row_bus_driver();
  // Three failures mean the retries are used up; with fewer, the missing #1A would lead to another
  // reset.
  Access::set_detection_failures(*driver, 3);
  Access::set_driver_state(*driver, TK_DRIVER_STATE_GET_SYS_CONFIG);
  for (int i = 0; i < kTkConnectors; ++i) driver->set_periph_value(0, i);
  Access::state_step(*driver);
  // With nobody present there is nothing to report, so a timeout is signalled in place of a
  // report, and the driver still goes on to running.
  EXPECT_EQ(readiness.timeouts, 1);
  EXPECT_TRUE(readiness.reports.empty());
  EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RUNNING);
  // The entries are confirmed although no connector was found.
  for (const FeatureEntry& entry : features.features().tk) EXPECT_TRUE(entry.confirmed);
}

TEST_F(TessikConnTest, BehindTheGatewayTheDriverRunsOnly200MsAfterEveryConnectorHasItsConfiguration) {
  auto driver = make_driver(kTkModeGateway);
  driver->enable(1);
  Access::set_driver_state(*driver, TK_DRIVER_STATE_GET_SYS_CONFIG);
  for (int i = 0; i < kTkConnectors; ++i) Access::set_state(*driver, i, TK_STATE_GET_SYS_CONFIG_DONE);
  // This first step finds every configuration complete and starts the wait. 199 ms later the
  // driver is still not ready; one more millisecond makes the 200.
  Access::state_step(*driver);
  clock.advance_us(199'000);
  Access::state_step(*driver);
  EXPECT_FALSE(driver->is_ready());
  clock.advance_us(1'000);
  Access::state_step(*driver);
  EXPECT_TRUE(driver->is_ready());
}

// Each case sets the driver and its four connectors to given states, runs one step, and checks the
// driver and #1A. Setting them directly reaches combinations that a normal start would pass
// through too quickly or not at all.
TEST_F(TessikConnTest, DriverStateStepFollowsTheConnectors) {
  struct Case {
    const char* name;
    int driver_state;
    std::array<int, kTkConnectors> states;
    int expected_driver_state;
    // State of #1A after the step; it shows whether the step reset the connectors, moved them on
    // or left them alone.
    int expected_first_state;
  };
  // One connector waiting for its update outweighs others that are done, and one still in
  // detection holds the driver back. A RUM update goes before a Glimora update, and either starts
  // while #2B is still reading its configuration. Finished updates lead to a reset, so detection
  // runs again.
  const Case cases[] = {
      {"an update waits", TK_DRIVER_STATE_RESET,
       {TK_STATE_TK_UPDATE, TK_STATE_DETECTION_DONE, TK_STATE_DETECTION_DONE, TK_STATE_DETECTION_DONE},
       TK_DRIVER_STATE_TK_UPDATE, TK_STATE_TK_UPDATE},
      {"detection done", TK_DRIVER_STATE_RESET,
       {TK_STATE_DETECTION_DONE, TK_STATE_DETECTION_DONE, TK_STATE_DETECTION_DONE, TK_STATE_DETECTION_DONE},
       TK_DRIVER_STATE_GET_SYS_CONFIG, TK_STATE_GET_SYS_CONFIG},
      {"detection goes on", TK_DRIVER_STATE_RESET,
       {TK_STATE_DETECTION_DONE, TK_STATE_DETECTION, TK_STATE_DETECTION_DONE, TK_STATE_DETECTION_DONE},
       TK_DRIVER_STATE_RESET, TK_STATE_DETECTION_DONE},
      {"updates finished", TK_DRIVER_STATE_TK_UPDATE,
       {TK_STATE_DETECTION_DONE, TK_STATE_DETECTION_DONE, TK_STATE_DETECTION_DONE, TK_STATE_DETECTION_DONE},
       TK_DRIVER_STATE_RESET, TK_STATE_RESET},
      {"a RUM update", TK_DRIVER_STATE_GET_SYS_CONFIG,
       {TK_STATE_GET_SYS_CONFIG_DONE, TK_STATE_RUM_UPDATE, TK_STATE_GM_UPDATE, TK_STATE_GET_SYS_CONFIG},
       TK_DRIVER_STATE_RUM_UPDATE, TK_STATE_GET_SYS_CONFIG_DONE},
      {"a Glimora update", TK_DRIVER_STATE_GET_SYS_CONFIG,
       {TK_STATE_GET_SYS_CONFIG_DONE, TK_STATE_SET_ACTIVE_ROWS, TK_STATE_GM_UPDATE, TK_STATE_GET_SYS_CONFIG},
       TK_DRIVER_STATE_GM_UPDATE, TK_STATE_GET_SYS_CONFIG_DONE},
      {"RUM updates finished", TK_DRIVER_STATE_RUM_UPDATE,
       {TK_STATE_GET_SYS_CONFIG_DONE, TK_STATE_GET_SYS_CONFIG_DONE, TK_STATE_GET_SYS_CONFIG_DONE,
        TK_STATE_GET_SYS_CONFIG_DONE},
       TK_DRIVER_STATE_RESET, TK_STATE_RESET},
      {"a connector reset while running", TK_DRIVER_STATE_RUNNING,
       {TK_STATE_RUNNING, TK_STATE_RUNNING, TK_STATE_RESET, TK_STATE_RUNNING}, TK_DRIVER_STATE_RESET, TK_STATE_RESET},
      {"configuration refreshed", TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG,
       {TK_STATE_RUNNING_GET_SYS_CONFIG_DONE, TK_STATE_RUNNING_GET_SYS_CONFIG_DONE,
        TK_STATE_RUNNING_GET_SYS_CONFIG_DONE, TK_STATE_RUNNING_GET_SYS_CONFIG_DONE},
       TK_DRIVER_STATE_RUNNING, TK_STATE_RUNNING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto driver = make_row_bus_driver();
    Access::set_driver_state(*driver, c.driver_state);
    for (int i = 0; i < kTkConnectors; ++i) {
      Access::set_state(*driver, i, c.states[static_cast<std::size_t>(i)]);
    }
    // Anything from building the driver is dropped, so the checks see just the one step.
    readiness.reports.clear();
    posted.take_dc();
    Access::state_step(*driver);
    EXPECT_EQ(driver->driver_state(), c.expected_driver_state);
    EXPECT_EQ(driver->connector(0).state, c.expected_first_state);
    const auto types = dc_types();
    const bool reset_posted =
        std::find(types.begin(), types.end(), ThreadComm::DC_PACKET_TYPE_TK_RESET) != types.end();
    // Among these cases, only the connector that fell back to reset while the driver was running
    // posts the packet.
    EXPECT_EQ(reset_posted, c.driver_state == TK_DRIVER_STATE_RUNNING);
    const bool refreshed = c.driver_state == TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG;
    // A refreshed configuration is reported again, with the reset flag off, so the receiver can
    // tell it from a start.
    ASSERT_EQ(readiness.reports.size(), refreshed ? 1u : 0u);
    if (refreshed) {
      EXPECT_FALSE(readiness.reports[0].reset);
    }
  }
}

TEST_F(TessikConnTest, LegacyDemoConfiguresTheFirstPairFromTheRecordedTraffic100MsAfterAReset) {
  TempDir folder;
  // The working directory is an empty folder, so no recorded traffic can be found.
  ScopedWorkingDir working(folder.path());
  modes.simulation_mode = 1;
  modes.simulation_file = false;
  auto driver = make_driver(kTkModeGateway);
  driver->set_bus_kind(kBusKindRs485);
  register_on_row_bus(*driver);
  driver->enable(1);
  EXPECT_GE(cycle_restarts, 1) << "the row bus starts its slot cycle again";
  // One millisecond before the end of the reset the request is still the reset command, and the
  // simulated read returns no bytes.
  clock.advance_us(99'000);
  EXPECT_EQ(ask(*driver, 0), (std::vector<TkCommand>{{PERIPH_CMD_RESET, 1, 0, 0, 0}}));
  std::array<uint8_t, kRs485ReadSize> buffer{};
  rs485_periph& first = Access::connector(*driver, 0).periph;
  EXPECT_EQ(Access::hooks(*driver).sim_read(first, buffer), 0) << "nothing answers during the reset";
  clock.advance_us(1'000);
  // At 100 ms the demo skips detection and asks for the configuration directly.
  EXPECT_EQ(ask(*driver, 0), (std::vector<TkCommand>{{TK_CMD_SET_AVERAGING_WINDOW_SIZE, 0, 0, 0, 0},
                                                     {TK_CMD_GET_SYSTEM_CONFIG, 0, 0, 0, 0}}));
  EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_GET_SYS_CONFIG);
  EXPECT_EQ(driver->connector(1).state, TK_STATE_GET_SYS_CONFIG_SIM);
  // The demo has the first pair alone; #2A and #2B are switched off.
  EXPECT_FALSE(driver->connector(2).periph.active);
  EXPECT_FALSE(driver->connector(3).periph.active);
  // Without recorded traffic nothing answers.
  Access::hooks(*driver).sim_write(first, std::span<const uint8_t>(first.request).first(kRs485RequestHeaderSize));
  EXPECT_EQ(Access::hooks(*driver).sim_read(first, buffer), 0);
  // Ten bytes cannot hold even an answer's header, and the read must return 0 instead of writing
  // past the buffer.
  EXPECT_EQ(Access::hooks(*driver).sim_read(first, std::span<uint8_t>(buffer).first(10)), 0);
}

// One line of recorded traffic: the slot marker, then the frame's bytes in
// three comma-separated chunks.
std::string recorded_line(const std::string& marker, const std::vector<uint8_t>& frame) {
  std::string line = marker;
  // Chunks begin at 0, a third and two thirds, and the remainder goes to the last: seven bytes are
  // split 2, 2 and 3. Below three bytes a third is 0, and everything ends up in one chunk.
  const std::size_t third = frame.size() / 3;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    line += (i == 0 || i == third || i == 2 * third) ? ";" : ",";
    line += std::to_string(frame[i]);
  }
  return line;
}

TEST_F(TessikConnTest, LegacyDemoRunsTheFirstPairOnTheirRecordedConfiguration) {
  TempDir folder;
  ScopedWorkingDir working(folder.path());
  std::filesystem::create_directory("simdata");
  // The configuration answer: seed sensors on channels 0-11, hardware 51.
  std::vector<uint8_t> frame(kRs485ResponseHeaderSize + 17 + 2, 0);
  frame[0] = kRs485ResponseStart;
  // Length of the data-2 block: 16 sensor codes and the hardware version.
  frame[22] = 17;
  std::fill_n(frame.begin() + kRs485ResponseHeaderSize, 12, uint8_t{1});
  frame[kRs485ResponseHeaderSize + 16] = 51;
  const std::string line = recorded_line("-1", frame);
  // The same line is written four times, so the traffic does not run out after the first answer.
  write_file_text("simdata/sim_data_tk_off.txt", line + "\n" + line + "\n" + line + "\n" + line + "\n");
  ScopedOption sim_frame(opt::sim_frame_len_ms, 40);
  modes.simulation_mode = 1;
  auto driver = make_driver(kTkModeGateway);
  driver->set_bus_kind(kBusKindRs485);
  register_on_row_bus(*driver);
  driver->enable(1);
  clock.advance_us(100'000);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // Asking fills the request buffer, whose header is then handed to the simulated write as if it
    // had gone out on the bus.
    ask(*driver, i);
    rs485_periph& periph = Access::connector(*driver, i).periph;
    Access::hooks(*driver).sim_write(periph, std::span<const uint8_t>(periph.request).first(kRs485RequestHeaderSize));
    std::array<uint8_t, kRs485ReadSize> buffer{};
    const int length = Access::hooks(*driver).sim_read(periph, buffer);
    ASSERT_EQ(length, static_cast<int>(frame.size()));
    // The read fills the caller's buffer, and the driver handles what is in the peripheral's
    // response, so the bytes are carried over by hand.
    std::copy_n(buffer.begin(), length, periph.response.begin());
    Access::hooks(*driver).on_response(periph);
  }
  // Two answered configurations are enough; the absent second pair is not waited for.
  EXPECT_TRUE(driver->is_ready());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(driver->connector(i).state, TK_STATE_RUNNING) << i;
    EXPECT_EQ(driver->connector(i).hardware_version, 51) << i;
    EXPECT_EQ(driver->connector(i).periph.frame_length_ms, 40) << i;
  }
  EXPECT_EQ(sim_slot_counts, (std::vector<int>{25, 25}));
}

// The report starts with four status bytes and four hardware versions, followed by 16 channel
// bytes for each connector. The rows are a separate table with the sensor code of each planter
// row.
TEST_F(TessikConnTest, ReadinessReportGivesStatusHardwareAndChannelBytesAndTheRowsSensors) {
  auto driver = make_row_bus_driver();
  Access::set_row_count(*driver, 20);
  TkConnector& first = Access::connector(*driver, 0);
  first.hardware_version = 51;
  for (int ch = 0; ch < kTkChannels; ++ch) {
    // Channels 0 to 11 have rows. Channels 12 to 15 have none but carry codes 3 to 6, so the
    // report has to show their sensors instead.
    first.channel_row[static_cast<std::size_t>(ch)] = ch < 12 ? ch : -1;
    first.sensor_codes[static_cast<std::size_t>(ch)] = static_cast<uint8_t>(ch % 9);
  }
  TkConnector& third = Access::connector(*driver, 2);
  third.hardware_version = 56;
  third.channel_row[0] = 12;
  third.sensor_codes[0] = 3;
  third.channel_row[1] = 25;  // beyond the planter's rows
  third.sensor_codes[1] = 6;
  Access::set_state(*driver, 0, TK_STATE_RUNNING);
  Access::set_state(*driver, 1, TK_STATE_RAM_TEST_FAILED);
  // A connector that has just refreshed its configuration still counts as running. Status is 1 for
  // running, 2 for a failed RAM test and 0 for the rest.
  Access::set_state(*driver, 2, TK_STATE_RUNNING_GET_SYS_CONFIG_DONE);
  Access::set_state(*driver, 3, TK_STATE_GET_SYS_CONFIG_DONE);
  Access::call_ready(*driver, true);
  ASSERT_EQ(readiness.reports.size(), 1u);
  const TkReadyInfo& info = readiness.reports[0].info;
  EXPECT_EQ((std::vector<uint8_t>(info.begin(), info.begin() + 8)), (std::vector<uint8_t>{1, 2, 1, 0, 51, 0, 56, 0}));
  std::vector<uint8_t> first_channels(info.begin() + 8, info.begin() + 24);
  // A channel with a row shows the row number. Without one, codes 3 and 4 show as 0xFD, and 5 and
  // 6 as 0xFC.
  EXPECT_EQ(first_channels, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xFD, 0xFD, 0xFC, 0xFC}));
  // The third connector's channels start at 8 + 2 * 16.
  EXPECT_EQ(info[8 + 32], 12);
  EXPECT_EQ(info[8 + 33], 0xFC) << "a row beyond the planter shows the sensor byte";
  // A channel with neither row nor sensor.
  EXPECT_EQ(info[8 + 34], 0xFF);
  const TkReadyRows& rows = readiness.reports[0].rows;
  for (int row = 0; row < 12; ++row) EXPECT_EQ(rows[static_cast<std::size_t>(row)], row % 9) << row;
  EXPECT_EQ(rows[12], 3);
  EXPECT_EQ(rows[13], 0);
  // The row table is not cut at the 20 planter rows: row 25 keeps its sensor code here, although
  // the channel byte above does not show the row.
  EXPECT_EQ(rows[25], 6);
}

}  // namespace
