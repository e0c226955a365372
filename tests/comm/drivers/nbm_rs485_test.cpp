// The down-force module driver on the row bus: registration, the request
// by state and slot, the low-priority queue, the bus's give-ups, the module's
// answers (reset, data, log data, serial number), the special codes and the
// status records.
#include <gtest/gtest.h>

#include "comm/drivers/nbm_driver_harness.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_stats.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/dc_nimbrel_packets.h"
#include "support/scoped_option.h"
#include "util/crc16.h"

namespace nbm_test {
namespace {

using namespace Comm;

class NbmRs485Test : public NbmDriverHarness {};

TEST_F(NbmRs485Test, RegistersRecordAInSlots2And11AndRecordBInEightSlots) {
  auto driver = make_row_bus_driver();
  const rs485_periph* a = &driver->record(kNbmRecordA).periph;
  const rs485_periph* b = &driver->record(kNbmRecordB).periph;
  for (int slot = 0; slot < kRs485SlotCount; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(registry.periph_in_slot(0, slot), slot == 2 || slot == 11 ? a : nullptr);
    EXPECT_EQ(registry.periph_in_slot(1, slot), slot % 3 == 2 && slot <= 23 ? b : nullptr);
  }
  EXPECT_EQ(a->name, "NBM Bus A");
  EXPECT_EQ(a->address, 2);
  EXPECT_EQ(b->kind, 1);
  EXPECT_EQ(b->index, 1);
  EXPECT_EQ(count_lines(log_lines(), "Downforce modules initialized"), 1);
  registry.reset_rs485_periphs();
  driver->nbm_init(registry);
  EXPECT_EQ(count_lines(log_lines(), "Downforce modules initialized"), 0);
}

TEST_F(NbmRs485Test, RequestFollowsStateAndSlot) {
  struct Case {
    int state;
    int slot;
    std::vector<NbmCommand> commands;
  };
  const NbmCommand reset{PERIPH_CMD_RESET, 0, 0, 0, 0};
  const NbmCommand data{KV_CMD_GET_KV_DATA, 0, 0, 0, 0};
  const NbmCommand serial{KV_CMD_GET_KV_SERIAL_NUMBER, 0, 0, 0, 0};
  const std::vector<Case> cases = {
      {NBM_STATE_RESET, 2, {reset}},        {NBM_STATE_RESET, 5, {reset}},  {NBM_STATE_GET_SERIAL_NUMBER, 23, {serial}},
      {NBM_STATE_POWERUP, 2, {data}},       {NBM_STATE_POWERUP, 5, {}},     {NBM_STATE_WAIT_FOR_FIRMWARE, 2, {data}},
      {NBM_STATE_WAIT_FOR_FIRMWARE, 8, {}}, {NBM_STATE_RUNNING, 2, {data}}, {NBM_STATE_RUNNING, 11, {}},
      {NBM_STATE_RUNNING, 14, {}},
  };
  auto driver = make_row_bus_driver();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " slot " << c.slot);
    Access::set_state(*driver, kNbmRecordB, c.state);
    EXPECT_EQ(ask(*driver, kNbmRecordB, c.slot), c.commands);
  }
}

TEST_F(NbmRs485Test, RunningDataSlotCarriesThePendingConfigurationWithItsCrc) {
  auto driver = make_row_bus_driver();
  ThreadComm::comm_in_kv_tessik_conn_voltage_data_cmd voltages;
  voltages.value = {120, 130, 0, 0, 0, 0};
  driver->handle_command(voltages);
  Access::set_state(*driver, kNbmRecordA, NBM_STATE_WAIT_FOR_FIRMWARE);
  EXPECT_EQ(ask(*driver, kNbmRecordA, 2).size(), 1u);
  EXPECT_TRUE(driver->config_pending());

  Access::set_state(*driver, kNbmRecordA, NBM_STATE_RUNNING);
  const std::vector<NbmCommand> commands = ask(*driver, kNbmRecordA, 2);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1], (NbmCommand{KV_CMD_SEND_KV_DATA, 64, 0, 0, 0}));
  const std::vector<uint8_t> data = request_data(*driver, kNbmRecordA);
  ASSERT_EQ(data.size(), 66u);
  EXPECT_EQ(data[9], 120);
  EXPECT_EQ(data[10], 130);
  const uint16_t crc = crc16_ccitt(std::span(data).first(64));
  EXPECT_EQ(data[64], crc & 0xFF);
  EXPECT_EQ(data[65], crc >> 8);
  EXPECT_FALSE(driver->config_pending());
  EXPECT_EQ(ask(*driver, kNbmRecordA, 2).size(), 1u);
}

