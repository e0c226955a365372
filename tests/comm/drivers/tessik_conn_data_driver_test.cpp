// The Tessik Connector driver's seed and row-unit answers: on the row bus
// through its read callback, behind the gateway through its seed data
// packets, into the cycle's packets.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "comm/drivers/tk_driver_harness.h"
#include "comm/drivers/tk_records.h"
#include "comm/periph/tk_messages.h"
#include "comm/record_bytes.h"
#include "options/options.h"
#include "packets/dc_row_calc_packet.h"
#include "packets/dc_tk_packets.h"
#include "support/scoped_option.h"

namespace {

using namespace Comm;
using tk_test::TkDriverHarness;

// Copies the first four bytes of each body, where the packet type sits, and keeps the posting
// order, so a comparison checks both which packets went out and in what sequence. Each body must
// hold at least four bytes.
std::vector<int32_t> tk_rowbus_types(const std::vector<std::vector<uint8_t>>& bodies) {
  std::vector<int32_t> types;
  for (const auto& body : bodies) {
    int32_t type = 0;
    std::memcpy(&type, body.data(), sizeof type);
    types.push_back(type);
  }
  return types;
}

// Puts a driver straight into its running state and feeds it answers without any bus traffic.
// Row-bus tests go through answer_command and the response callback, gateway tests call the seed
// data handler. Either way the result is read from the DC packets gathered in posted.
class TessikConnDataDriverTest : public TkDriverHarness {
 protected:
  // #1A serves rows 0 to 3, #2A rows 4 to 7; both run, #1B and #2B are absent.
  std::unique_ptr<TessikConn> running_driver(int mode = kTkModeRowBus) {
    auto driver = mode == kTkModeRowBus ? make_row_bus_driver() : make_driver(kTkModeGateway);
    Access::set_driver_state(*driver, TK_DRIVER_STATE_RUNNING);
    Access::set_row_count(*driver, 8);
    for (int i = 0; i < kTkConnectors; ++i) Access::set_state(*driver, i, TK_STATE_RUNNING);
    // Connectors 1 and 3 are made absent, so a set of answers is complete once connectors 0 and 2
    // have both contributed.
    driver->set_periph_value(0, 1);
    driver->set_periph_value(0, 3);
    for (int c = 0; c < 4; ++c) {
      // Both connectors use channels 0 to 3, but those of connector 2 land four rows higher: its
      // channel 1 is row 5.
      Access::connector(*driver, 0).channel_row[static_cast<std::size_t>(c)] = c;
      Access::connector(*driver, 2).channel_row[static_cast<std::size_t>(c)] = 4 + c;
    }
    // Drops whatever the set-up posted, so a test's first take_dc holds only packets it caused
    // itself.
    posted.take_dc();
    return driver;
  }

