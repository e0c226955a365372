// The commands other threads send the Tessik Connector driver: the row map
// of the start-up and reset commands, thresholds, population set points,
// live-seed and seed-transition switches, stored settings and unknown
// sub-commands, on the row bus and behind the gateway.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comm/drivers/tk_driver_harness.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/tk_messages.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"
#include "support/scoped_option.h"

namespace {

using namespace Comm;
using tk_test::TkDriverHarness;

// The record starts zeroed, so hex shafts and shaft drives stay 0 unless a test sets them. Every
// row is marked active, and a test that needs an inactive row clears that entry itself.
ThreadComm::TkStartupRecord tk_cmds_record(int key, int rows) {
  ThreadComm::TkStartupRecord record{};
  record.averaging_window = 12;
  record.row_map_key = key;
  record.row_count = rows;
  for (uint8_t& active : record.row_active) active = 1;
  return record;
}

// A queued packet in decoded form. The defaulted comparison covers key, address and data, so one
// EXPECT_EQ on vectors checks content, number and order of the packets together.
struct QueuedPacket {
  int key;
  int address;
  std::vector<uint8_t> data;

  friend bool operator==(const QueuedPacket&, const QueuedPacket&) = default;
};

// Decodes the queue front to back without removing anything, and copies the bytes so the result
// stays valid when the queue changes later. The address is read from the source-address field of
// the id, where the tests below find the addressed target: kTkAddressAll, or for example 0x28 for
// connector 2, channel 8.
std::vector<QueuedPacket> queued_packets(const TkConnector& connector) {
  std::vector<QueuedPacket> packets;
  for (const TkPacket& packet : connector.packets) {
    const uint32_t id = incab_id(packet);
    const std::span<const uint8_t> data = incab_data(packet);
    packets.push_back({incab_pgn(id), incab_src_addr(id), {data.begin(), data.end()}});
  }
  return packets;
}

class TessikConnCommandsTest : public TkDriverHarness {
 protected:
  // A row-bus (without omap) or gateway driver whose connectors all run.
  std::unique_ptr<TessikConn> running(int mode) {
    // Both kinds start as a gateway driver; the row-bus one is then switched over by its bus kind.
    // Driver and connector states are forced through Access, so no start-up traffic is needed
    // before a command is sent.
    auto driver = make_driver(kTkModeGateway);
    if (mode == kTkModeRowBus) driver->set_bus_kind(kBusKindRs485);
    Access::set_driver_state(*driver, TK_DRIVER_STATE_RUNNING);
    for (int i = 0; i < kTkConnectors; ++i) Access::set_state(*driver, i, TK_STATE_RUNNING);
    return driver;
  }

  // Sends the record through handle_command, the same entry as the other commands. Tests that
  // address rows call this first, because the row map decides which connector and channel a row
  // belongs to.
  void startup(TessikConn& driver, const ThreadComm::TkStartupRecord& record) {
    ThreadComm::comm_in_tk_startup_cmd command(record);
    driver.handle_command(command);
  }

