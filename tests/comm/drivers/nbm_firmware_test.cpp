// The down-force module driver's firmware updates: the decision after the
// reset answer, the row-bus blocks, the gateway sub-blocks, the progress,
// the end of an update, the failure after eleven errors and an image that
// cannot be read when the update starts.
#include <gtest/gtest.h>

#include <cstdio>

#include "comm/drivers/nbm_driver_harness.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_stats.h"
#include "comm/periph/tk_messages.h"
#include "comm/sim/sim_image_files.h"
#include "packets/dc_gateway_packets.h"
#include "support/scoped_option.h"

namespace nbm_test {
namespace {

using namespace Comm;

class NbmFirmwareTest : public NbmDriverHarness {
 protected:
  void SetUp() override {
    NbmDriverHarness::SetUp();
    sim_test::write_sim_image(dir.file("kv.hex"), kTkImageLayout, 1, 2, 3);
  }

  // A row-bus driver whose record A answered its reset with an old version.
  std::unique_ptr<Nbm> updating_row_bus_driver() {
    auto driver = make_row_bus_driver();
    ask(*driver, kNbmRecordA, 2);
    answer(*driver, kNbmRecordA, {1, 1, 0, 0, 0});
    EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_UPDATE);
    return driver;
  }

  // A gateway driver whose record A answered its reset with an old version.
  std::unique_ptr<Nbm> updating_gateway_driver() {
    auto driver = make_gateway_driver();
    receive(*driver, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 1, 0, 0, 0});
    EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_UPDATE);
    return driver;
  }

  // The sub-blocks one write pass sends until the block waits for its answer.
  static std::vector<std::vector<uint8_t>> sub_blocks(Nbm& driver) {
    std::vector<std::vector<uint8_t>> packets;
    for (std::vector<uint8_t> packet = write_turn(driver); !packet.empty() && packets.size() < 8;
         packet = write_turn(driver)) {
      packets.push_back(packet);
    }
    return packets;
  }

  std::vector<ThreadComm::DcPeriphUpdateFailurePacket> failures() {
    std::vector<ThreadComm::DcPeriphUpdateFailurePacket> found;
    for (const auto& body : posted.take_dc()) {
      if (ThreadComm::dc_body_type(body) == ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE) {
        found.push_back(packet_of<ThreadComm::DcPeriphUpdateFailurePacket>(body));
      }
    }
    return found;
  }
};

TEST_F(NbmFirmwareTest, SameVersionAndCrcNeedNoUpdate) {
  auto driver = make_row_bus_driver();
  const ImageVersion image = driver->firmware_version();
  ASSERT_EQ(image.major, 1);
  ask(*driver, kNbmRecordA, 2);
  answer(*driver, kNbmRecordA, {1, 2, 3, static_cast<uint8_t>(image.crc & 0xFF), static_cast<uint8_t>(image.crc >> 8)});
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_WAIT_FOR_FIRMWARE);
}

TEST_F(NbmFirmwareTest, RowBusSendsBlocksWithTheirCrcAndEndsWaitingForFirmware) {
  ScopedOption init_frame(opt::init_frame_len_ms, 90);
  ScopedOption frame(opt::frame_len_ms, 30);
  auto driver = updating_row_bus_driver();
  EXPECT_EQ(driver->record(kNbmRecordA).periph.frame_length_ms, 90);
  EXPECT_EQ(ask(*driver, kNbmRecordA, 11), (std::vector<NbmCommand>{{PERIPH_CMD_SEND_FIRMWARE, 16, 0, 192, 0}}));
  EXPECT_EQ(request_data(*driver, kNbmRecordA).size(), 194u);
  answer(*driver, kNbmRecordA, {2});
  EXPECT_EQ(ask(*driver, kNbmRecordA, 2), (std::vector<NbmCommand>{{PERIPH_CMD_SEND_FIRMWARE, 17, 0, 192, 0}}));
  EXPECT_EQ(driver->record(kNbmRecordA).progress, 0);
  for (int block = 17; block < 343; ++block) answer(*driver, kNbmRecordA, {2});
  EXPECT_EQ(ask(*driver, kNbmRecordA, 2), (std::vector<NbmCommand>{{PERIPH_CMD_SEND_FIRMWARE, 0x57, 1, 192, 0}}));
  answer(*driver, kNbmRecordA, {2});
  EXPECT_EQ(driver->record(kNbmRecordA).progress, 100);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_WAIT_FOR_FIRMWARE);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.frame_length_ms, 30);
  EXPECT_TRUE(driver->firmware_image().empty());
}

