// What the Tessik Connector driver asks its connectors on the row bus: the
// request of each state, the running request with its beacon, rotation,
// live seed and low-priority queue, and the time-out and status callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/drivers/tk_driver_harness.h"
#include "comm/framing/incab_packet.h"
#include "options/options.h"
#include "support/scoped_option.h"

namespace {

using namespace Comm;
using tk_test::TkDriverHarness;
using Commands = std::vector<TkCommand>;

class TessikConnRequestsTest : public TkDriverHarness {
 protected:
  // A row-bus driver whose connectors and driver run, without omap (beacon 0).
  std::unique_ptr<TessikConn> running_driver() {
    auto driver = make_driver(kTkModeGateway);
    driver->set_bus_kind(kBusKindRs485);
    register_on_row_bus(*driver);
    driver->enable(1);
    Access::set_driver_state(*driver, TK_DRIVER_STATE_RUNNING);
    for (int i = 0; i < kTkConnectors; ++i) Access::set_state(*driver, i, TK_STATE_RUNNING);
    return driver;
  }
};

constexpr TkCommand kNewSeed{TK_CMD_GET_NEW_SEED, 0, 0, 0, 0};

TEST_F(TessikConnRequestsTest, EachStateAsksItsCommands) {
  struct Case {
    int state;
    Commands expected;
  };
  const Case cases[] = {
      {TK_STATE_POWERUP, {}},
      {TK_STATE_RESET, {{PERIPH_CMD_RESET, 1, 0, 0, 0}}},
      {TK_STATE_DETECTION, {{PERIPH_CMD_RESET, 1, 0, 0, 0}}},
      {TK_STATE_DETECTION_DONE, {{PERIPH_CMD_RESET, 1, 0, 0, 0}}},
      {TK_STATE_GET_SYS_CONFIG,
       {{TK_CMD_GET_SYSTEM_CONFIG2, 0, 0, 0, 0},
        {TK_CMD_SET_AVERAGING_WINDOW_SIZE, 0x2C, 0x01, 0, 0},
        {TK_CMD_GET_SYSTEM_CONFIG, 0, 0, 0, 0}}},
      {TK_STATE_GET_SYS_CONFIG_SIM,
       {{TK_CMD_SET_AVERAGING_WINDOW_SIZE, 0x2C, 0x01, 0, 0}, {TK_CMD_GET_SYSTEM_CONFIG, 0, 0, 0, 0}}},
      {TK_STATE_SET_ACTIVE_ROWS, {{TK_CMD_SET_ACTIVE_ROWS, 0, 0, 0, 0}}},
      {TK_STATE_RUNNING_GET_SYS_CONFIG, {{TK_CMD_GET_SYSTEM_CONFIG, 0, 0, 0, 0}, kNewSeed}},
      // Before the driver runs, running connectors send only the beacon.
      {TK_STATE_RAM_TEST_FAILED, {kNewSeed}},
      {TK_STATE_GET_SYS_CONFIG_DONE, {kNewSeed}},
      {TK_STATE_RUNNING, {kNewSeed}},
      {TK_STATE_RUNNING_GET_SYS_CONFIG_DONE, {kNewSeed}},
  };
  auto driver = make_driver(kTkModeGateway);
  driver->set_bus_kind(kBusKindRs485);
  Access::connector(*driver, 0).averaging_window = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(tk_state_name(c.state));
    Access::set_state(*driver, 0, c.state);
    EXPECT_EQ(ask(*driver, 0, 0), c.expected);
  }
}

TEST_F(TessikConnRequestsTest, ActiveRowCodesCarryEachActiveChannelsHexShaft) {
  auto driver = make_driver(kTkModeRowBus);
  TkConnector& connector = Access::connector(*driver, 1);
  // channel: row, active, hex-shaft code
  const int channels[][3] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 0}, {4, 0, 2}, {-1, 1, 2}, {9, 1, 3}};
  for (int ch = 0; ch < 7; ++ch) {
    const int at = ch == 6 ? 15 : ch;
    connector.channel_row[static_cast<std::size_t>(at)] = channels[ch][0];
    connector.channel_active[static_cast<std::size_t>(at)] = channels[ch][1];
    connector.hex_shaft_code[static_cast<std::size_t>(at)] = channels[ch][2];
  }
  Access::set_state(*driver, 1, TK_STATE_SET_ACTIVE_ROWS);
  // Channels 0-3: codes 1, 2, 3 and 1 (shaft code 0 counts as 1); 4 inactive, 5 without row; 15: code 3.
  EXPECT_EQ(ask(*driver, 1, 1), (Commands{{TK_CMD_SET_ACTIVE_ROWS, 0b01'11'10'01, 0, 0, 0b11'00'00'00}}));
}

