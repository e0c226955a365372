// The Tessik Connector driver's firmware updates: the update check after a
// reset answer, connector image pages on the row bus and through the
// gateway, RUM and Glimora blocks with their answers, failures and
// status packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "comm/drivers/tk_driver_harness.h"
#include "comm/drivers/tk_firmware_blocks.h"
#include "comm/firmware/tk_firmware_update.h"
#include "comm/firmware/tk_test_images.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/command_table.h"
#include "comm/periph/tk_messages.h"
#include "comm/programmer/programming_lock.h"
#include "options/options.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_tk_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "util/crc16.h"

namespace {

using Comm::TkCommand;

std::vector<uint8_t> tkfw_record(const Comm::ImageVersion& version) {
  return {version.major, version.minor, version.patch, static_cast<uint8_t>(version.crc & 0xFF),
          static_cast<uint8_t>(version.crc >> 8)};
}

Comm::ImageVersion tkfw_other_crc(Comm::ImageVersion version) {
  version.crc = static_cast<uint16_t>(version.crc ^ 0x0101);
  return version;
}

bool tkfw_has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int tkfw_count_lines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The bodies of one DC type.
std::vector<std::vector<uint8_t>> tkfw_of_type(const std::vector<std::vector<uint8_t>>& bodies, int32_t type) {
  std::vector<std::vector<uint8_t>> kept;
  for (const auto& body : bodies) {
    if (body_value<int32_t>(body, 0) == type) kept.push_back(body);
  }
  return kept;
}

class TkFirmwarePathTest : public tk_test::TkDriverHarness {
 protected:
  void SetUp() override {
    reset_options_to_defaults();
    write_tk_test_images(dir_);
    firmware_dir = dir_.path();
    Comm::TKFirmwareUpdate probe(dir_.path());
    probe.load_update_versions();
    for (int target = 0; target < Comm::kTkUpdateTargets; ++target) versions_[target] = probe.update_version(target);
    take_log_lines();
  }
  void TearDown() override { take_log_lines(); }

  // A row-bus driver with #1A alone present; the registry forgets the
  // records of any driver made before.
  std::unique_ptr<Comm::TessikConn> row_bus_driver() {
    registry.reset_rs485_periphs();
    auto driver = make_row_bus_driver();
    for (int i = 1; i < Comm::kTkConnectors; ++i) driver->set_periph_value(0, i);
    return driver;
  }

  // A gateway driver with #1A and #2A present, enabled.
  std::unique_ptr<Comm::TessikConn> gateway_driver() {
    auto driver = make_driver(Comm::kTkModeGateway);
    driver->enable(1);
    driver->set_periph_value(0, 1);
    driver->set_periph_value(0, 3);
    return driver;
  }

  // Connector index in DETECTION answers its reset with report.
  static void detect(Comm::TessikConn& driver, int index, const std::vector<uint8_t>& report) {
    Access::set_state(driver, index, Comm::TK_STATE_DETECTION);
    ask(driver, index);
    answer(driver, index, report);
  }

  // A model-2 report whose second peripheral differs: only tk2_periph is due.
  std::vector<uint8_t> peripheral_due() const {
    std::vector<uint8_t> report = tkfw_record(versions_[1]);
    for (const Comm::ImageVersion& version : {versions_[2], tkfw_other_crc(versions_[2])}) {
      const std::vector<uint8_t> part = tkfw_record(version);
      report.insert(report.end(), part.begin(), part.end());
    }
    return report;
  }

  // Puts connector index into state with its block at 64.
  static void start_module_update(Comm::TessikConn& driver, int index, int state, int driver_state) {
    Access::set_state(driver, index, state);
    Access::set_driver_state(driver, driver_state);
    Access::connector(driver, index).update_block = Comm::kTkRumFirstBlock;
    Access::connector(driver, index).update_errors = 0;
  }

  static std::vector<uint8_t> request_data(Comm::TessikConn& driver, int index) {
    const Comm::rs485_periph& periph = Access::connector(driver, index).periph;
    const auto first = periph.request.begin() + Comm::kRs485RequestHeaderSize;
    return {first, first + periph.request_data_len};
  }

  // The next gateway firmware packet, empty when there is none.
  static std::vector<uint8_t> gateway_block(Comm::TessikConn& driver) {
    std::vector<uint8_t> packet(Comm::kIncabMaxPacketLength);
    const int length = Access::firmware_gateway_packet(driver, packet);
    packet.resize(static_cast<std::size_t>(length));
    return packet;
  }

