// The Tessik Connectors behind the gateway: the service passes and what
// they send by state, the shut-down of connectors never detected, the
// new-seed watchdog, and the packets read, routed by connector and message
// number, damaged or cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comm/drivers/tk_driver_harness.h"
#include "comm/firmware/tk_test_images.h"
#include "comm/framing/incab_packet.h"
#include "comm/gateways/incab_packets.h"
#include "comm/periph/tk_messages.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using namespace Comm;
using tk_test::TkDriverHarness;

constexpr int64_t kTkgwFrameUs = 10'000;

// One packet the driver wrote, with when.
struct TkgwSent {
  int64_t at_us;
  uint32_t id;
  std::vector<uint8_t> data;

  int message() const { return incab_pgn(id); }
  int address() const { return incab_src_addr(id); }
};

class TessikConnGatewayTest : public TkDriverHarness {
 protected:
  std::unique_ptr<TessikConn> make_gateway_driver() {
    auto driver = make_driver(kTkModeGateway);
    driver->set_bus_kind(kBusKindGateway);
    driver->enable(1);
    return driver;
  }

  // One write call; the packet, or nothing.
  std::optional<TkgwSent> write_once(TessikConn& driver) {
    std::array<uint8_t, kIncabMaxPacketLength> packet{};
    const int length = driver.get_write_data(packet);
    if (length <= 0) return std::nullopt;
    EXPECT_EQ(static_cast<std::size_t>(length), packet_length(packet));
    const auto data = incab_data(std::span<const uint8_t>(packet).first(static_cast<std::size_t>(length)));
    return TkgwSent{clock.monotonic_us(), incab_id(packet), {data.begin(), data.end()}};
  }

  // A write call every frame for duration; the packets written.
  std::vector<TkgwSent> run(TessikConn& driver, int64_t duration_us) {
    std::vector<TkgwSent> sent;
    for (int64_t t = 0; t < duration_us; t += kTkgwFrameUs) {
      clock.advance_us(kTkgwFrameUs);
      if (auto packet = write_once(driver)) sent.push_back(*packet);
    }
    return sent;
  }

  // A packet from connector bits (id bits 20 to 23) as the gateway hands it on.
  static std::vector<uint8_t> from_connector(int bits, int message, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> packet(kIncabMaxPacketLength);
    const uint32_t id =
        (kTkIdTopBits << 24) | (static_cast<uint32_t>(bits) << 20) | (0xFu << 16) | static_cast<uint32_t>(message);
    const int length = put_incab_message(packet, id, data);
    packet.resize(static_cast<std::size_t>(length));
    complete_incab_packet(packet);
    return packet;
  }

  static void hand(TessikConn& driver, int bits, int message, const std::vector<uint8_t>& data) {
    driver.process_read_data(from_connector(bits, message, data));
  }

  // Brings connectors 0 and 2 to running as the simulated connectors do:
  // reset answers, a configuration without updates, #1B and #2B absent.
  void bring_to_running(TessikConn& driver) {
    for (int frame = 0; frame < 1000 && !driver.is_ready(); ++frame) {
      clock.advance_us(kTkgwFrameUs);
      const auto packet = write_once(driver);
      for (const int index : {0, 2}) {
        if (packet && packet->address() == tk_address(index) && packet->message() == INCAB_PGN_485_PERIPH_CMD_RESET) {
          hand(driver, index, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4, 5});
        }
        if (driver.connector(index).state == TK_STATE_GET_SYS_CONFIG) {
          hand(driver, index, INCAB_PGN_485_TK_GET_SYSTEM_CONFIG, std::vector<uint8_t>(17, 1));
        }
      }
    }
    ASSERT_TRUE(driver.is_ready());
  }

  std::vector<TkgwSent> to_connector(const std::vector<TkgwSent>& sent, int index) {
    std::vector<TkgwSent> out;
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(out),
                 [&](const TkgwSent& s) { return s.address() == tk_address(index); });
    return out;
  }
};

