// The special response codes of the Tessik Connectors, on the row bus
// (answer header byte 2) and through the gateway (their own packet): the
// notifications they post, the reset notices, the RAM failure and the
// configuration change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "comm/drivers/tk_driver_harness.h"
#include "comm/framing/incab_packet.h"
#include "comm/gateways/incab_packets.h"
#include "comm/periph/tk_messages.h"
#include "packets/data_comm_packets.h"

namespace {

using namespace Comm;
using tk_test::TkDriverHarness;

// Sends the same code over either link and compares what the driver makes of it. make_enabled()
// builds the driver for a mode, send_code() delivers the code as a row-bus answer or as a gateway
// packet, and notifications() and logged() read the outcome. Running each test in both modes shows
// that the two receive paths end in the same handling.
class TessikConnSpecialCodesTest : public TkDriverHarness {
 protected:
  // The driver in mode, enabled.
  std::unique_ptr<TessikConn> make_enabled(int mode) {
    if (mode == kTkModeRowBus) return make_row_bus_driver();
    auto driver = make_driver(kTkModeGateway);
    driver->set_bus_kind(kBusKindGateway);
    driver->enable(1);
    return driver;
  }

  // Connector index's answer carrying code: a row-bus answer or a gateway packet.
  static void send_code(TessikConn& driver, int mode, int index, int code) {
    if (mode == kTkModeRowBus) {
      // The row bus needs a request first, since the code comes back in the header of its answer.
      ask(driver, index, index);
      answer(driver, index, {}, static_cast<uint8_t>(code));
      return;
    }
    // Starts at the largest packet size so the message fits, and is then cut to the length that
    // was written. The cut comes before complete_incab_packet(), which works on the final size.
    std::vector<uint8_t> packet(kIncabMaxPacketLength);
    // The identifier holds the top bits in its highest byte, the connector's address in bits 16 to
    // 23 and the message number below.
    const uint32_t id =
        (kTkIdTopBits << 24) | (uint32_t{tk_address(index)} << 16) | INCAB_PGN_485_TK_SEND_SPECIAL_RSP_CODE;
    const std::vector<uint8_t> data{static_cast<uint8_t>(code)};
    packet.resize(static_cast<std::size_t>(put_incab_message(packet, id, data)));
    complete_incab_packet(packet);
    driver.process_read_data(packet);
  }

  // (connector, code) of each notification posted.
  std::vector<std::pair<int, int>> notifications() {
    // Takes everything posted so far and drops packets of other types, so a second call sees later
    // notifications alone.
    std::vector<std::pair<int, int>> out;
    for (const auto& body : posted.take_dc()) {
      if (body_value<int32_t>(body, 0) != ThreadComm::DC_PACKET_TYPE_NOTIFICATION) continue;
      EXPECT_EQ(body_value<int32_t>(body, 24), 0);
      out.emplace_back(body_value<int32_t>(body, 16), body_value<int32_t>(body, 20));
    }
    return out;
  }

  // Works on lines taken beforehand, so several texts can be looked for in the same set.
  static bool logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(TessikConnSpecialCodesTest, CodesPostTheirNotificationsOrWarn) {
  struct Case {
    int code;
    int notification;  // 0: none
    // Text expected in the log; null leaves the log unchecked.
    const char* line;
  };
  // 243 and 245 lie between known codes, and 255 and 17 outside them; they must end in the warning
  // without a notification. 252 has to give both a notification and a log line.
  const Case cases[] = {
      {242, 8, nullptr},
      {244, 7, nullptr},
      {246, 6, nullptr},
      {247, 5, nullptr},
      {248, 4, nullptr},
      {249, 3, nullptr},
      {252, 1, "TK #2A: RAM failure, shutting down TK"},
      {253, 9, "TK #2A: TK_RESP_UNEXPECTED_CMD"},
      {254, 0, "received TK_RESP_RUM_NOT_READY command, unhandled at this time"},
      {243, 0, "WARNING: received unknown response code 243 from TK #2A!!!"},
      {245, 0, "WARNING: received unknown response code 245 from TK #2A!!!"},
      {255, 0, "WARNING: received unknown response code 255 from TK #2A!!!"},
      {17, 0, "WARNING: received unknown response code 17 from TK #2A!!!"},
  };
  for (const int mode : {kTkModeRowBus, kTkModeGateway}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " code " << c.code);
      auto driver = make_enabled(mode);
      // Enabling may already have posted and logged something, which must not count for the code.
      posted.take_dc();
      log_lines();
      // Connector 2 is TK #2A, the name in the expected lines.
      send_code(*driver, mode, 2, c.code);
      const auto posted_codes = notifications();
      if (c.notification == 0) {
        EXPECT_TRUE(posted_codes.empty());
      } else {
        // Exactly one notification, naming the connector that sent the code.
        EXPECT_EQ(posted_codes, (std::vector<std::pair<int, int>>{{2, c.notification}}));
      }
      if (c.line != nullptr) {
        EXPECT_TRUE(logged(log_lines(), c.line));
      }
    }
  }
}