  // Matches a substring, so any prefix on the log line does not matter. Where one expected text is
  // the beginning of another, this check cannot tell them apart.
  static bool logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
};

TEST_F(TessikConnCommandsTest, StartupCopiesTheRowMapIntoTheConnectorsAndHandsTheShaftsOver) {
  auto driver = running(kTkModeRowBus);
  ThreadComm::TkStartupRecord record = tk_cmds_record(1, 24);  // #1A channels 0-11, #2A channels 0-11
  // Row 13 is #2A channel 1, so only that channel should turn inactive while its neighbour,
  // channel 2, stays active.
  record.row_active[13] = 0;
  // These are the rows on connector 2. Their value 2 is expected as code 1 on the channel and as
  // shaft 2 in the pair's shaft list.
  for (int row = 12; row < 24; ++row) record.hex_shaft[row] = 2;
  record.shaft_drive[0] = 3;
  record.shaft_drive[2] = 5;
  startup(*driver, record);

  const TkConnector& first = driver->connector(0);
  const TkConnector& third = driver->connector(2);
  EXPECT_EQ(first.channel_row[11], 11);
  // With rows 0 to 11 on channels 0 to 11, channel 12 has no row, which the map marks with -1.
  EXPECT_EQ(first.channel_row[12], -1);
  EXPECT_EQ(third.channel_row[0], 12);
  EXPECT_EQ(third.channel_active[1], 0);
  EXPECT_EQ(third.channel_active[2], 1);
  EXPECT_EQ(third.hex_shaft_code[0], 1);
  // Connector 3 carries no rows in this map but still gets the list for rows on connector 2.
  // Unused places hold -1.
  const std::array<int32_t, 3> second_pair = {2, -1, -1};
  EXPECT_EQ(driver->connector(3).shaft_list, second_pair);
  for (int i = 0; i < kTkConnectors; ++i) EXPECT_EQ(driver->connector(i).averaging_window, 12);
  // The ASSERT stops the test before element 0 of an empty vector is read. One start-up must hand
  // the shafts over exactly once.
  ASSERT_EQ(hex_shaft_mappings.size(), 1U);
  // Drive 0 lands at position 0, but drive 2 with value 5 lands at position 3, so the positions
  // are not simply the indexes of shaft_drive.
  const std::array<uint8_t, 6> nibbles = {3, 0, 0, 5, 0, 0};
  EXPECT_EQ(hex_shaft_mappings[0], nibbles);

  ThreadComm::comm_in_tk_cmd ready(ThreadComm::COMM_IN_TK_SEND_READY);
  driver->handle_command(ready);
  ASSERT_FALSE(readiness.reports.empty());
  EXPECT_TRUE(readiness.reports.back().handed_over);
  // The index skips two entries per connector at the front, then the channel blocks of connectors
  // 0 and 1. The value found there is the row, 12.
  EXPECT_EQ(readiness.reports.back().info[2 * kTkConnectors + 2 * kTkChannels], 12);  // #2A channel 0
}

TEST_F(TessikConnCommandsTest, AKeyWithoutBuiltInMapLogsAndTakesTheLastMap) {
  auto driver = running(kTkModeRowBus);
  log_lines();
  // An unmatched key does not stop the start-up: the map is still filled in, and connector 1
  // channel 0 ends up with row 16. The log line names the row count, not the key.
  startup(*driver, tk_cmds_record(19, 20));
  EXPECT_TRUE(logged(log_lines(), "Planter row map not found for a planter with 20 rows."));
  EXPECT_EQ(driver->connector(1).channel_row[0], 16);
}

TEST_F(TessikConnCommandsTest, ResetCommandResetsByModeAndTheSimulationOnAFullReset) {
  struct Case {
    // Expected simulation resets. It follows the full flag alone, so both modes give 0 for a
    // partial reset and 1 for a full one.
    int mode;
    int32_t full;
    int nbm_resets;
  };
  const Case cases[] = {
      {kTkModeRowBus, 0, 0}, {kTkModeRowBus, 1, 1}, {kTkModeGateway, 0, 0}, {kTkModeGateway, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " full " << c.full);
    // The counter belongs to the fixture, which all cases of this loop share, so it has to be
    // cleared for each case.
    nbm_sim_resets = 0;
    auto driver = running(c.mode);
    ThreadComm::comm_in_tk_reset_cmd reset(c.full, tk_cmds_record(12, 6));
    driver->handle_command(reset);
    EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RESET);
    EXPECT_EQ(driver->connector(0).state, TK_STATE_RESET);
    // No start-up was sent to this driver, so row 0 on channel 3 can only come from the record
    // inside the reset command. A partial reset loads the map too.
    EXPECT_EQ(driver->connector(0).channel_row[3], 0);
    EXPECT_EQ(nbm_sim_resets, c.nbm_resets);
  }
}

TEST_F(TessikConnCommandsTest, ThresholdsGoToEveryConnectorOnTheRowBusAndToAllThroughTheGateway) {
  // Each value is cut to its low byte: 0x101 becomes 1, 7 stays 7, and 300 (0x12C) becomes 0x2C,
  // which is 44.
  ThreadComm::comm_in_tk_set_mp_thresholds_cmd thresholds(0x101, 7, 300);
  auto row_bus = running(kTkModeRowBus);
  row_bus->handle_command(thresholds);
  for (int i = 0; i < kTkConnectors; ++i) {
    ASSERT_EQ(row_bus->connector(i).commands.size(), 1U);
    EXPECT_EQ(row_bus->connector(i).commands.front(), (TkCommand{TK_CMD_SET_MP_THRESHOLDS, 1, 7, 44, 0}));
  }
  auto gateway = running(kTkModeGateway);
  gateway->handle_command(thresholds);
  // Behind the gateway one packet to all addresses replaces the per-connector commands. It is
  // queued on connector 0 only.
  EXPECT_EQ(queued_packets(gateway->connector(0)),
            (std::vector<QueuedPacket>{{INCAB_PGN_485_TK_SET_MP_THRESHOLDS, kTkAddressAll, {1, 7, 44}}}));
  EXPECT_TRUE(gateway->connector(1).packets.empty());
}