TEST_F(TessikConnGatewayTest, ResetConnectorsCycleResetWindowAndVersionsInPassesAfterThePowerUpWait) {
  auto driver = make_gateway_driver();
  const int64_t enabled = clock.monotonic_us();
  Access::connector(*driver, 1).averaging_window = 0x0203;
  const std::vector<TkgwSent> sent = run(*driver, 1'000'000);
  ASSERT_FALSE(sent.empty());
  EXPECT_GE(sent.front().at_us - enabled, 200'000) << "no packet while the connectors power up";
  for (const TkgwSent& packet : sent) EXPECT_EQ(packet.id >> 24, kTkIdTopBits);
  for (int index = 0; index < kTkConnectors; ++index) {
    SCOPED_TRACE(index);
    const std::vector<TkgwSent> mine = to_connector(sent, index);
    ASSERT_GE(mine.size(), 4u);
    const int cycle[] = {INCAB_PGN_485_PERIPH_CMD_RESET, INCAB_PGN_485_TK_SET_AVG_WINDOW_SIZE,
                         INCAB_PGN_485_TK_SET_RUM_VERSION};
    for (std::size_t i = 0; i < mine.size(); ++i) {
      EXPECT_EQ(mine[i].message(), cycle[i % 3]) << i;
      if (i > 0) {
        EXPECT_GE(mine[i].at_us - mine[i - 1].at_us, 100'000) << "one packet per pass";
      }
    }
    EXPECT_EQ(mine[0].data, std::vector<uint8_t>{1});
    EXPECT_EQ(mine[2].data, std::vector<uint8_t>(6, 0)) << "no images: versions 0";
  }
  EXPECT_EQ(to_connector(sent, 1)[1].data, (std::vector<uint8_t>{0x03, 0x02}));
}

TEST_F(TessikConnGatewayTest, ConnectorsNotDetectedInFiveSecondsAreShutDown) {
  auto driver = make_gateway_driver();
  const int64_t enabled = clock.monotonic_us();
  run(*driver, 300'000);
  hand(*driver, 0, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4, 5});
  hand(*driver, 15, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4, 5});  // 15 stands for #1A
  hand(*driver, 2, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4, 5});
  hand(*driver, 2, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4, 5});
  EXPECT_EQ(driver->connector(0).state, TK_STATE_DETECTION) << "done only 2 s after enable";
  run(*driver, 4'000'000);
  log_lines();
  powerup_pairs.clear();
  hand(*driver, 0, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4, 5});
  hand(*driver, 2, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4, 5});
  EXPECT_EQ(driver->connector(0).state, TK_STATE_DETECTION_DONE);
  const std::vector<TkgwSent> late = run(*driver, 1'000'000);
  const std::vector<std::string> lines = log_lines();
  ASSERT_FALSE(late.empty());
  for (const int absent : {1, 3}) {
    EXPECT_FALSE(driver->connector(absent).periph.active) << absent;
    EXPECT_NE(std::find(powerup_pairs.begin(), powerup_pairs.end(), std::make_tuple(absent, uint8_t{0}, uint8_t{0})),
              powerup_pairs.end());
    const std::string line = "tessik_conn Timeout: Shutting down TK " + std::to_string(absent);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(line) != std::string::npos; }),
              1);
  }
  for (const int present : {0, 2}) {
    EXPECT_TRUE(driver->connector(present).periph.active);
    EXPECT_EQ(driver->connector(present).state, TK_STATE_GET_SYS_CONFIG);
  }
  EXPECT_TRUE(std::none_of(late.begin(), late.end(), [enabled](const TkgwSent& s) {
    return s.at_us - enabled > 5'000'000 + kTkgwFrameUs && s.address() == tk_address(1);
  })) << "nothing after the shut-down";
}