TEST_F(NbmRs485Test, PendingSerialNumberIsWrittenUntilTheModuleTakesIt) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordA);
  ThreadComm::comm_in_kv_set_serial_number_cmd command;
  command.value[0] = 0x12345678;
  driver->handle_command(command);
  const NbmCommand write{KV_CMD_SET_KV_SERIAL_NUMBER, 0x78, 0x56, 0x34, 0};
  EXPECT_EQ(ask(*driver, kNbmRecordA, 2).back(), write);
  EXPECT_EQ(ask(*driver, kNbmRecordA, 2).back(), write);
  answer(*driver, kNbmRecordA, {});
  EXPECT_FALSE(driver->serial_pending());
  EXPECT_EQ(ask(*driver, kNbmRecordA, 2).size(), 1u);
}

TEST_F(NbmRs485Test, QueuedCommandsFillFreeSlotsAndARefusedOneWaitsAtTheHead) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordB);
  for (int i = 1; i <= 2; ++i) {
    ThreadComm::comm_in_kv_get_log_data_cmd command;
    command.value = {i, 7, 0, 0, 0, 0};
    driver->handle_command(command);
  }
  // Slot 2's data request holds the log requests' reply bucket.
  EXPECT_EQ(ask(*driver, kNbmRecordB, 2).size(), 1u);
  EXPECT_EQ(driver->record(kNbmRecordB).commands.size(), 2u);
  EXPECT_EQ(ask(*driver, kNbmRecordB, 11), (std::vector<NbmCommand>{{KV_CMD_GET_KV_LOG_DATA, 1, 7, 0, 0}}));
  EXPECT_EQ(ask(*driver, kNbmRecordB, 11), (std::vector<NbmCommand>{{KV_CMD_GET_KV_LOG_DATA, 2, 7, 0, 0}}));
  EXPECT_TRUE(ask(*driver, kNbmRecordB, 11).empty());
}

TEST_F(NbmRs485Test, QueuedCommandOutOfRangeIsDropped) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordA);
  Access::record(*driver, kNbmRecordA).commands.push_back({41, 0, 0, 0, 0});
  ThreadComm::comm_in_kv_clear_timer_cmd clear;
  clear.value[0] = 9;
  driver->handle_command(clear);
  log_lines();
  EXPECT_EQ(ask(*driver, kNbmRecordA, 11), (std::vector<NbmCommand>{{KV_CMD_SEND_KV_CLEAR_TIMER, 9, 0, 0, 0}}));
  EXPECT_EQ(count_lines(log_lines(), "command from low_priority_command_queue out of range 41"), 1);
}

TEST_F(NbmRs485Test, CommandWithNoRunningRecordIsDiscarded) {
  auto driver = make_row_bus_driver();
  ThreadComm::comm_in_kv_get_log_data_cmd command;
  driver->handle_command(command);
  EXPECT_TRUE(driver->record(kNbmRecordA).commands.empty());
  EXPECT_TRUE(driver->record(kNbmRecordB).commands.empty());
  EXPECT_EQ(count_lines(log_lines(), "could not find running NBM, discarding low priority command"), 1);
}

TEST_F(NbmRs485Test, FourthGiveUpInResetResetsTheRecordAndTheLogStopsAfterSixCycles) {
  auto driver = make_row_bus_driver();
  const int start_cycles = driver->record(kNbmRecordA).reset_cycles;
  log_lines();
  int resets_logged = 0;
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 3; ++i) time_out(*driver, kNbmRecordA);
    EXPECT_EQ(driver->record(kNbmRecordA).reset_cycles, start_cycles + round);
    EXPECT_TRUE(driver->record(kNbmRecordA).periph.active);
    time_out(*driver, kNbmRecordA);
    EXPECT_EQ(driver->record(kNbmRecordA).reset_cycles, start_cycles + round + 1);
    resets_logged += count_lines(log_lines(), "RESET: NBM Bus A: resetting (cycles=");
  }
  EXPECT_EQ(resets_logged, 6 - start_cycles);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
  EXPECT_EQ(driver->record(kNbmRecordB).reset_cycles, start_cycles);

  ScopedOption detailed(opt::d_detailed_log, 1);
  for (int i = 0; i < 4; ++i) time_out(*driver, kNbmRecordA);
  EXPECT_EQ(count_lines(log_lines(), "RESET: NBM Bus A: resetting (cycles="), 1);
}

TEST_F(NbmRs485Test, FourthGiveUpOutsideResetResetsBothRecordsAsAnUnexpectedReset) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordA);
  bring_up(*driver, kNbmRecordB);
  for (int i = 0; i < 4; ++i) time_out(*driver, kNbmRecordA);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
  EXPECT_EQ(driver->record(kNbmRecordB).periph.state, NBM_STATE_RESET);
  EXPECT_EQ(driver->record(kNbmRecordA).unexpected_resets, 1);
  EXPECT_EQ(count_lines(log_lines(), "NBM Bus A: reached max error count, resetting NBM on both channels"), 1);
}

