// The down-force module behind the in-cab gateway: pacing, bring-up, the
// data in two parts, silence, the configuration and serial number, the
// statistics and the routing of every message number.
#include <gtest/gtest.h>

#include "comm/drivers/nbm_driver_harness.h"
#include "comm/periph/nbm_messages.h"
#include "comm/periph/periph_stats.h"
#include "comm/periph/tk_messages.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/dc_nimbrel_packets.h"

namespace nbm_test {
namespace {

using namespace Comm;

class NbmGatewayTest : public NbmDriverHarness {
 protected:
  // A gateway driver whose record A has answered its reset and its serial number.
  std::unique_ptr<Nbm> running_driver() {
    auto driver = make_gateway_driver();
    receive(*driver, INCAB_PGN_485_PERIPH_CMD_RESET, {0, 0, 0, 0, 0});
    receive(*driver, INCAB_PGN_485_NBM_GET_SERIAL_NUMBER, {1, 2, 3});
    EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
    posted.take_dc();
    log_lines();
    return driver;
  }
};

TEST_F(NbmGatewayTest, ResetRequestGoesOutOnceASecondAndOnePacketPerHundredMilliseconds) {
  auto driver = make_gateway_driver();
  EXPECT_TRUE(write_turn(*driver).empty());
  clock.advance_us(1'000'001);
  const std::vector<uint8_t> reset = write_turn(*driver);
  EXPECT_EQ(reset.size(), kIncabHeaderLength);
  EXPECT_EQ(incab_id(reset), (kNbmIdTopBits << 24) | INCAB_PGN_485_PERIPH_CMD_RESET);
  EXPECT_TRUE(write_turn(*driver).empty());
  clock.advance_us(600'000);
  EXPECT_TRUE(write_turn(*driver).empty());
  clock.advance_us(400'001);
  EXPECT_EQ(message_of(write_turn(*driver)), INCAB_PGN_485_PERIPH_CMD_RESET);
}

TEST_F(NbmGatewayTest, PowerupGoesToResetHalfASecondAfterTheLastSend) {
  auto driver = make_gateway_driver();
  Access::set_state(*driver, kNbmRecordA, NBM_STATE_POWERUP);
  clock.advance_us(400'000);
  write_turn(*driver);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_POWERUP);
  clock.advance_us(100'001);
  write_turn(*driver);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
}

TEST_F(NbmGatewayTest, ResetAnswerLeadsToTheSerialNumberAndRunning) {
  auto driver = make_gateway_driver();
  receive(*driver, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 4});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
  receive(*driver, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 2, 3, 0x10, 0});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_GET_SERIAL_NUMBER);
  EXPECT_EQ(count_lines(log_lines(), "Nbm: detected firmware version = 1.2.3, crc = 0x10"), 1);
  clock.advance_us(100'001);
  EXPECT_EQ(message_of(write_turn(*driver)), INCAB_PGN_485_NBM_GET_SERIAL_NUMBER);

  receive(*driver, INCAB_PGN_485_NBM_GET_SERIAL_NUMBER, {0x03, 0x02, 0x01, 0x7F});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
  const auto bodies = posted.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(packet_of<ThreadComm::DcKvReadyPacket>(bodies[0]).serial_number, 0x010203u);

  // A reset answer outside RESET is ignored.
  receive(*driver, INCAB_PGN_485_PERIPH_CMD_RESET, {9, 9, 9, 9, 9});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.firmware_version[0], 1);
}

TEST_F(NbmGatewayTest, DataIsPostedWithItsSecondPart) {
  auto driver = running_driver();
  std::vector<uint8_t> part1(64);
  for (std::size_t i = 0; i < part1.size(); ++i) part1[i] = static_cast<uint8_t>(i);
  const int64_t first_time = clock.monotonic_us();
  receive(*driver, INCAB_PGN_485_NBM_SEND_CTRL_DATA_1, part1);
  EXPECT_TRUE(posted.take_dc().empty());
  clock.advance_us(10'000);
  receive(*driver, INCAB_PGN_485_NBM_SEND_CTRL_DATA_2, {200, 201, 202, 203, 204, 205, 206});
  const auto bodies = posted.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  ASSERT_EQ(bodies[0].size(), 87u);
  const auto packet = packet_of<ThreadComm::DcKvDataPacket>(bodies[0]);
  EXPECT_EQ(packet.header.time, first_time);
  EXPECT_EQ(packet.block[63], 63);
  EXPECT_EQ(packet.block[64], 200);
  EXPECT_EQ(packet.block[70], 206);

  // A second part alone, or a short first part, posts nothing.
  receive(*driver, INCAB_PGN_485_NBM_SEND_CTRL_DATA_2, {1, 2});
  receive(*driver, INCAB_PGN_485_NBM_SEND_CTRL_DATA_1, std::vector<uint8_t>(19, 1));
  receive(*driver, INCAB_PGN_485_NBM_SEND_CTRL_DATA_2, {1, 2});
  EXPECT_TRUE(posted.take_dc().empty());
}

TEST_F(NbmGatewayTest, FiveSecondsWithoutDataResetTheModuleEvenWithSerialAnswers) {
  auto driver = running_driver();
  clock.advance_us(100'001);
  write_turn(*driver);
  for (int i = 0; i < 5; ++i) {
    clock.advance_us(1'000'000);
    receive(*driver, INCAB_PGN_485_NBM_GET_SERIAL_NUMBER, {1, 2, 3});
    write_turn(*driver);
  }
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
  clock.advance_us(1'000);
  write_turn(*driver);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
  EXPECT_EQ(count_lines(log_lines(), "NBM: No packets for 5 seconds, resetting NBM"), 1);
}

TEST_F(NbmGatewayTest, DataPacketsKeepTheModuleRunning) {
  auto driver = running_driver();
  for (int i = 0; i < 10; ++i) {
    clock.advance_us(1'000'000);
    receive(*driver, INCAB_PGN_485_NBM_SEND_CTRL_DATA_2, {1});
    write_turn(*driver);
  }
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
}

TEST_F(NbmGatewayTest, ConfigurationGoesOutBareAndTheSerialNumberIsReadBack) {
  auto driver = running_driver();
  ThreadComm::comm_in_kv_tessik_conn_voltage_data_cmd voltages;
  voltages.value = {5, 6, 0, 0, 0, 0};
  driver->handle_command(voltages);
  ThreadComm::comm_in_kv_set_serial_number_cmd serial;
  serial.value[0] = 0x44332211;
  driver->handle_command(serial);

  clock.advance_us(100'001);
  const std::vector<uint8_t> setup = write_turn(*driver);
  EXPECT_EQ(message_of(setup), INCAB_PGN_485_NBM_SET_PLANTER_SETUP);
  EXPECT_EQ(setup.size(), 74u);
  EXPECT_EQ(data_of(setup)[9], 5);
  clock.advance_us(100'001);
  const std::vector<uint8_t> write = write_turn(*driver);
  EXPECT_EQ(message_of(write), INCAB_PGN_485_NBM_SET_SERIAL_NUMBER);
  EXPECT_EQ(data_of(write), (std::vector<uint8_t>{0x11, 0x22, 0x33}));
  clock.advance_us(100'001);
  EXPECT_EQ(message_of(write_turn(*driver)), INCAB_PGN_485_NBM_GET_SERIAL_NUMBER);
  clock.advance_us(100'001);
  EXPECT_EQ(message_of(write_turn(*driver)), INCAB_PGN_485_NBM_SET_SERIAL_NUMBER);
  EXPECT_EQ(driver->record(kNbmRecordA).packets.size(), 1u);

  receive(*driver, INCAB_PGN_485_NBM_GET_SERIAL_NUMBER, {0x11, 0x22, 0x33});
  EXPECT_FALSE(driver->serial_pending());
  EXPECT_EQ(count_lines(log_lines(), "NBM serial number updated"), 1);
  EXPECT_TRUE(posted.take_dc().empty());
}

TEST_F(NbmGatewayTest, QueuedRequestsGoOutWhenTheStateHasNothing) {
  auto driver = running_driver();
  ThreadComm::comm_in_kv_get_log_data_cmd log;
  log.value = {3, 4, 0, 0, 0, 0};
  driver->handle_command(log);
  ThreadComm::comm_in_kv_clear_timer_cmd clear;
  clear.value[0] = 6;
  driver->handle_command(clear);
  clock.advance_us(100'001);
  const std::vector<uint8_t> first = write_turn(*driver);
  EXPECT_EQ(incab_id(first), (kNbmIdTopBits << 24) | INCAB_PGN_485_NBM_GET_LOG_DATA);
  EXPECT_EQ(data_of(first), (std::vector<uint8_t>{3, 4}));
  EXPECT_TRUE(write_turn(*driver).empty());
  clock.advance_us(100'001);
  const std::vector<uint8_t> second = write_turn(*driver);
  EXPECT_EQ(message_of(second), INCAB_PGN_485_NBM_SEND_CLEAR_TIMER);
  EXPECT_EQ(data_of(second), std::vector<uint8_t>{6});
}

TEST_F(NbmGatewayTest, QueuedPacketWithoutMessageNumberIsRefused) {
  auto driver = running_driver();
  Access::record(*driver, kNbmRecordA).packets.push_back({});
  clock.advance_us(100'001);
  EXPECT_TRUE(write_turn(*driver).empty());
  EXPECT_EQ(count_lines(log_lines(), "ERROR WARNING BAD!!! BAD!!! sending pgn = 0 to KV"), 1);
}

TEST_F(NbmGatewayTest, StatisticsKeepTheCountersPresentAndFeedTheStatusRecord) {
  auto driver = running_driver();
  std::vector<uint8_t> stats_data(22);
  for (std::size_t i = 0; i < 11; ++i) stats_data[2 * i] = static_cast<uint8_t>(i + 1);
  receive(*driver, INCAB_PGN_485_PERIPH_CMD_SEND_STATS, stats_data);
  EXPECT_EQ(driver->link_counters()[10], 11);
  receive(*driver, INCAB_PGN_485_PERIPH_CMD_SEND_STATS, {50, 0, 60, 0, 70});
  EXPECT_EQ(driver->link_counters()[0], 50);
  EXPECT_EQ(driver->link_counters()[1], 60);
  EXPECT_EQ(driver->link_counters()[2], 3);

  PeriphStats stats;
  driver->append_status_entries(stats);
  ASSERT_EQ(stats.rs485_count(), 1);
  const BasicPeriphRecord basic = read_basic_record(stats.rs485_records());
  EXPECT_EQ(basic.bus, 3);
  EXPECT_EQ(basic.state, 7);
  const Rs485PeriphCounters counters = read_rs485_counters(stats.rs485_records());
  EXPECT_EQ(counters.tx, 50u);
  EXPECT_EQ(counters.rx, 60u);
  EXPECT_EQ(counters.error, 3u + 4 + 5 + 6 + 7 + 9 + 10 + 11);
  EXPECT_EQ(counters.noresponse, 8u);
}

TEST_F(NbmGatewayTest, EveryMessageNumberIsRouted) {
  auto driver = running_driver();
  receive(*driver, INCAB_PGN_485_NBM_GET_LOG_DATA, std::vector<uint8_t>(19, 1));
  EXPECT_EQ(count_lines(log_lines(), "did not receive enough data in response to INCAB_PGN_485_NBM_GET_LOG_DATA"), 1);
  receive(*driver, INCAB_PGN_485_NBM_GET_LOG_DATA, std::vector<uint8_t>(20, 1));
  auto bodies = posted.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  const auto log = packet_of<ThreadComm::DcKvLogDataPacket>(bodies[0]);
  EXPECT_EQ(log.data[19], 1);
  EXPECT_EQ(log.data[20], 0);

  receive(*driver, INCAB_PGN_485_NBM_SEND_SPECIAL_RESP, {});
  EXPECT_EQ(count_lines(log_lines(), "KV: did not receive enough data for special response code"), 1);
  receive(*driver, INCAB_PGN_485_NBM_SEND_SPECIAL_RESP, {4});
  EXPECT_EQ(count_lines(log_lines(), "NOTICE: kv special resp KV_RESP_GET_KV_DATA"), 1);
  receive(*driver, INCAB_PGN_485_NBM_GET_SERIAL_NUMBER, {1, 2});
  EXPECT_EQ(count_lines(log_lines(), "in response to INCAB_PGN_485_NBM_GET_SERIAL_NUMBER"), 1);
  receive(*driver, 0x83, {});
  EXPECT_EQ(count_lines(log_lines(), "Nbm: unhandled packet type 0x11000083"), 1);
  // A firmware result outside an update changes nothing.
  receive(*driver, INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE, {2});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
}

TEST_F(NbmGatewayTest, UnexpectedResetNotificationCountsOnThePeriphSideAndEnablesAgain) {
  auto driver = running_driver();
  receive(*driver, INCAB_PGN_485_NBM_SEND_SPECIAL_RESP, {251});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
  receive(*driver, INCAB_PGN_485_NBM_SEND_SPECIAL_RESP, {251});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
  EXPECT_EQ(driver->unexpected_resets(), 1);
  EXPECT_TRUE(driver->enabled());
}

TEST_F(NbmGatewayTest, NothingMovesWhenDisabledOrOnTheRowBus) {
  auto disabled = make_driver(kBusKindGateway);
  clock.advance_us(2'000'000);
  EXPECT_TRUE(write_turn(*disabled).empty());
  receive(*disabled, INCAB_PGN_485_PERIPH_CMD_RESET, {0, 0, 0, 0, 0});
  EXPECT_EQ(disabled->record(kNbmRecordA).periph.state, NBM_STATE_POWERUP);

  auto row_bus = make_row_bus_driver();
  clock.advance_us(2'000'000);
  EXPECT_TRUE(write_turn(*row_bus).empty());
}

}  // namespace
}  // namespace nbm_test