TEST_F(TessikConnGatewayTest, ActiveRowsAreSentEvery100MsUntilTheConfigurationIsDone) {
  auto driver = make_gateway_driver();
  TkConnector& first = Access::connector(*driver, 0);
  first.channel_row.fill(-1);
  first.channel_row[0] = 0;
  first.channel_active[0] = 1;
  first.channel_row[5] = 1;
  first.channel_active[5] = 1;
  first.hex_shaft_code[5] = 3;
  first.channel_row[6] = 2;  // not active
  for (int i = 0; i < kTkConnectors; ++i)
    Access::set_state(*driver, i, i == 0 ? TK_STATE_GET_SYS_CONFIG : TK_STATE_GET_SYS_CONFIG_DONE);
  Access::set_driver_state(*driver, TK_DRIVER_STATE_GET_SYS_CONFIG);
  hand(*driver, 0, INCAB_PGN_485_TK_GET_SYSTEM_CONFIG, std::vector<uint8_t>(17, 1));
  ASSERT_EQ(driver->connector(0).state, TK_STATE_SET_ACTIVE_ROWS);
  EXPECT_TRUE(sim_slot_counts.empty()) << "the simulated slot count is the row bus's";

  const int64_t start = clock.monotonic_us();
  const std::vector<TkgwSent> sent = run(*driver, 800'000);
  std::vector<TkgwSent> rows;
  std::copy_if(sent.begin(), sent.end(), std::back_inserter(rows),
               [](const TkgwSent& s) { return s.message() == INCAB_PGN_485_TK_SET_ACTIVE_ROWS; });
  ASSERT_GE(rows.size(), 2u);
  EXPECT_LE(rows.size(), 4u);
  EXPECT_EQ(rows[0].data, (std::vector<uint8_t>{0x01, 0x0C, 0x00, 0x00}));
  EXPECT_EQ(rows[0].address(), tk_address(0));
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i].at_us - rows[i - 1].at_us, 100'000);
  EXPECT_LT(rows.back().at_us - start, 400'000) << "none after 400 ms";
  const auto transitions = std::count_if(sent.begin(), sent.end(), [](const TkgwSent& s) {
    return s.message() == INCAB_PGN_485_TK_START_REPORT_SEED_TRANSITIONS && s.address() == kTkAddressAll;
  });
  EXPECT_EQ(transitions, 1) << "seed transitions started once, for all";
  EXPECT_TRUE(driver->is_ready()) << "configuration done, then running after the settling time";
}

TEST_F(TessikConnGatewayTest, RunningConnectorsWithoutNewSeedsForFiveSecondsResetAll) {
  auto driver = make_gateway_driver();
  bring_to_running(*driver);
  posted.take_dc();
  for (int i = 0; i < 20; ++i) {
    run(*driver, 300'000);
    hand(*driver, 0, INCAB_PGN_485_TK_GET_NEW_SEED, {});  // too short, still a sign of life
    hand(*driver, 2, INCAB_PGN_485_TK_GET_NEW_SEED_2, std::vector<uint8_t>(20, 0));
  }
  EXPECT_TRUE(driver->is_ready()) << "fed for 6 s";
  log_lines();
  run(*driver, 5'200'000);
  EXPECT_FALSE(driver->is_ready());
  const std::vector<std::string> lines = log_lines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("No new seeds for TK TK #1A in last 5 seconds, resetting") !=
                                  std::string::npos;
                         }),
            lines.end());
  const auto types = types_of(posted.take_dc());
  EXPECT_EQ(std::count(types.begin(), types.end(), ThreadComm::DC_PACKET_TYPE_TK_RESET), 1);
}