TEST_F(NbmRs485Test, ResetAnswerKeepsTheVersionAndWaitsForFirmwareWhenNoUpdateIsDue) {
  ScopedOption frame(opt::frame_len_ms, 37);
  auto driver = make_row_bus_driver();
  ask(*driver, kNbmRecordA, 2);
  answer(*driver, kNbmRecordA, {1, 2});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
  EXPECT_EQ(count_lines(log_lines(), "Did not receive enough data in data2 packet in response to PERIPH_CMD_RESET"), 1);

  answer(*driver, kNbmRecordA, {4, 5, 6, 0x34, 0x12});
  const NbmRecord& a = driver->record(kNbmRecordA);
  EXPECT_EQ(a.periph.state, NBM_STATE_WAIT_FOR_FIRMWARE);
  EXPECT_EQ(a.periph.firmware_version, (std::array<uint8_t, 5>{4, 5, 6, 0x34, 0x12}));
  EXPECT_EQ(a.periph.frame_length_ms, 37);
  EXPECT_EQ(a.reset_cycles, 0);
  EXPECT_FALSE(a.expect_reset);
  EXPECT_EQ(count_lines(log_lines(), "NBM NBM Bus A detected firmware version = 4.5.6, crc = 0x1234"), 1);
}

TEST_F(NbmRs485Test, DataAnswerPostsTheBlockWithTheReceiveTime) {
  auto driver = make_row_bus_driver();
  ask(*driver, kNbmRecordA, 2);
  answer(*driver, kNbmRecordA, {0, 0, 0, 0, 0});
  Access::record(*driver, kNbmRecordA).periph.receive_time_us = 4'321;
  ask(*driver, kNbmRecordA, 2);
  std::vector<uint8_t> block(71);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i + 1);
  answer(*driver, kNbmRecordA, block);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_GET_SERIAL_NUMBER);
  const auto posted_bodies = posted.take_dc();
  ASSERT_EQ(posted_bodies.size(), 1u);
  const auto packet = packet_of<ThreadComm::DcKvDataPacket>(posted_bodies[0]);
  EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_KV_DATA);
  EXPECT_EQ(packet.header.time, 4'321);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), packet.block));
}

TEST_F(NbmRs485Test, ShortDataAnswersAreIgnoredOrCopiedOnlyAsFarAsReceived) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordA);
  posted.take_dc();
  ask(*driver, kNbmRecordA, 2);
  answer(*driver, kNbmRecordA, std::vector<uint8_t>(19, 9));
  EXPECT_TRUE(posted.take_dc().empty());

  answer(*driver, kNbmRecordA, std::vector<uint8_t>(30, 9));
  const auto bodies = posted.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  const auto packet = packet_of<ThreadComm::DcKvDataPacket>(bodies[0]);
  EXPECT_EQ(packet.block[29], 9);
  EXPECT_EQ(packet.block[30], 0);
  EXPECT_EQ(packet.block[70], 0);
}

TEST_F(NbmRs485Test, SerialNumberAnswerPostsReadyAndRunsButThreeBytesAskAgain) {
  auto driver = make_row_bus_driver();
  Access::set_state(*driver, kNbmRecordA, NBM_STATE_GET_SERIAL_NUMBER);
  ask(*driver, kNbmRecordA, 2);
  answer(*driver, kNbmRecordA, {1, 2, 3});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_GET_SERIAL_NUMBER);
  EXPECT_TRUE(posted.take_dc().empty());
  EXPECT_EQ(ask(*driver, kNbmRecordA, 2), (std::vector<NbmCommand>{{KV_CMD_GET_KV_SERIAL_NUMBER, 0, 0, 0, 0}}));

  answer(*driver, kNbmRecordA, {0x78, 0x56, 0x34, 0x12});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RUNNING);
  EXPECT_TRUE(driver->is_ready());
  const auto bodies = posted.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  const auto ready = packet_of<ThreadComm::DcKvReadyPacket>(bodies[0]);
  EXPECT_EQ(ready.header.type, ThreadComm::DC_PACKET_TYPE_KV_READY);
  EXPECT_EQ(ready.value, 1);
  EXPECT_EQ(ready.serial_number, 0x12345678u);
}