TEST_F(TessikConnCommandsTest, DownForceThresholdGoesToTheRowsChannelWithTheGroundContactByte) {
  struct Case {
    int mode;
    int ground_contact_ms;
    int row;
    // Row bus: the command on #2A's queue; gateway: the packet on #2A's queue.
    std::vector<TkCommand> commands;
    std::vector<QueuedPacket> packets;
  };
  // Of the threshold 0xAB1234 only the low 16 bits are sent, low byte first: 0x34, 0x12. The last
  // byte follows the ground contact time: 80 gives 11 and 100 gives 15. Row 20 is channel 8 of
  // connector 2 and row 12 is its channel 0.
  const Case cases[] = {
      {kTkModeRowBus, 80, 20, {{TK_CMD_SET_DOWN_FORCE_LOW_THRESHOLD, 8, 0x34, 0x12, 11}}, {}},
      {kTkModeRowBus, 100, 12, {{TK_CMD_SET_DOWN_FORCE_LOW_THRESHOLD, 0, 0x34, 0x12, 15}}, {}},
      {kTkModeGateway, 80, 20, {}, {{INCAB_PGN_485_TK_SET_KV_LOW_THRESHOLD, 0x28, {0x34, 0x12, 11}}}},
      // Outside the planter's rows: a warning and nothing sent.
      {kTkModeRowBus, 80, 24, {}, {}},
      {kTkModeGateway, 80, -1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.row);
    // The option is set before the driver is made and the command handled, so the whole case runs
    // with this contact time.
    ScopedOption contact(opt::ground_contact_time, c.ground_contact_ms);
    auto driver = running(c.mode);
    startup(*driver, tk_cmds_record(1, 24));
    log_lines();
    ThreadComm::comm_in_tk_set_down_force_low_threshold_cmd threshold(c.row, 0xAB1234);
    driver->handle_command(threshold);
    const TkConnector& connector = driver->connector(2);
    EXPECT_EQ(std::vector<TkCommand>(connector.commands.begin(), connector.commands.end()), c.commands);
    EXPECT_EQ(queued_packets(connector), c.packets);
    const bool warned = logged(log_lines(), "WARNING, COMM_IN_TK_SET_DOWN_FORCE_LOW_THRESHOLD failed to find row");
    // A case with both lists empty is one whose row cannot be found, so the warning must appear
    // exactly there and in no case that sends something.
    EXPECT_EQ(warned, c.commands.empty() && c.packets.empty());
  }
}