TEST_F(TessikConnRequestsTest, RunningConnectorsFollowTheRotationOfTheirSlots) {
  auto driver = running_driver();
  const auto rum = [](uint8_t c) {
    return TkCommand{TK_CMD_GET_RUM_DATA, c, static_cast<uint8_t>(c + 1), static_cast<uint8_t>(c + 2),
                     static_cast<uint8_t>(c + 3)};
  };
  const TkCommand calc{TK_CMD_GET_CALC_DATA, 0, 0, 0, 0};
  const TkCommand calc2{TK_CMD_GET_CALC_DATA2, 0, 0, 0, 0};
  struct Case {
    int slot;
    Commands expected;
  };
  const Case cases[] = {
      {0, {kNewSeed, calc}},      {1, {kNewSeed, calc}},      {3, {kNewSeed, rum(0)}},   {4, {kNewSeed, rum(0)}},
      {6, {kNewSeed, rum(4)}},    {7, {kNewSeed, rum(4)}},    {9, {kNewSeed, rum(8)}},   {10, {kNewSeed, rum(8)}},
      {12, {kNewSeed, rum(12)}},  {13, {kNewSeed, rum(12)}},  {15, {kNewSeed, calc2}},   {16, {kNewSeed, calc2}},
      {18, {kNewSeed}},           {19, {kNewSeed}},           {21, {kNewSeed}},          {22, {kNewSeed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(ask(*driver, c.slot % 3 == 0 ? 2 : 3, c.slot), c.expected);
  }
  log_lines();
  EXPECT_EQ(ask(*driver, 0, 25), (Commands{kNewSeed}));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"tessik_conn TK: ERROR, exceeded cmd_rotation array bounds"}));
}

TEST_F(TessikConnRequestsTest, WithTheDisplayUnitGatewayTheBeaconCarriesTheTimeAndGoesToTheGatewayToo) {
  ScopedOption dump(opt::d_dump, 1);
  clock.set_monotonic_us(5'000'123'456);  // 5000123 ms: beacon 5000123 % 4096 = 3003
  auto driver = make_row_bus_driver();
  Access::set_state(*driver, 0, TK_STATE_RUNNING);
  log_lines();
  EXPECT_EQ(ask(*driver, 0, 0), (Commands{{TK_CMD_GET_NEW_SEED, 0xBB, 0x0B, 0, 0}}));
  ASSERT_EQ(gateway_packets.size(), 1u);
  const std::vector<uint8_t>& packet = gateway_packets[0];
  EXPECT_EQ(packet.size(), 12u);
  EXPECT_EQ(incab_id(packet), (1u << 26) | (1u << 27) | 0xD50Du);
  EXPECT_EQ((std::vector<uint8_t>(packet.begin() + 8, packet.begin() + 10)), (std::vector<uint8_t>{0xBB, 0x0B}));
  EXPECT_TRUE(incab_header_crc_ok(packet));
  EXPECT_TRUE(incab_data_crc_ok(packet));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Sending time beacon 3003 to DUG"}));
}

TEST_F(TessikConnRequestsTest, WithoutTheDisplayUnitGatewayTheBeaconIsZeroAndStaysOnTheRowBus) {
  clock.set_monotonic_us(5'000'123'456);
  auto driver = running_driver();
  EXPECT_EQ(ask(*driver, 0, 18), (Commands{kNewSeed}));
  EXPECT_TRUE(gateway_packets.empty());
}

TEST_F(TessikConnRequestsTest, LiveSeedIsAskedUnlessTheGuiAskedForSeedTransitions) {
  struct Case {
    bool omap;
    bool live;
    int transition_state;
    Commands extra;
  };
  const TkCommand live{TK_CMD_GET_LIVE_SEED, 7, 0x34, 0, 0};
  const TkCommand transitions{TK_CMD_REPORT_SEED_TRANSITIONS, 0, 0, 0, 0};
  const Case cases[] = {
      {false, true, 1, {live}},         {false, true, 3, {}}, {false, false, 2, {}}, {true, true, 2, {live}},
      {true, true, 3, {transitions}},   {true, false, 2, {transitions}},             {true, false, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "omap " << c.omap << " live " << c.live << " state " << c.transition_state);
    auto driver = c.omap ? make_row_bus_driver() : running_driver();
    Access::set_driver_state(*driver, TK_DRIVER_STATE_RUNNING);
    Access::set_state(*driver, 1, TK_STATE_RUNNING);
    Access::connector(*driver, 1).live = {c.live, 7, 0x1234};
    Access::set_seed_transition_state(*driver, c.transition_state);
    Commands request = ask(*driver, 1, 19);
    ASSERT_FALSE(request.empty());
    request.erase(request.begin());
    EXPECT_EQ(request, c.extra);
  }
}

TEST_F(TessikConnRequestsTest, LowPriorityCommandsFillTheFreeSlotsInTheirOrder) {
  ScopedOption debug(opt::d_tessikconn, 1);
  auto driver = running_driver();
  std::deque<TkCommand>& queue = Access::connector(*driver, 0).commands;
  const TkCommand mp{TK_CMD_SET_MP_THRESHOLDS, 1, 2, 3, 0};
  const TkCommand out_of_range{27, 0, 0, 0, 0};
  const TkCommand rum{TK_CMD_GET_RUM_DATA, 0, 1, 2, 3};  // its answer bucket is the calculation's
  const TkCommand voltage{TK_CMD_GET_VOLTAGE, 0, 0, 0, 0};
  const TkCommand threshold{TK_CMD_SET_DOWN_FORCE_LOW_THRESHOLD, 2, 0x10, 0, 11};
  queue = {out_of_range, rum, mp, voltage, threshold};
  log_lines();
  EXPECT_EQ(ask(*driver, 0, 0), (Commands{kNewSeed, {TK_CMD_GET_CALC_DATA, 0, 0, 0, 0}}));
  EXPECT_EQ(queue, (std::deque<TkCommand>{mp, voltage, threshold, rum})) << "a refused command waits at the end";
  EXPECT_EQ(log_lines(), (std::vector<std::string>{
                             "tessik_conn TK: WARNING, command from low_priority_command_queue out of range 27"}));
  EXPECT_EQ(ask(*driver, 0, 18), (Commands{kNewSeed, mp, voltage}));
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"tessik_conn TK: Low priority command 14 sent",
                                                   "tessik_conn TK: Low priority command 17 sent"}));
  EXPECT_EQ(ask(*driver, 0, 19), (Commands{kNewSeed, threshold, rum}));
  EXPECT_TRUE(queue.empty());
}