  // The connector's answer to a request of one command: bucket 0 in header
  // bytes 3 to 21 and the data-2 block.
  static void answer_command(TessikConn& driver, int index, uint8_t command, const std::vector<uint8_t>& bucket0,
                             const std::vector<uint8_t>& data2) {
    // The callback receives nothing but the periph, so the command being answered must stand in
    // the request buffer. That buffer is cleared in place, not resized, and must already reach
    // past the command offset.
    rs485_periph& periph = Access::connector(driver, index).periph;
    std::fill(periph.request.begin(), periph.request.end(), uint8_t{0});
    periph.request[static_cast<std::size_t>(kRs485CommandOffset)] = command;
    periph.slot = 0;
    periph.response.fill(0);
    // There is room for 19 bytes here, response bytes 3 to 21. A longer bucket would run into byte
    // 22, which holds the length of the data-2 block.
    std::copy(bucket0.begin(), bucket0.end(), periph.response.begin() + 3);
    periph.response[22] = static_cast<uint8_t>(data2.size());
    std::copy(data2.begin(), data2.end(), periph.response.begin() + kRs485ResponseHeaderSize);
    Access::hooks(driver).on_response(periph);
  }
};

TEST_F(TessikConnDataDriverTest, CalcAnswersPostTheCycleAfterSixPerPresentConnector) {
  auto driver = running_driver();
  // 16 channels of 8 bytes each; the last byte of a record is 50 plus the channel, so a value
  // found in a row tells which channel it came from.
  std::vector<uint8_t> records(128, 0);
  for (std::size_t c = 0; c < 16; ++c) records[c * 8 + 7] = static_cast<uint8_t>(50 + c);
  // Even answers go to connector 0 and odd ones to connector 2, giving six and five. That is one
  // short of the twelve that two present connectors need, so nothing may be posted yet.
  for (int answer = 0; answer < 11; ++answer)
    answer_command(*driver, answer % 2 == 0 ? 0 : 2, TK_CMD_GET_CALC_DATA, {}, records);
  EXPECT_TRUE(posted.take_dc().empty());
  // The twelfth answer belongs to another command, yet it counts towards the same total and
  // completes the cycle.
  answer_command(*driver, 2, TK_CMD_GET_CALC_DATA2, {}, std::vector<uint8_t>(kTkCalcData2Minimum, 0));
  const auto bodies = posted.take_dc();
  ASSERT_EQ(tk_rowbus_types(bodies),
            std::vector<int32_t>({ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA, ThreadComm::DC_PACKET_TYPE_ROW_CALC}));
  ThreadComm::DcRowCalcPacket calc{};
  ASSERT_EQ(bodies[1].size(), sizeof calc);
  std::memcpy(&calc, bodies[1].data(), sizeof calc);
  EXPECT_EQ(calc.entries[0][7], 50);
  EXPECT_EQ(calc.entries[3][7], 53);
  // Both connectors sent identical records, so row 4, channel 0 of connector 2, repeats the 50 of
  // row 0.
  EXPECT_EQ(calc.entries[4][7], 50);
  EXPECT_EQ(calc.entries[7][7], 53);
  EXPECT_EQ(calc.entries[8][7], 0);  // beyond the row count
}

TEST_F(TessikConnDataDriverTest, NewSeedAnswersOfRunningConnectors) {
  auto driver = running_driver();
  // Voltages go out at most once a second; moving the clock on makes the first accepted reading
  // due at once.
  clock.advance_us(2'000'000);
  std::vector<uint8_t> bucket0(kTkNewSeedAnswerSize, 0);
  bucket0[0] = 0x03;  // channel 0: 3 new seeds
  bucket0[18] = 121;  // voltage
  // A connector that does not run is not heard.
  Access::set_state(*driver, 2, TK_STATE_GET_SYS_CONFIG_DONE);
  answer_command(*driver, 2, TK_CMD_GET_NEW_SEED, bucket0, {});
  EXPECT_TRUE(posted.take_dc().empty());

  Access::set_state(*driver, 2, TK_STATE_RUNNING);
  answer_command(*driver, 0, TK_CMD_GET_NEW_SEED, bucket0, {});
  // The voltage goes out immediately, while the seed counts wait for the other present connector.
  EXPECT_EQ(tk_rowbus_types(posted.take_dc()), std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_TK_VOLTAGE});
  answer_command(*driver, 2, TK_CMD_GET_NEW_SEED, bucket0, {});
  const auto bodies = posted.take_dc();
  ASSERT_EQ(tk_rowbus_types(bodies), std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_NEW_SEED});
  ThreadComm::DcTkNewSeedPacket packet{};
  std::memcpy(&packet, bodies[0].data(), sizeof packet);
  EXPECT_EQ(packet.new_seeds[0], 3);
  // Row 4 shows 3 and not 6: the answer sent while connector 2 was not running was not added in.
  EXPECT_EQ(packet.new_seeds[4], 3);
  EXPECT_EQ(packet.new_seeds[1], 0);
}