TEST_F(TessikConnCommandsTest, PopulationSetPointsGoToPresentConnectorsOnTheRowBusOnly) {
  ThreadComm::comm_in_tk_set_population_set_points_cmd set_points;
  // A set point is sent in tens, rounded half up: add 5, divide by 10, drop the fraction. So 125
  // gives 130 / 10 = 13, and 3000 is 0x0BB8, sent as 0xB8, 0x0B.
  set_points.set_points[0] = 30004.0;  // 3000.9 -> 3000
  set_points.set_points[1] = -1.0;     // skipped
  // Zero is a real set point and is sent, even with no rows selected; only the negative one is
  // left out.
  set_points.set_points[2] = 0.0;
  set_points.set_points[3] = 125.0;  // 13
  set_points.rows[0][0] = 1;         // #1A channel 0
  set_points.rows[0][13] = 1;        // #2A channel 1
  set_points.rows[3][11] = 1;        // #1A channel 11
  auto driver = running(kTkModeRowBus);
  startup(*driver, tk_cmds_record(1, 24));
  driver->set_periph_value(0, 1);
  driver->handle_command(set_points);

  const auto commands = [&](int index) {
    const TkConnector& connector = driver->connector(index);
    return std::vector<TkCommand>(connector.commands.begin(), connector.commands.end());
  };
  // The last two bytes are a channel mask, low byte first: channel 0 gives 0x01, 0x00 and channel
  // 11 gives bit 11, 0x0800, so 0x00, 0x08. Set point 0 uses the primary command, the later ones
  // the other command.
  EXPECT_EQ(commands(0), (std::vector<TkCommand>{{TK_CMD_SET_PRIMARY_POPULATION_SET_POINT, 0xB8, 0x0B, 0x01, 0x00},
                                                 {TK_CMD_SET_OTHER_POPULATION_SET_POINT, 0, 0, 0, 0},
                                                 {TK_CMD_SET_OTHER_POPULATION_SET_POINT, 13, 0, 0x00, 0x08}}));
  // Row 13 becomes channel 1, so the mask is 0x02. Set point 3 has no row on this connector but is
  // still sent, with an empty mask.
  EXPECT_EQ(commands(2), (std::vector<TkCommand>{{TK_CMD_SET_PRIMARY_POPULATION_SET_POINT, 0xB8, 0x0B, 0x02, 0x00},
                                                 {TK_CMD_SET_OTHER_POPULATION_SET_POINT, 0, 0, 0, 0},
                                                 {TK_CMD_SET_OTHER_POPULATION_SET_POINT, 13, 0, 0, 0}}));
  EXPECT_TRUE(commands(1).empty());  // not present

  auto gateway = running(kTkModeGateway);
  startup(*gateway, tk_cmds_record(1, 24));
  gateway->handle_command(set_points);
  for (int i = 0; i < kTkConnectors; ++i) {
    EXPECT_TRUE(gateway->connector(i).commands.empty());
    EXPECT_TRUE(gateway->connector(i).packets.empty());
  }
}

TEST_F(TessikConnCommandsTest, LiveSeedAndSeedTransitionCommandsFollowTheTransitionState) {
  auto driver = running(kTkModeGateway);
  startup(*driver, tk_cmds_record(1, 24));
  ThreadComm::comm_in_tk_start_live_seed_data_cmd start(14, 0x1234);  // #2A channel 2
  // Starting live seed first stops the transition reports for all addresses through connector 0,
  // then addresses the one channel through its own connector.
  driver->handle_command(start);
  EXPECT_EQ(Access::seed_transition_state(*driver), TK_LIVE_SEED_RUNNING);
  EXPECT_TRUE(driver->connector(2).live.on);
  EXPECT_EQ(driver->connector(2).live.channel, 2);
  EXPECT_EQ(driver->connector(2).live.sequence, 0x1234);
  EXPECT_FALSE(driver->connector(0).live.on);
  EXPECT_EQ(queued_packets(driver->connector(0)),
            (std::vector<QueuedPacket>{{INCAB_PGN_485_TK_STOP_REPORT_SEED_TRANSITIONS, kTkAddressAll, {}}}));
  // Address 0x22 is connector 2, channel 2. The packet carries only the low byte of the sequence,
  // 0x34, while the driver keeps the full 0x1234.
  EXPECT_EQ(queued_packets(driver->connector(2)),
            (std::vector<QueuedPacket>{{INCAB_PGN_485_TK_START_LIVE_SEED_DATA, 0x22, {0x34}}}));

  ThreadComm::comm_in_tk_stop_live_seed_data_cmd stop;
  driver->handle_command(stop);
  EXPECT_EQ(Access::seed_transition_state(*driver), TK_SEED_TRANSITIONS_REPORTED);
  EXPECT_FALSE(driver->connector(2).live.on);
  // Nothing empties the queues during this test, so the count includes the earlier packet that
  // stopped the reports.
  EXPECT_EQ(queued_packets(driver->connector(0)).size(), 3U);  // stop live seed, start the reports

  ThreadComm::comm_in_tk_start_report_seed_transitions from_gui;
  driver->handle_command(from_gui);
  EXPECT_EQ(Access::seed_transition_state(*driver), TK_SEED_TRANSITIONS_FROM_GUI);
  // Live seed commands change nothing while the GUI's transitions run.
  driver->handle_command(start);
  driver->handle_command(stop);
  EXPECT_EQ(Access::seed_transition_state(*driver), TK_SEED_TRANSITIONS_FROM_GUI);
  EXPECT_FALSE(driver->connector(2).live.on);
  // The one packet is from the first start; the second start, sent in the GUI state, added none.
  EXPECT_EQ(driver->connector(2).packets.size(), 1U);

  ThreadComm::comm_in_tk_stop_report_seed_transitions gui_stop;
  driver->handle_command(gui_stop);
  EXPECT_EQ(Access::seed_transition_state(*driver), TK_SEED_TRANSITIONS_REPORTED);
}