TEST_F(TessikConnGatewayTest, WithTheRunningRefreshTheConfigurationIsAskedAgainEveryTenSeconds) {
  ScopedOption refresh(opt::d_running_get_system_config, 1);
  auto driver = make_gateway_driver();
  const int64_t constructed = clock.monotonic_us();
  bring_to_running(*driver);
  readiness.reports.clear();
  std::vector<TkgwSent> sent;
  for (int i = 0; i < 60 && driver->driver_state() == TK_DRIVER_STATE_RUNNING; ++i) {
    const std::vector<TkgwSent> more = run(*driver, 200'000);
    sent.insert(sent.end(), more.begin(), more.end());
    hand(*driver, 0, INCAB_PGN_485_TK_GET_NEW_SEED, {});
    hand(*driver, 2, INCAB_PGN_485_TK_GET_NEW_SEED, {});
  }
  ASSERT_EQ(driver->driver_state(), TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG);
  const auto first_ask = std::find_if(
      sent.begin(), sent.end(), [](const TkgwSent& s) { return s.message() == INCAB_PGN_485_TK_SET_ACTIVE_ROWS; });
  ASSERT_NE(first_ask, sent.end());
  EXPECT_GE(first_ask->at_us - constructed, 10'000'000) << "nothing asked while running";
  EXPECT_EQ(driver->connector(2).state, TK_STATE_RUNNING_GET_SYS_CONFIG);
  const std::vector<TkgwSent> asking = run(*driver, 300'000);
  EXPECT_GE(std::count_if(asking.begin(), asking.end(),
                          [](const TkgwSent& s) { return s.message() == INCAB_PGN_485_TK_SET_ACTIVE_ROWS; }),
            4);
  hand(*driver, 0, INCAB_PGN_485_TK_GET_SYSTEM_CONFIG, std::vector<uint8_t>(17, 1));
  hand(*driver, 2, INCAB_PGN_485_TK_GET_SYSTEM_CONFIG, std::vector<uint8_t>(17, 1));
  run(*driver, kTkgwFrameUs);
  EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RUNNING);
  EXPECT_EQ(driver->connector(0).state, TK_STATE_RUNNING);
  EXPECT_EQ(readiness.reports.size(), 1u) << "the refreshed configuration is reported";
}

TEST_F(TessikConnGatewayTest, QueuedPacketsGoOutOnePerPassAndAMessageNumberOfZeroIsNot) {
  auto driver = make_gateway_driver();
  bring_to_running(*driver);
  run(*driver, 200'000);
  TkPacket empty{};
  TkPacket stats{};
  put_incab_message(stats, (uint32_t{tk_address(1)} << 16) | INCAB_PGN_485_PERIPH_CMD_SEND_STATS, {});
  Access::connector(*driver, 0).packets.push_back(empty);
  Access::connector(*driver, 1).packets.push_back(stats);
  log_lines();
  const std::vector<TkgwSent> sent = run(*driver, 400'000);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, (kTkIdTopBits << 24) | (uint32_t{tk_address(1)} << 16) | INCAB_PGN_485_PERIPH_CMD_SEND_STATS);
  const std::vector<std::string> lines = log_lines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("sending pgn = 0 to TK") != std::string::npos; }),
            lines.end());
}

TEST_F(TessikConnGatewayTest, PacketsAreRoutedByTheirConnectorBits) {
  struct Case {
    int bits;
    int connector;  // -1: dropped
  };
  for (const Case& c : {Case{0, 0}, Case{15, 0}, Case{1, 1}, Case{3, 3}, Case{4, -1}, Case{6, -1}, Case{14, -1}}) {
    SCOPED_TRACE(c.bits);
    auto driver = make_gateway_driver();
    clock.advance_us(1'000);
    log_lines();
    hand(*driver, c.bits, INCAB_PGN_485_PERIPH_CMD_SEND_STATS, std::vector<uint8_t>(22, 7));
    for (int i = 0; i < kTkConnectors; ++i) {
      const TkConnector& connector = driver->connector(i);
      EXPECT_EQ(connector.periph.receive_time_us == clock.monotonic_us(), i == c.connector) << i;
      EXPECT_EQ(connector.view.counters[10], i == c.connector ? 0x0707 : 0) << i;
    }
    const std::vector<std::string> lines = log_lines();
    const bool dropped = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("tessik_conn TK: misformed packet received") != std::string::npos;
    });
    EXPECT_EQ(dropped, c.connector < 0);
  }
}