TEST_F(TessikConnDataDriverTest, GatewaySeedDataPackets) {
  auto driver = running_driver(kTkModeGateway);
  clock.advance_us(2'000'000);
  // Calling the handler directly skips reception, so the receive time is stamped here from the
  // manual clock. The result tells whether the message is one the handler takes.
  auto packet = [&](int index, int message, std::vector<uint8_t> data) {
    Access::connector(*driver, index).periph.receive_time_us = clock.monotonic_us();
    return Access::gateway_seed_data(*driver, index, message, data);
  };
  struct Short {
    int message;
    std::size_t size;
    const char* line;
  };
  const Short shorts[] = {
      {INCAB_PGN_485_TK_SEND_RUM_DATA, 31,
       "tessik_conn: did not receive enough data in INCAB_PGN_485_TK_SEND_RUM_DATA packet\n"},
      {INCAB_PGN_485_TK_GET_NEW_SEED, 18,
       "tessik_conn: did not receive enough data in INCAB_PGN_485_TK_GET_NEW_SEED packet\n"},
      {INCAB_PGN_485_TK_GET_NEW_SEED_2, 19,
       "tessik_conn: did not receive enough data in INCAB_PGN_485_TK_GET_NEW_SEED_2 packet\n"},
      {INCAB_PGN_485_TK_GET_NEW_SEED_3, 0,
       "tessik_conn: did not receive enough data in INCAB_PGN_485_TK_GET_NEW_SEED_2 packet\n"},
  };
  log_lines();
  for (const Short& s : shorts) {
    SCOPED_TRACE(s.line);
    // A packet that is too short still returns true: the message was recognised, and only its data
    // is dropped with a log line. A message of another kind, such as the statistics below, returns
    // false.
    EXPECT_TRUE(packet(0, s.message, std::vector<uint8_t>(s.size, 0xFF)));
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{s.line});
  }
  EXPECT_TRUE(posted.take_dc().empty());
  EXPECT_FALSE(packet(0, INCAB_PGN_485_PERIPH_CMD_SEND_STATS, std::vector<uint8_t>(22, 0)));

  // A new-seed packet marks the connector heard even before it runs; only a running one counts.
  Access::set_state(*driver, 2, TK_STATE_GET_SYS_CONFIG_DONE);
  // Cleared first, so that the time checked below can only come from the next packet.
  Access::connector(*driver, 2).last_new_seed_us.reset();
  EXPECT_TRUE(packet(2, INCAB_PGN_485_TK_GET_NEW_SEED, std::vector<uint8_t>(kTkNewSeedAnswerSize, 0)));
  EXPECT_EQ(Access::connector(*driver, 2).last_new_seed_us, clock.monotonic_us());
  EXPECT_TRUE(posted.take_dc().empty());
  Access::set_state(*driver, 2, TK_STATE_RUNNING);

  // A connector's cycle is posted on its done packet.
  std::vector<uint8_t> records(64, 0);
  for (std::size_t c = 0; c < 8; ++c) records[c * 8 + 7] = static_cast<uint8_t>(70 + c);
  EXPECT_TRUE(packet(2, INCAB_PGN_485_TK_SEND_CALC_DATA_PT1, records));
  EXPECT_TRUE(packet(2, INCAB_PGN_485_TK_SEND_CALC_DATA_PT2, records));
  EXPECT_TRUE(packet(2, INCAB_PGN_485_TK_SEND_CALC_DATA_2, std::vector<uint8_t>(kTkCalcData2Minimum, 0)));
  EXPECT_TRUE(posted.take_dc().empty());
  // In gateway mode the cycle does not wait for the other connector: connector 0 has sent no
  // calculation data, and the packets still go out.
  EXPECT_TRUE(packet(2, INCAB_PGN_485_TK_CALC_AND_RUM_DONE, {}));
  auto bodies = posted.take_dc();
  ASSERT_EQ(tk_rowbus_types(bodies),
            std::vector<int32_t>({ThreadComm::DC_PACKET_TYPE_ROW_UNIT_DATA, ThreadComm::DC_PACKET_TYPE_ROW_CALC}));
  ThreadComm::DcRowCalcPacket calc{};
  std::memcpy(&calc, bodies[1].data(), sizeof calc);
  EXPECT_EQ(calc.entries[4][7], 70);
  EXPECT_EQ(calc.entries[7][7], 73);

  // Row status of both halves from both connectors: status, then singulation.
  std::vector<uint8_t> status(kTkRowStatusMinimum, 0);
  status[16] = 0x01;  // channel 0 plants
  status[18] = 0;     // auxiliary type 0: the value is the voltage
  status[19] = 124;
  // The first packet also brings the voltage, which is posted at once. The third completes the
  // first half for both connectors and releases the row status; the fourth completes the second
  // half and releases the singulation. Further voltages within the same second are held back.
  EXPECT_TRUE(packet(0, INCAB_PGN_485_TK_GET_NEW_SEED_2, status));
  EXPECT_TRUE(packet(0, INCAB_PGN_485_TK_GET_NEW_SEED_3, status));
  EXPECT_TRUE(packet(2, INCAB_PGN_485_TK_GET_NEW_SEED_2, status));
  bodies = posted.take_dc();
  EXPECT_EQ(tk_rowbus_types(bodies),
            std::vector<int32_t>({ThreadComm::DC_PACKET_TYPE_TK_VOLTAGE, ThreadComm::DC_PACKET_TYPE_ROW_STATUS_DATA}));
  EXPECT_TRUE(packet(2, INCAB_PGN_485_TK_GET_NEW_SEED_3, status));
  EXPECT_EQ(tk_rowbus_types(posted.take_dc()), std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_SINGULATION_ADJ_DATA});
}

}  // namespace