TEST_F(TessikConnSpecialCodesTest, ARamFailureShutsTheConnectorDown) {
  for (const int mode : {kTkModeRowBus, kTkModeGateway}) {
    SCOPED_TRACE(mode);
    auto driver = make_enabled(mode);
    // Forced active so that the shutdown has a snapshot to drop.
    Access::connector(*driver, 1).snapshot.state = TK_SNAPSHOT_ACTIVE;
    send_code(*driver, mode, 1, 252);
    const TkConnector& connector = driver->connector(1);
    EXPECT_FALSE(connector.periph.active);
    EXPECT_EQ(connector.state, TK_STATE_RAM_TEST_FAILED);
    EXPECT_EQ(connector.snapshot.state, TK_SNAPSHOT_INACTIVE);
    // The failure stays with the connector that reported it.
    EXPECT_TRUE(driver->connector(0).periph.active);
  }
}

// Enabling resets the connectors and marks a reset as expected. The first notice uses up that mark
// and is only logged; the second finds it cleared and raises the count.
TEST_F(TessikConnSpecialCodesTest, TheFirstResetNoticeAfterAResetIsExpectedTheNextIsNot) {
  for (const int mode : {kTkModeRowBus, kTkModeGateway}) {
    SCOPED_TRACE(mode);
    auto driver = make_enabled(mode);
    log_lines();
    send_code(*driver, mode, 3, 251);
    EXPECT_EQ(driver->connector(3).unexpected_resets, 0);
    EXPECT_FALSE(driver->connector(3).expected_reset);
    std::vector<std::string> lines = log_lines();
    EXPECT_TRUE(logged(lines, "tessik_conn TK: RESET: TK #2B: RESET_NOTIFY"));
    EXPECT_FALSE(logged(lines, "unexpected reset"));
    send_code(*driver, mode, 3, 251);
    EXPECT_EQ(driver->connector(3).unexpected_resets, 1);
    EXPECT_TRUE(logged(log_lines(), "tessik_conn TK: RESET: unexpected reset from TK #2B"));
    // Covers both notices: resets are logged and counted but post no notification.
    EXPECT_TRUE(notifications().empty());
  }
}

// While running, all four connectors read their configuration again without a reset, although just
// one reported the change. Before that, the whole driver starts over.
TEST_F(TessikConnSpecialCodesTest, AConfigurationChangeRefreshesWhileRunningAndResetsOtherwise) {
  for (const int mode : {kTkModeRowBus, kTkModeGateway}) {
    SCOPED_TRACE(mode);
    auto driver = make_enabled(mode);
    for (int i = 0; i < kTkConnectors; ++i) Access::set_state(*driver, i, TK_STATE_RUNNING);
    Access::set_driver_state(*driver, TK_DRIVER_STATE_RUNNING);
    send_code(*driver, mode, 0, 250);
    EXPECT_EQ(driver->driver_state(), TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG);
    for (int i = 0; i < kTkConnectors; ++i) EXPECT_EQ(driver->connector(i).state, TK_STATE_RUNNING_GET_SYS_CONFIG) << i;

    auto starting = make_enabled(mode);
    for (int i = 0; i < kTkConnectors; ++i) Access::set_state(*starting, i, TK_STATE_GET_SYS_CONFIG);
    Access::set_driver_state(*starting, TK_DRIVER_STATE_GET_SYS_CONFIG);
    log_lines();
    send_code(*starting, mode, 0, 250);
    EXPECT_EQ(starting->driver_state(), TK_DRIVER_STATE_RESET);
    // The state after a reset depends on the mode, reset on the row bus and power-up behind the
    // gateway, so the test checks just that the old state was left.
    EXPECT_NE(starting->connector(2).state, TK_STATE_GET_SYS_CONFIG) << "all reset";
    EXPECT_TRUE(logged(log_lines(), "received TK_RESP_SYS_CONFIG_CHANGE which not in running state, resetting TKs"));
  }
}

}  // namespace