TEST_F(TessikConnGatewayTest, MessagesReachTheirHandlers) {
  struct Case {
    const char* name;
    int message;
    std::size_t length;
    // What the handler left: a DC packet type posted (0 none), the new-seed time set, a log line.
    int32_t dc_type;
    bool new_seed_time;
    const char* line;
  };
  const Case cases[] = {
      {"live seed", INCAB_PGN_485_TK_SEND_LIVE_SEED_DATA, 24, ThreadComm::DC_PACKET_TYPE_LIVE_SEED_DATA, false,
       nullptr},
      {"new seed", INCAB_PGN_485_TK_GET_NEW_SEED, 19, 0, true, nullptr},
      {"new seed 2", INCAB_PGN_485_TK_GET_NEW_SEED_2, 20, 0, true, nullptr},
      {"new seed 3", INCAB_PGN_485_TK_GET_NEW_SEED_3, 20, 0, true, nullptr},
      {"calculation time", INCAB_PGN_485_TK_SEND_GET_CALC_TIME_BEACON, 2, 0, false,
       "tessik_conn TK: TK #2A: calc data time:  257"},
      {"active rows taken", INCAB_PGN_485_TK_SET_ACTIVE_ROWS, 0, 0, false, nullptr},
  };
  ScopedOption detailed(opt::d_detailed_log, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto driver = make_gateway_driver();
    posted.take_dc();
    log_lines();
    hand(*driver, 2, c.message, std::vector<uint8_t>(c.length, c.length == 2 ? 1 : 2));
    const auto types = types_of(posted.take_dc());
    EXPECT_EQ(std::count(types.begin(), types.end(), c.dc_type), c.dc_type == 0 ? 0 : 1);
    EXPECT_EQ(driver->connector(2).last_new_seed_us.has_value(), c.new_seed_time);
    const std::vector<std::string> lines = log_lines();
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("unhandled packet") != std::string::npos; }));
    if (c.line != nullptr) {
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.find(c.line) != std::string::npos; }));
    }
  }
}

TEST_F(TessikConnGatewayTest, StatisticsAreElevenCounters) {
  ScopedOption detailed(opt::d_detailed_log, 1);
  auto driver = make_gateway_driver();
  std::vector<uint8_t> data;
  for (int i = 0; i < 11; ++i) {
    data.push_back(static_cast<uint8_t>(i + 1));
    data.push_back(static_cast<uint8_t>(i));
  }
  log_lines();
  hand(*driver, 2, INCAB_PGN_485_PERIPH_CMD_SEND_STATS, data);
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(driver->connector(2).view.counters[static_cast<std::size_t>(i)], (i << 8) + i + 1);
  const std::vector<std::string> lines = log_lines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("TK[2]: tx=1 rx=258 wrong=515") != std::string::npos &&
                                  l.find("delay=2571") != std::string::npos;
                         }),
            lines.end());
}

TEST_F(TessikConnGatewayTest, ShortOrDamagedPacketsAreLoggedAndChangeNothing) {
  struct Case {
    const char* name;
    int message;
    std::size_t length;
    const char* line;
  };
  const Case cases[] = {
      {"reset", INCAB_PGN_485_PERIPH_CMD_RESET, 4, "did not receive enough data in response to RESET"},
      {"statistics", INCAB_PGN_485_PERIPH_CMD_SEND_STATS, 21,
       "did not receive enough data in INCAB_PGN_485_PERIPH_CMD_SEND_STATS packet"},
      {"configuration", INCAB_PGN_485_TK_GET_SYSTEM_CONFIG, 16,
       "did not receive enough data in INCAB_PGN_485_TK_GET_SYSTEM_CONFIG packet"},
      {"special code", INCAB_PGN_485_TK_SEND_SPECIAL_RSP_CODE, 0,
       "did not receive enough data for special response code"},
      {"RUM data", INCAB_PGN_485_TK_SEND_RUM_DATA, 31, "did not receive enough data in INCAB_PGN_485_TK_SEND_RUM_DATA"},
      {"unknown", 0x50, 3, "tessik_conn: unhandled packet type 0x100f0050"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto driver = make_gateway_driver();
    Access::set_state(*driver, 0, TK_STATE_RESET);
    Access::set_state(*driver, 1, TK_STATE_GET_SYS_CONFIG);
    log_lines();
    hand(*driver, 0, c.message, std::vector<uint8_t>(c.length, 5));
    hand(*driver, 1, c.message, std::vector<uint8_t>(c.length, 5));
    EXPECT_EQ(driver->connector(0).state, TK_STATE_RESET);
    EXPECT_EQ(driver->connector(1).state, TK_STATE_GET_SYS_CONFIG);
    EXPECT_EQ(driver->connector(0).view.counters, (std::array<uint16_t, 11>{}));
    const std::vector<std::string> lines = log_lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(c.line) != std::string::npos; }),
              lines.end());
  }
  auto driver = make_gateway_driver();
  Access::set_state(*driver, 0, TK_STATE_RESET);
  std::vector<uint8_t> cut = from_connector(0, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4, 5});
  cut.resize(cut.size() - 3);
  driver->process_read_data(cut);
  driver->process_read_data({});
  driver->process_read_data(std::vector<uint8_t>(3, 0xFF));
  EXPECT_EQ(driver->connector(0).state, TK_STATE_RESET) << "a packet shorter than its length byte is dropped";
}