TEST_F(TessikConnRequestsTest, ATimeOutOutsideTheResetRequestResetsAllAndCountsAgainstTheConnector) {
  auto driver = running_driver();
  ask(*driver, 2, 0);
  posted.take_dc();
  log_lines();
  time_out(*driver, 2);
  EXPECT_EQ(driver->connector(2).unexpected_resets, 1);
  EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RESET);
  for (int i = 0; i < kTkConnectors; ++i) {
    EXPECT_EQ(driver->connector(i).state, TK_STATE_RESET) << i;
    EXPECT_TRUE(driver->connector(i).periph.active) << i;
  }
  const std::vector<std::string> lines = log_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "tessik_conn TK: ERROR, RS485_ERROR_TIMEOUT on TK #2A");
  EXPECT_EQ(lines[1], "tessik_conn TK: RESET: Resetting all Tessik connectors");
  const auto types = types_of(posted.take_dc());
  EXPECT_NE(std::find(types.begin(), types.end(), ThreadComm::DC_PACKET_TYPE_TK_RESET), types.end());
}

TEST_F(TessikConnRequestsTest, ATimeOutOfAResetRequestDropsTheConnectorAfterTheDetectionGrace) {
  auto driver = make_row_bus_driver();
  ask(*driver, 0);
  answer(*driver, 0, {1, 0, 0, 0, 0});  // detection starts for all
  ask(*driver, 1);
  clock.advance_us(400'000);
  time_out(*driver, 1);
  EXPECT_TRUE(driver->connector(1).periph.active) << "within half a second of detection";
  ask(*driver, 1);
  clock.advance_us(100'000);
  time_out(*driver, 1);
  EXPECT_FALSE(driver->connector(1).periph.active);
  EXPECT_EQ(driver->connector(1).unexpected_resets, 0);
  EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RESET);
}

TEST_F(TessikConnRequestsTest, WhenEveryConnectorTimedOutDuringResetAllFourAreTriedAgain) {
  auto driver = make_row_bus_driver();
  for (int i = 0; i < kTkConnectors; ++i) {
    ask(*driver, i);
    time_out(*driver, i);
  }
  for (int i = 0; i < kTkConnectors; ++i) EXPECT_TRUE(driver->connector(i).periph.active) << i;
}

TEST_F(TessikConnRequestsTest, StatusRecordCarriesStateCodeUnexpectedResetsAndProgress) {
  auto driver = running_driver();
  TkConnector& connector = Access::connector(*driver, 3);
  connector.unexpected_resets = 300;
  connector.update_progress = 45;
  std::array<uint8_t, 25> record{};
  record[0] = 0x01;
  record[3] = 0xF8;
  Access::hooks(*driver).fill_status(connector.periph, record);
  EXPECT_EQ(record[0], 0x01 | (45 << 1));
  EXPECT_EQ(record[3], 0xF8 | 7);
  EXPECT_EQ(record[4], 255);
  Access::set_driver_state(*driver, TK_DRIVER_STATE_RUM_UPDATE);
  Access::set_state(*driver, 3, TK_STATE_GET_SYS_CONFIG_DONE);
  Access::hooks(*driver).fill_status(connector.periph, record);
  EXPECT_EQ(record[3] & 0x07, 6);
}

}  // namespace