TEST_F(NbmRs485Test, LogDataAnswerNeedsEightyEightBytes) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordA);
  posted.take_dc();
  ThreadComm::comm_in_kv_get_log_data_cmd command;
  driver->handle_command(command);
  ask(*driver, kNbmRecordA, 11);
  answer(*driver, kNbmRecordA, std::vector<uint8_t>(87, 5));
  EXPECT_TRUE(posted.take_dc().empty());
  EXPECT_EQ(count_lines(log_lines(), "did not receive enough data in response to GET_KV_LOG_DATA"), 1);

  std::vector<uint8_t> log(100, 5);
  log[87] = 6;
  log[88] = 7;
  answer(*driver, kNbmRecordA, log);
  const auto bodies = posted.take_dc();
  ASSERT_EQ(bodies.size(), 1u);
  const auto packet = packet_of<ThreadComm::DcKvLogDataPacket>(bodies[0]);
  EXPECT_EQ(packet.header.type, ThreadComm::DC_PACKET_TYPE_KV_LOG_DATA);
  EXPECT_EQ(packet.data[87], 6);
}

TEST_F(NbmRs485Test, SpecialCodesAreLoggedAndAnUnexpectedResetNotificationResetsBoth) {
  struct Case {
    uint8_t code;
    const char* line;
  };
  const std::vector<Case> notices = {
      {1, "NOTICE: KV special resp DUP_GET_COMMANDS"},
      {2, "NOTICE: KV special resp KV_RESP_GET_KV_SERIAL_NUMBER"},
      {3, "NOTICE: kv special resp KV_RESP_GET_KV_LOG_DATA"},
      {4, "NOTICE: kv special resp KV_RESP_GET_KV_DATA"},
      {5, "NOTICE: kv special resp KV_RESP_RSP_VERSION"},
      {99, "WARNING: received unknown response code 99 from NBM Bus B!!!"},
  };
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordB);
  log_lines();
  for (const Case& c : notices) {
    SCOPED_TRACE(static_cast<int>(c.code));
    ask(*driver, kNbmRecordB, 5);
    answer(*driver, kNbmRecordB, {}, c.code);
    EXPECT_EQ(log_lines(), std::vector<std::string>{c.line});
  }

  // The first notification after a reset is expected.
  Access::record(*driver, kNbmRecordB).expect_reset = true;
  answer(*driver, kNbmRecordB, {}, 251);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"RESET: NBM Bus B: RESET_NOTIFY"});
  EXPECT_EQ(driver->record(kNbmRecordB).periph.state, NBM_STATE_RUNNING);

  answer(*driver, kNbmRecordB, {}, 251);
  const std::vector<std::string> lines = log_lines();
  EXPECT_EQ(count_lines(lines, "RESET: WARNING: KV NBM Bus B unexpected reset, resetting "), 1);
  EXPECT_EQ(count_lines(lines, "RESET: resetting NBM due to unexpected resets"), 1);
  EXPECT_EQ(driver->record(kNbmRecordB).unexpected_resets, 1);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
  EXPECT_EQ(driver->record(kNbmRecordB).periph.state, NBM_STATE_RESET);
}

TEST_F(NbmRs485Test, StatusRecordsCarryStateProgressAndResets) {
  auto driver = make_row_bus_driver();
  bring_up(*driver, kNbmRecordA);
  Access::record(*driver, kNbmRecordA).unexpected_resets = 3;
  std::array<uint8_t, kRs485PeriphRecordSize> status{};
  status[0] = 1;
  Access::hooks(*driver).fill_status(Access::record(*driver, kNbmRecordA).periph, status);
  EXPECT_EQ(status[0], 1);
  EXPECT_EQ(status[3], 7);
  EXPECT_EQ(status[4], 3);

  PeriphStats stats;
  driver->append_status_entries(stats);
  ASSERT_EQ(stats.rs485_count(), 1);
  const BasicPeriphRecord basic = read_basic_record(stats.rs485_records());
  EXPECT_TRUE(basic.active);
  EXPECT_EQ(basic.type, PERIPH_TYPE_NBM);
  EXPECT_EQ(basic.bus, 1);
  EXPECT_EQ(basic.state, 7);
  driver->set_periph_value(0, kNbmRecordB);
  stats.clear();
  driver->append_status_entries(stats);
  EXPECT_EQ(read_basic_record(stats.rs485_records()).bus, 0);
}

TEST_F(NbmRs485Test, StateChangesWriteThePowerUpPair) {
  auto driver = make_driver(kBusKindRs485);
  powerups.clear();
  driver->enable(1);
  EXPECT_EQ(powerups, (std::vector<std::pair<uint8_t, uint8_t>>{{1, 1}, {1, 1}, {1, 1}}));
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_RESET);
  powerups.clear();
  driver->enable(1);
  EXPECT_EQ(powerups, (std::vector<std::pair<uint8_t, uint8_t>>{{1, 1}}));
  driver->enable(0);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_POWERUP);
  EXPECT_FALSE(driver->is_ready());
}

}  // namespace
}  // namespace nbm_test