  TempDir dir_;
  Comm::ImageVersion versions_[Comm::kTkUpdateTargets];
};

TEST_F(TkFirmwarePathTest, ReportedVersionsDecideTheUpdate) {
  std::vector<uint8_t> expansion_due = peripheral_due();
  std::copy_n(tkfw_record(versions_[2]).begin(), 5, expansion_due.begin() + 10);
  const std::vector<uint8_t> old_expansion = tkfw_record(tkfw_other_crc(versions_[3]));
  expansion_due.insert(expansion_due.end(), old_expansion.begin(), old_expansion.end());
  struct Case {
    const char* name;
    std::vector<uint8_t> report;
    bool disabled;
    bool update;
  };
  const Case cases[] = {
      {"model 1 equal", tkfw_record(versions_[0]), false, false},
      {"model 1 other CRC", tkfw_record(tkfw_other_crc(versions_[0])), false, true},
      {"model 1 other CRC, updates disabled", tkfw_record(tkfw_other_crc(versions_[0])), true, false},
      {"model 2 peripheral", peripheral_due(), false, true},
      {"model 2 expansion", expansion_due, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption disabled(opt::dis_update, c.disabled ? 1 : 0);
    auto driver = row_bus_driver();
    take_log_lines();
    detect(*driver, 0, c.report);
    const std::vector<std::string> lines = take_log_lines();
    EXPECT_EQ(driver->connector(0).state == Comm::TK_STATE_TK_UPDATE, c.update);
    EXPECT_EQ(tkfw_has_line(lines, "tessik_conn TK: Updating firmware for TK #1A ...\n"), c.update);
  }
}

TEST_F(TkFirmwarePathTest, DisabledUpdatesReadNoImage) {
  ScopedOption disabled(opt::dis_update, 1);
  auto driver = row_bus_driver();
  EXPECT_EQ(tkfw_count_lines(take_log_lines(), "tessik_conn disabling lnm firmware updates\n"), 3);
  Access::set_state(*driver, 0, Comm::TK_STATE_GET_SYS_CONFIG);
  ask(*driver, 0);
  std::vector<uint8_t> config(17, 0);
  config[0] = 2;
  answer(*driver, 0, config);
  EXPECT_EQ(driver->connector(0).state, Comm::TK_STATE_SET_ACTIVE_ROWS);
}

TEST_F(TkFirmwarePathTest, DetectionLogsTheReportedVersions) {
  auto driver = row_bus_driver();
  take_log_lines();
  detect(*driver, 0, {1, 2, 3, 0x34, 0x12});
  EXPECT_TRUE(tkfw_has_line(take_log_lines(),
                            "tessik_conn TK: TK #1A detected TK1 firmware version = 1.2.3, crc = 0x1234\n"));
  detect(*driver, 0, {1, 2, 3, 4, 0, 5, 6, 7, 8, 0, 9, 10, 11, 12, 0, 13, 14, 15, 16, 0});
  EXPECT_TRUE(tkfw_has_line(take_log_lines(), "tessik_conn TK: TK #1A detected TK2 h:1.2.3;0x4, p:5.6.7;0x8 "
                                              "p:9.10.11;0xc e:13.14.15;0x10\n"));
}

// The reviewer's check: tk2_periph alone, page 64, failing on the tenth rejection.
TEST_F(TkFirmwarePathTest, RowBusPageFailsOnTheTenthRejection) {
  auto driver = row_bus_driver();
  detect(*driver, 0, peripheral_due());
  ASSERT_EQ(driver->connector(0).state, Comm::TK_STATE_TK_UPDATE);
  EXPECT_TRUE(Comm::firmware_programming_active());
  posted.take_dc();
  take_log_lines();
  for (int reject = 1; reject <= 10; ++reject) {
    SCOPED_TRACE(reject);
    ASSERT_EQ(ask(*driver, 0), (std::vector<TkCommand>{{Comm::PERIPH_CMD_SEND_FIRMWARE, 0x40, 0x20, 192, 0}}));
    const std::vector<uint8_t> data = request_data(*driver, 0);
    ASSERT_EQ(data.size(), 194u);
    EXPECT_EQ(data[0], tk_test_byte(2, 64 * 256));
    EXPECT_EQ(data[3], tk_test_byte(2, 64 * 256 + 4));
    const uint16_t crc = crc16_ccitt(std::span<const uint8_t>(data).first(192));
    EXPECT_EQ(data[192] | (data[193] << 8), crc);
    answer(*driver, 0, {Comm::kTkPageRejected});
    if (reject < 10) {
      ASSERT_EQ(driver->connector(0).state, Comm::TK_STATE_TK_UPDATE);
      ASSERT_TRUE(posted.take_dc().empty());
    }
  }
  const std::vector<std::string> lines = take_log_lines();
  EXPECT_TRUE(tkfw_has_line(lines, "Retry limit exceeded while updating TK, subdevice = tk2_periph, block = 64\n"));
  EXPECT_TRUE(tkfw_has_line(lines, "tessik_conn TK: Failed to update TK #1A\n"));
  EXPECT_TRUE(tkfw_has_line(lines, "tessik_conn Error updating firmware on TK: TK #1A\n"));
  const auto failures = tkfw_of_type(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE);
  ASSERT_EQ(failures.size(), 1u);
  const auto failure = packet_of<ThreadComm::DcPeriphUpdateFailurePacket>(failures[0]);
  EXPECT_EQ(failure.code, 1);
  EXPECT_EQ(failure.index, 0);
  // The connector left the update; all present connectors are then reset.
  EXPECT_NE(driver->connector(0).state, Comm::TK_STATE_TK_UPDATE);
  EXPECT_FALSE(Comm::firmware_programming_active());
  EXPECT_EQ(driver->driver_state(), Comm::TK_DRIVER_STATE_RESET);
}

TEST_F(TkFirmwarePathTest, RowBusPagesReportProgressAndSuccess) {
  auto driver = row_bus_driver();
  detect(*driver, 0, peripheral_due());
  for (int page = 64; page <= 335; ++page) {
    const uint8_t low = static_cast<uint8_t>(page & 0xFF);
    const uint8_t high = static_cast<uint8_t>(0x20 | (page >> 8));
    ASSERT_EQ(ask(*driver, 0), (std::vector<TkCommand>{{Comm::PERIPH_CMD_SEND_FIRMWARE, low, high, 192, 0}})) << page;
    if (page == 200) {
      EXPECT_EQ(driver->connector(0).update_progress, 50);  // 136 of 272 pages
    }
    answer(*driver, 0, {Comm::kTkPageAccepted});
  }
  EXPECT_TRUE(tkfw_has_line(take_log_lines(), "tessik_conn TK: TK #1A firmware update success!!\n"));
  // A late second answer to the last page reports no failure.
  Comm::rs485_periph& periph = Access::connector(*driver, 0).periph;
  periph.request[Comm::kRs485CommandOffset] = Comm::PERIPH_CMD_SEND_FIRMWARE;
  answer(*driver, 0, {Comm::kTkPageAccepted});
  EXPECT_TRUE(tkfw_of_type(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE).empty());
  EXPECT_EQ(driver->driver_state(), Comm::TK_DRIVER_STATE_RESET);
  EXPECT_NE(driver->connector(0).state, Comm::TK_STATE_TK_UPDATE);
}

TEST_F(TkFirmwarePathTest, RowBusRumUpdateRunsBlocks64To511) {
  auto driver = row_bus_driver();
  start_module_update(*driver, 0, Comm::TK_STATE_RUM_UPDATE, Comm::TK_DRIVER_STATE_RUM_UPDATE);
  posted.take_dc();
  const std::vector<uint8_t> clean(16, 0);
  for (int block = 64; block <= 511; ++block) {
    const int word = block * 64;
    ASSERT_EQ(ask(*driver, 0), (std::vector<TkCommand>{{Comm::TK_CMD_SEND_RUM_FIRMWARE, static_cast<uint8_t>(word),
                                                        static_cast<uint8_t>(word >> 8), 64, 0}}))
        << block;
    if (block == 64) {
      const std::vector<uint8_t> data = request_data(*driver, 0);
      ASSERT_EQ(data.size(), 66u);
      for (int i = 0; i < 64; ++i) ASSERT_EQ(data[static_cast<std::size_t>(i)], tk_test_byte(kTkTestRumImage, 4096 + i));
    }
    answer(*driver, 0, clean);
  }
  EXPECT_TRUE(tkfw_has_line(take_log_lines(), "tessik_conn TK: TK #1A: RUM firmware update success!!\n"));
  const auto statuses = tkfw_of_type(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_RUM_UPDATE_STATUS);
  ASSERT_EQ(statuses.size(), 447u);  // none after the last answer
  EXPECT_EQ(packet_of<ThreadComm::DcRumUpdateStatusPacket>(statuses.front()).progress_percent, 0);
  EXPECT_EQ(packet_of<ThreadComm::DcRumUpdateStatusPacket>(statuses.back()).progress_percent, 100);
  EXPECT_EQ(packet_of<ThreadComm::DcRumUpdateStatusPacket>(statuses.back()).not_rum_update, 0);
  EXPECT_EQ(driver->driver_state(), Comm::TK_DRIVER_STATE_RESET);
  EXPECT_FALSE(Comm::firmware_programming_active());
}

TEST_F(TkFirmwarePathTest, DriverGoneMidUpdateLeavesTheLockFree) {
  auto driver = row_bus_driver();
  start_module_update(*driver, 0, Comm::TK_STATE_GM_UPDATE, Comm::TK_DRIVER_STATE_GM_UPDATE);
  EXPECT_TRUE(Comm::firmware_programming_active());
  driver.reset();
  EXPECT_FALSE(Comm::firmware_programming_active());
}

TEST_F(TkFirmwarePathTest, FailedChannelsRepeatTheBlockAndStopTheUpdateOnce) {
  std::vector<uint8_t> one_failed(16, 0);
  one_failed[5] = Comm::kTkRumCodeFailed;
  const std::vector<uint8_t> all_failed(16, Comm::kTkRumCodeFailed);
  struct Case {
    const char* name;
    int state;
    int driver_state;
    std::vector<uint8_t> codes;
    int answers_to_stop;
    int32_t failure_code;
    const char* stop_line;
  };
  const Case cases[] = {
      {"RUM, one channel", Comm::TK_STATE_RUM_UPDATE, Comm::TK_DRIVER_STATE_RUM_UPDATE, one_failed, 11, 2,
       "tessik_conn TK: TK #1A: Error updating RUM fw, stopping update process\n"},
      {"Glimora, one channel", Comm::TK_STATE_GM_UPDATE, Comm::TK_DRIVER_STATE_GM_UPDATE, one_failed, 11, 7,
       "tessik_conn TK: TK #1A: Error updating GM fw, stopping update process\n"},
      {"RUM, sixteen channels", Comm::TK_STATE_RUM_UPDATE, Comm::TK_DRIVER_STATE_RUM_UPDATE, all_failed, 1, 2,
       "tessik_conn TK: TK #1A: Error updating RUM fw, stopping update process\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto driver = row_bus_driver();
    start_module_update(*driver, 0, c.state, c.driver_state);
    posted.take_dc();
    take_log_lines();
    const uint8_t command = c.state == Comm::TK_STATE_RUM_UPDATE ? Comm::TK_CMD_SEND_RUM_FIRMWARE
                                                                 : Comm::TK_CMD_SEND_GM_FIRMWARE;
    for (int attempt = 1; attempt <= c.answers_to_stop; ++attempt) {
      ASSERT_EQ(ask(*driver, 0), (std::vector<TkCommand>{{command, 0x00, 0x10, 64, 0}})) << attempt;
      answer(*driver, 0, c.codes);
      if (attempt < c.answers_to_stop) {
        ASSERT_EQ(driver->connector(0).state, c.state);
      }
    }
    const auto failures = tkfw_of_type(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(packet_of<ThreadComm::DcPeriphUpdateFailurePacket>(failures[0]).code, c.failure_code);
    EXPECT_EQ(tkfw_count_lines(take_log_lines(), c.stop_line), 1);
    EXPECT_NE(driver->connector(0).state, c.state);
  }
}

// A RUM asking for its update gets it only while rum.hex has loaded.
TEST_F(TkFirmwarePathTest, RumUpdateNeedsItsImage) {
  for (const bool image : {true, false}) {
    SCOPED_TRACE(image);
    if (!image) std::remove(dir_.file("rum.hex").c_str());
    auto driver = row_bus_driver();
    Access::set_state(*driver, 0, Comm::TK_STATE_GET_SYS_CONFIG);
    ask(*driver, 0);
    std::vector<uint8_t> config(17, 0);
    config[3] = 2;
    answer(*driver, 0, config);
    EXPECT_EQ(driver->connector(0).state, image ? Comm::TK_STATE_RUM_UPDATE : Comm::TK_STATE_SET_ACTIVE_ROWS);
  }
}

TEST_F(TkFirmwarePathTest, ShortAnswersChangeNothing) {
  auto driver = row_bus_driver();
  start_module_update(*driver, 0, Comm::TK_STATE_RUM_UPDATE, Comm::TK_DRIVER_STATE_RUM_UPDATE);
  take_log_lines();
  ask(*driver, 0);
  answer(*driver, 0, std::vector<uint8_t>(15, 0));
  EXPECT_EQ(driver->connector(0).update_block, 64);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{
                                  "tessik_conn TK: Error, did not receive enough data in reponse to SEND_RUM_FIRMWARE\n"});
  auto tk = row_bus_driver();
  detect(*tk, 0, peripheral_due());
  ask(*tk, 0);
  take_log_lines();
  answer(*tk, 0, {});
  EXPECT_EQ(tk->connector(0).state, Comm::TK_STATE_TK_UPDATE);
  EXPECT_TRUE(tkfw_has_line(take_log_lines(),
                            "tessik_conn TK: Error, did not receive enough data in reponse to SEND_TK_FIRMWARE\n"));
}

TEST_F(TkFirmwarePathTest, StatusPacketShowsTheRowsOfTheUpdatingConnector) {
  auto driver = row_bus_driver();
  start_module_update(*driver, 0, Comm::TK_STATE_RUM_UPDATE, Comm::TK_DRIVER_STATE_RUM_UPDATE);
  Comm::TkConnector& connector = Access::connector(*driver, 0);
  connector.hardware_version = 53;
  connector.channel_row.fill(-1);
  connector.channel_row[0] = 4;
  connector.channel_row[1] = 5;
  connector.channel_row[2] = 6;
  connector.sensor_codes.fill(0);
  connector.sensor_codes[2] = 1;
  connector.sensor_codes[3] = 3;
  std::vector<uint8_t> codes(16, 0);
  codes[0] = 2;
  codes[1] = 3;
  posted.take_dc();
  ask(*driver, 0);
  answer(*driver, 0, codes);
  const auto statuses = tkfw_of_type(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_RUM_UPDATE_STATUS);
  ASSERT_EQ(statuses.size(), 1u);
  const auto status = packet_of<ThreadComm::DcRumUpdateStatusPacket>(statuses[0]);
  EXPECT_EQ(status.row_codes[4], 9);
  EXPECT_EQ(status.row_codes[5], 10);
  EXPECT_EQ(status.row_codes[6], 1);
  EXPECT_EQ(status.connector_status[0], 1);
  EXPECT_EQ(status.connector_status[1], 0);
  EXPECT_EQ(status.hardware_version[0], 53);
  EXPECT_EQ(status.channel_bytes[0][0], 4);
  EXPECT_EQ(status.channel_bytes[0][2], 6);
  EXPECT_EQ(status.channel_bytes[0][3], Comm::tk_sensor_channel_byte(3));
}

// Quarters of a page go to every connector being updated; nothing more
// until the answer, and 2 s without one fail them all with one report.
TEST_F(TkFirmwarePathTest, GatewayPagesWaitForTheirAnswer) {
  auto driver = gateway_driver();
  detect(*driver, 0, peripheral_due());
  detect(*driver, 2, peripheral_due());
  ASSERT_EQ(driver->connector(2).state, Comm::TK_STATE_TK_UPDATE);
  EXPECT_TRUE(gateway_block(*driver).empty());  // not before 10 s after enable
  clock.advance_us(10'000'000);
  posted.take_dc();
  for (int page = 64; page <= 65; ++page) {
    for (int quarter = 0; quarter < 4; ++quarter) {
      SCOPED_TRACE(page * 4 + quarter);
      const std::vector<uint8_t> packet = gateway_block(*driver);
      ASSERT_FALSE(packet.empty());
      EXPECT_EQ(Comm::incab_id(packet), 0x10FF0002u);
      const std::span<const uint8_t> data = Comm::incab_data(packet);
      ASSERT_EQ(data.size(), 52u);
      EXPECT_EQ(data[0], page);
      EXPECT_EQ(data[1], 0x20);
      EXPECT_EQ(data[2], quarter);
      EXPECT_EQ(data[3], 0x05);
      EXPECT_EQ(data[4], tk_test_byte(2, page * 256 + quarter * 64));
    }
    clock.advance_us(1'900'000);
    EXPECT_TRUE(gateway_block(*driver).empty());
    if (page == 64) {
      const std::vector<uint8_t> accepted = {Comm::kTkPageAccepted};
      Access::firmware_gateway_answer(*driver, 2, Comm::INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE, accepted);
      // The other connector's answer for the same page moves nothing.
      Access::firmware_gateway_answer(*driver, 0, Comm::INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE, accepted);
    }
  }
  take_log_lines();
  clock.advance_us(200'000);
  EXPECT_TRUE(gateway_block(*driver).empty());
  EXPECT_TRUE(tkfw_has_line(take_log_lines(), "tessik_conn TK: Timeout programming block 65\n"));
  const auto failures = tkfw_of_type(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(packet_of<ThreadComm::DcPeriphUpdateFailurePacket>(failures[0]).index, 0);
  EXPECT_EQ(driver->connector(0).state, Comm::TK_STATE_DETECTION_DONE);
  EXPECT_EQ(driver->connector(2).state, Comm::TK_STATE_DETECTION_DONE);
}

TEST_F(TkFirmwarePathTest, GatewayRetryLimitFailsEveryConnectorOnce) {
  auto driver = gateway_driver();
  detect(*driver, 0, peripheral_due());
  detect(*driver, 2, peripheral_due());
  clock.advance_us(10'000'000);
  posted.take_dc();
  const std::vector<uint8_t> rejected = {Comm::kTkPageRejected};
  for (int reject = 1; reject <= 10; ++reject) {
    for (int quarter = 0; quarter < 4; ++quarter) ASSERT_FALSE(gateway_block(*driver).empty()) << reject;
    Access::firmware_gateway_answer(*driver, 0, Comm::INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE, rejected);
  }
  EXPECT_TRUE(tkfw_has_line(take_log_lines(), "Retry limit exceeded while updating TK, subdevice = tk2_periph, block = 64\n"));
  EXPECT_EQ(tkfw_of_type(posted.take_dc(), ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE).size(), 1u);
  EXPECT_EQ(driver->connector(0).state, Comm::TK_STATE_DETECTION_DONE);
  EXPECT_EQ(driver->connector(2).state, Comm::TK_STATE_DETECTION_DONE);
  EXPECT_TRUE(gateway_block(*driver).empty());
  EXPECT_TRUE(posted.take_dc().empty());
}

TEST_F(TkFirmwarePathTest, GatewayRumBlocksGoInHalvesAndTimeOut) {
  auto driver = gateway_driver();
  start_module_update(*driver, 0, Comm::TK_STATE_RUM_UPDATE, Comm::TK_DRIVER_STATE_RUM_UPDATE);
  clock.advance_us(10'000'000);
  for (int half = 0; half < 2; ++half) {
    const std::vector<uint8_t> packet = gateway_block(*driver);
    ASSERT_FALSE(packet.empty());
    EXPECT_EQ(Comm::incab_id(packet), 0x100F008Cu);
    const std::span<const uint8_t> data = Comm::incab_data(packet);
    ASSERT_EQ(data.size(), 36u);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 4), (std::vector<uint8_t>{64, 0, static_cast<uint8_t>(half), 0}));
    EXPECT_EQ(data[4], tk_test_byte(kTkTestRumImage, 4096 + half * 32));
  }
  EXPECT_TRUE(gateway_block(*driver).empty());
  Access::firmware_gateway_answer(*driver, 0, Comm::INCAB_PGN_485_TK_SEND_RUM_FIRMWARE, std::vector<uint8_t>(16, 0));
  EXPECT_EQ(driver->connector(0).update_block, 65);
  EXPECT_EQ(Comm::incab_data(gateway_block(*driver))[0], 65);
  gateway_block(*driver);
  clock.advance_us(2'100'000);
  take_log_lines();
  const std::vector<uint8_t> again = gateway_block(*driver);
  EXPECT_TRUE(tkfw_has_line(take_log_lines(), "tessik_conn TK: Rum timeout programming block 65\n"));
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(Comm::incab_data(again)[0], 65);
  EXPECT_EQ(Comm::incab_data(again)[2], 0);
  EXPECT_EQ(driver->connector(0).update_errors, 1);
}

}  // namespace