TEST_F(TessikConnGatewayTest, PacketsAreIgnoredWhenDisabledOffTheGatewayOrWithDisableTk) {
  struct Case {
    const char* name;
    bool row_bus;
    bool enabled;
    int disable;
  };
  for (const Case& c : {Case{"taken", false, true, 0}, Case{"row bus", true, true, 0},
                        Case{"disabled", false, false, 0}, Case{"disable_tk", false, true, 1}}) {
    SCOPED_TRACE(c.name);
    ScopedOption disable(opt::disable_tk, c.disable);
    auto driver = make_driver(kTkModeGateway);
    driver->set_bus_kind(c.row_bus ? kBusKindRs485 : kBusKindGateway);
    driver->enable(c.enabled ? 1 : 0);
    Access::set_state(*driver, 0, TK_STATE_RESET);
    hand(*driver, 0, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4, 5});
    EXPECT_EQ(driver->connector(0).state == TK_STATE_DETECTION, c.disable == 0 && c.enabled && !c.row_bus);
    std::array<uint8_t, kIncabMaxPacketLength> packet{};
    if (c.row_bus) {
      EXPECT_EQ(driver->get_write_data(packet), 0);
    }
  }
}

TEST_F(TessikConnGatewayTest, TheFirstResetAnswerInDetectionReportsAndTwoSecondsEndIt) {
  auto driver = make_gateway_driver();
  Access::set_state(*driver, 1, TK_STATE_RESET);
  hand(*driver, 1, INCAB_PGN_485_PERIPH_CMD_RESET, {9, 8, 7, 6, 5});
  ASSERT_EQ(driver->connector(1).state, TK_STATE_DETECTION);
  log_lines();
  hand(*driver, 1, INCAB_PGN_485_PERIPH_CMD_RESET, {9, 8, 7, 6, 5});
  hand(*driver, 1, INCAB_PGN_485_PERIPH_CMD_RESET, {9, 8, 7, 6, 5});
  const std::vector<std::string> lines = log_lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("tessik_conn TK 1: is reset and ready") != std::string::npos;
                          }),
            1);
  EXPECT_EQ(driver->connector(1).periph.firmware_version, (std::array<uint8_t, 5>{9, 8, 7, 6, 5}));
  EXPECT_EQ(driver->connector(1).state, TK_STATE_DETECTION);
  clock.advance_us(2'000'000);
  hand(*driver, 1, INCAB_PGN_485_PERIPH_CMD_RESET, {9, 8, 7, 6, 5});
  EXPECT_EQ(driver->connector(1).state, TK_STATE_DETECTION_DONE);
}