TEST_F(TessikConnCommandsTest, LiveSeedOfARowOutsideThePlanterEnablesNothing) {
  auto driver = running(kTkModeRowBus);
  startup(*driver, tk_cmds_record(1, 24));
  // With 24 rows the valid range is 0 to 23, so these values test both sides of it.
  for (const int row : {24, -3}) {
    ThreadComm::comm_in_tk_start_live_seed_data_cmd start(row, 1);
    driver->handle_command(start);
    for (int i = 0; i < kTkConnectors; ++i) EXPECT_FALSE(driver->connector(i).live.on) << row;
  }
}

TEST_F(TessikConnCommandsTest, SettingsCommandsAreStored) {
  auto driver = running(kTkModeRowBus);
  ThreadComm::comm_in_tk_downforce_config_cmd config;
  config.gain[5] = 0.5f;
  config.zero_offset[5] = -40;
  // Row 6 gets an offset but no gain. It must stay uncalibrated, which shows that an offset alone
  // does not calibrate a row.
  config.zero_offset[6] = 9;
  driver->handle_command(config);
  ThreadComm::comm_in_tk_downforce_control control;
  // 0x05 sets bits 0 and 2, which appear as disabled_by_user and net_force_invalid; bit 1, set for
  // row 7, is ignored. The checks on row 5 also show that the control command keeps the scale and
  // offset stored before it.
  control.row_flags[5] = 0x05;
  control.row_flags[7] = 0x02;
  driver->handle_command(control);
  const RowLoadConfig& five = Access::row_load(*driver, 5);
  EXPECT_TRUE(five.calibrated);
  EXPECT_FLOAT_EQ(five.scale, 0.5f);
  EXPECT_EQ(five.zero_offset, -40);
  EXPECT_TRUE(five.disabled_by_user);
  EXPECT_FALSE(five.ignored);
  EXPECT_TRUE(five.net_force_invalid);
  EXPECT_FALSE(Access::row_load(*driver, 6).calibrated);
  EXPECT_TRUE(Access::row_load(*driver, 7).ignored);

  ThreadComm::comm_in_tk_advanced_config advanced(1);
  ThreadComm::comm_in_tk_virtual_incab_status status(0x80);
  ThreadComm::comm_in_tk_demo_control demo(1);
  driver->handle_command(advanced);
  driver->handle_command(status);
  driver->handle_command(demo);
  EXPECT_TRUE(Access::gm_updates_allowed(*driver));
  // The status is kept as the value sent, while the other two settings are read back as switches.
  EXPECT_EQ(Access::virtual_incab_status(*driver), 0x80);
  EXPECT_TRUE(Access::seed_demo(*driver));
}

TEST_F(TessikConnCommandsTest, UnknownAndUnhandledSubCommandsAreLogged) {
  auto driver = running(kTkModeRowBus);
  log_lines();
  ThreadComm::comm_in_tk_cmd unknown(40);
  // This sub-command is known, so it gets its own message instead of the unknown-command one.
  ThreadComm::comm_in_tk_cmd one_row(ThreadComm::COMM_IN_TK_SNAPSHOT_1R);
  // A start-up sub-command without its record cannot be read.
  ThreadComm::comm_in_tk_cmd bare_startup(ThreadComm::COMM_IN_TK_STARTUP);
  driver->handle_command(unknown);
  driver->handle_command(one_row);
  driver->handle_command(bare_startup);
  const std::vector<std::string> lines = log_lines();
  EXPECT_TRUE(logged(lines, "tessik_conn Unknown COMM_IN_TK command 40"));
  EXPECT_TRUE(logged(lines, "COMM_IN_TK_SNAPSHOT_1R not handled yet"));
  // The line must end with the 4, because a substring search would also match the message for
  // command 40. The count of 1 shows that the bare start-up was logged once.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.ends_with("tessik_conn Unknown COMM_IN_TK command 4"); }),
      1);
  // A start-up that had been carried out would have handed the shafts over, so an empty list shows
  // that it was not.
  EXPECT_TRUE(hex_shaft_mappings.empty());
}

}  // namespace