TEST_F(NbmFirmwareTest, TenFailuresThenSuccessGoOnAndElevenStopTheUpdate) {
  auto driver = updating_row_bus_driver();
  ask(*driver, kNbmRecordA, 2);
  for (int i = 0; i < 10; ++i) answer(*driver, kNbmRecordA, {3});
  answer(*driver, kNbmRecordA, {2});
  EXPECT_EQ(driver->record(kNbmRecordA).update.block(), 17);
  for (int i = 0; i < 10; ++i) answer(*driver, kNbmRecordA, {3});
  EXPECT_TRUE(failures().empty());
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_UPDATE);
  answer(*driver, kNbmRecordA, {3});
  const auto posted_failures = failures();
  ASSERT_EQ(posted_failures.size(), 1u);
  EXPECT_EQ(posted_failures[0].code, 3);
  EXPECT_EQ(posted_failures[0].index, 0);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_WAIT_FOR_FIRMWARE);
  EXPECT_EQ(count_lines(log_lines(), "Error updating firmware on KV: NBM Bus A"), 1);
}

TEST_F(NbmFirmwareTest, UnreadableImageAtTheStartLeavesTheRecordOutOfUpdate) {
  auto row_bus = make_row_bus_driver();
  auto gateway = make_gateway_driver();
  std::remove(dir.file("kv.hex").c_str());
  ask(*row_bus, kNbmRecordA, 2);
  answer(*row_bus, kNbmRecordA, {1, 1, 0, 0, 0});
  EXPECT_EQ(row_bus->record(kNbmRecordA).periph.state, NBM_STATE_WAIT_FOR_FIRMWARE);
  receive(*gateway, INCAB_PGN_485_PERIPH_CMD_RESET, {1, 1, 0, 0, 0});
  EXPECT_EQ(gateway->record(kNbmRecordA).periph.state, NBM_STATE_GET_SERIAL_NUMBER);
  EXPECT_EQ(count_lines(log_lines(), "Failed to load firmware file: nbm.hex"), 1);
  EXPECT_EQ(gateway->firmware_version().major, 0);
}

TEST_F(NbmFirmwareTest, GatewaySendsFourSubBlocksAtEveryTurnThenWaits) {
  auto driver = updating_gateway_driver();
  const auto packets = sub_blocks(*driver);
  ASSERT_EQ(packets.size(), 4u);
  const std::span<const uint8_t> image = driver->firmware_image();
  for (std::size_t sub = 0; sub < packets.size(); ++sub) {
    SCOPED_TRACE(sub);
    EXPECT_EQ(message_of(packets[sub]), INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE);
    const std::vector<uint8_t> data = data_of(packets[sub]);
    ASSERT_EQ(data.size(), 52u);
    EXPECT_EQ(data[0], 16);
    EXPECT_EQ(data[1], 0);
    EXPECT_EQ(data[2], sub);
    EXPECT_EQ(data[3], 0);
    const std::size_t first = 256 * 16 + 64 * sub;
    EXPECT_EQ(data[4], image[first]);
    EXPECT_EQ(data[7], image[first + 4]);
  }
  clock.advance_us(100'001);
  EXPECT_TRUE(write_turn(*driver).empty());

  receive(*driver, INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE, {2});
  const auto next = sub_blocks(*driver);
  ASSERT_EQ(next.size(), 4u);
  EXPECT_EQ(data_of(next[0])[0], 17);
}

TEST_F(NbmFirmwareTest, GatewayBlockWithoutAnswerIsSentAgainAfterTwoSeconds) {
  auto driver = updating_gateway_driver();
  sub_blocks(*driver);
  clock.advance_us(2'000'000);
  EXPECT_TRUE(write_turn(*driver).empty());
  clock.advance_us(1);
  const std::vector<uint8_t> again = write_turn(*driver);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(data_of(again)[0], 16);
  EXPECT_EQ(data_of(again)[2], 0);
  EXPECT_EQ(driver->record(kNbmRecordA).update.errors(), 1);
  EXPECT_EQ(count_lines(log_lines(), "KV: Timeout programming block 16"), 1);
}

TEST_F(NbmFirmwareTest, GatewayUpdateEndsInPowerupWithFullProgress) {
  auto driver = updating_gateway_driver();
  for (int block = 16; block <= 343; ++block) {
    ASSERT_EQ(sub_blocks(*driver).size(), 4u) << block;
    receive(*driver, INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE, {2});
  }
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_POWERUP);
  EXPECT_EQ(driver->record(kNbmRecordA).progress, 100);
  PeriphStats stats;
  driver->append_status_entries(stats);
  EXPECT_EQ(read_basic_record(stats.rs485_records()).update_percent, 100);
}

TEST_F(NbmFirmwareTest, GatewayElevenTimeOutsStopTheUpdate) {
  auto driver = updating_gateway_driver();
  for (int i = 0; i < 11; ++i) {
    sub_blocks(*driver);
    clock.advance_us(2'000'001);
  }
  write_turn(*driver);
  const auto posted_failures = failures();
  ASSERT_EQ(posted_failures.size(), 1u);
  EXPECT_EQ(posted_failures[0].code, 3);
  EXPECT_EQ(driver->record(kNbmRecordA).periph.state, NBM_STATE_WAIT_FOR_FIRMWARE);
}

}  // namespace
}  // namespace nbm_test