TEST_F(TessikConnGatewayTest, TwoSimulatedConnectorsBringTheDriverToRunning) {
  TempDir no_images;
  SimImageVersion version = tk_sim_image_version(no_images.path());
  TessikConnSimPeriph first(0, version);
  TessikConnSimPeriph second(2, version);
  for (int channel = 0; channel < 12; ++channel) {
    first.set_channel(channel, static_cast<uint8_t>(channel), false);
    second.set_channel(channel, static_cast<uint8_t>(12 + channel), false);
  }
  auto driver = make_gateway_driver();
  const int64_t enabled = clock.monotonic_us();
  log_lines();
  std::array<uint8_t, kIncabMaxPacketLength> packet{};
  for (int frame = 0; frame < 1000 && !driver->is_ready(); ++frame) {
    clock.advance_us(kTkgwFrameUs);
    const int length = driver->get_write_data(packet);
    if (length > 0) {
      ASSERT_TRUE(complete_incab_packet(std::span(packet).first(static_cast<std::size_t>(length))));
      first.handle_packet(std::span(packet).first(static_cast<std::size_t>(length)));
      second.handle_packet(std::span(packet).first(static_cast<std::size_t>(length)));
    }
    for (TessikConnSimPeriph* sim : {&first, &second}) {
      std::array<uint8_t, kIncabMaxPacketLength> answer{};
      while (sim->next_packet(static_cast<uint64_t>(clock.monotonic_us()), answer)) {
        driver->process_read_data(std::span(answer).first(packet_length(answer)));
      }
    }
  }
  ASSERT_TRUE(driver->is_ready());
  EXPECT_GE(clock.monotonic_us() - enabled, 5'000'000) << "the absent connectors are shut down first";
  for (const int index : {0, 2}) EXPECT_EQ(driver->connector(index).state, TK_STATE_RUNNING) << index;
  for (const int index : {1, 3}) EXPECT_FALSE(driver->connector(index).periph.active) << index;
  EXPECT_EQ(first.state(), TkSimPeriphState::kRowsSet);
  EXPECT_EQ(second.state(), TkSimPeriphState::kRowsSet);
  const std::vector<std::string> lines = log_lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("TessikConnector subsystem moving to running state active=2") != std::string::npos;
  }));
}

TEST_F(TessikConnGatewayTest, WithNoConnectorAnsweringThreeResetsComeBeforeTheTimeOutIsReported) {
  auto driver = make_gateway_driver();
  log_lines();
  run(*driver, 30'000'000);
  const std::vector<std::string> lines = log_lines();
  const auto logged = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  for (const int failure : {0, 1, 2}) {
    EXPECT_EQ(logged("Tessik Conn 1A is not detected, resetting " + std::to_string(failure)), 1) << failure;
  }
  EXPECT_EQ(logged("Tessik Conn 1A is not detected, resetting 3"), 0);
  EXPECT_EQ(logged("tessik_conn Timeout: Shutting down TK 0"), 4) << "once per round";
  EXPECT_EQ(readiness.timeouts, 1) << "once, not on every pass while the start-up settles";
  EXPECT_TRUE(readiness.reports.empty());
  EXPECT_TRUE(driver->is_ready());
  for (int i = 0; i < kTkConnectors; ++i) EXPECT_FALSE(driver->connector(i).periph.active) << i;
}

class TessikConnGatewayUpdateTest : public TessikConnGatewayTest {
 protected:
  void SetUp() override {
    write_tk_test_image(images_, kTkTestRumImage);
    write_tk_test_image(images_, kTkTestGmImage);
    firmware_dir = images_.path();
  }

  TempDir images_;
};

TEST_F(TessikConnGatewayUpdateTest, AConfigurationAskingForRumAndGlimoraUpdatesStartsTheRumUpdate) {
  auto driver = make_gateway_driver();
  Access::set_state(*driver, 3, TK_STATE_GET_SYS_CONFIG);
  std::vector<uint8_t> config(17, 1);
  config[0] = 2;
  config[1] = 5;
  hand(*driver, 3, INCAB_PGN_485_TK_GET_SYSTEM_CONFIG, config);
  EXPECT_EQ(driver->connector(3).state, TK_STATE_RUM_UPDATE);
  EXPECT_EQ(driver->connector(3).hardware_version, 1);
}

TEST_F(TessikConnGatewayUpdateTest, TheVersionPacketCarriesTheRumAndGlimoraImageVersions) {
  auto driver = make_gateway_driver();
  const std::vector<TkgwSent> sent = to_connector(run(*driver, 800'000), 0);
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[2].message(), INCAB_PGN_485_TK_SET_RUM_VERSION);
  const auto rum = kTkTestImages[kTkTestRumImage].version;
  const auto gm = kTkTestImages[kTkTestGmImage].version;
  EXPECT_EQ(sent[2].data, (std::vector<uint8_t>{rum.major, rum.minor, rum.patch, gm.major, gm.minor, gm.patch}));
}

}  // namespace
