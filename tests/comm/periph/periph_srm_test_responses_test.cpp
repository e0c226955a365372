// The row module's test responses, high-speed data and gyro offset: each
// posted with its bytes where the data processing thread reads them, its
// log line only with its option (or the detailed log), missing bytes read
// as 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "options/options.h"
#include "packets/data_comm_packets.h"
#include "periph_srm_test_support.h"
#include "support/scoped_option.h"

namespace srm_device_test {
namespace {

struct TestResponseCase {
  const char* name;
  uint32_t key;
  std::vector<uint8_t> data;
  int32_t dc_type;
  std::vector<uint8_t> payload;  // the body from byte 16
  int* option;                   // the option of the log line; null for none
  std::string line;
};

class PeriphSrmTestResponseTest : public PeriphSrmTest, public ::testing::WithParamInterface<TestResponseCase> {};

TEST_P(PeriphSrmTestResponseTest, PostsTheResponseAndLogsItWithItsOption) {
  const TestResponseCase& c = GetParam();
  mark_present();
  device_.set_state(Comm::SRM_STATE_RUNNING, clock_.monotonic_us());
  clock_.set_monotonic_us(5'000'000);
  host_.take_posted();
  take_log_lines();
  enum Logging { kOff, kOption, kDetailed };
  for (const Logging logging : {kOff, kOption, kDetailed}) {
    int unused = 0;
    ScopedOption option(c.option != nullptr ? *c.option : unused, logging == kOption ? 1 : 0);
    ScopedOption detailed(opt::d_detailed_log, logging == kDetailed ? 1 : 0);
    receive(c.key, c.data);
    const std::vector<std::vector<uint8_t>> posted = host_.take_posted();
    ASSERT_EQ(posted.size(), 1u) << logging;
    const std::vector<uint8_t>& body = posted.front();
    ASSERT_EQ(body.size(), 16 + c.payload.size());
    const std::vector<uint8_t> header{static_cast<uint8_t>(c.dc_type), 0, 0, 0, 0, 0, 0, 0, 0x40, 0x4B, 0x4C, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(body.begin(), body.begin() + 16), header);
    EXPECT_EQ(std::vector<uint8_t>(body.begin() + 16, body.end()), c.payload);
    const std::vector<std::string> expected =
        logging != kOff && c.option != nullptr ? std::vector<std::string>{c.line} : std::vector<std::string>{};
    EXPECT_EQ(take_log_lines(), expected) << logging;
  }
}

using ThreadComm::DC_PACKET_TYPE_SRM_ADVANCED_APPLIED_FORCE_TEST_RESPONSE;
using ThreadComm::DC_PACKET_TYPE_SRM_AIR_PURGE_TEST_RESPONSE;
using ThreadComm::DC_PACKET_TYPE_SRM_APPLIED_FORCE_TEST_RESPONSE;
using ThreadComm::DC_PACKET_TYPE_SRM_DU_GYRO_OFFSET;
using ThreadComm::DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA;
using ThreadComm::DC_PACKET_TYPE_SRM_VOLTAGE_CURRENT_TEST_RESPONSE;

// Device 0x12, field types 3 and 5, values 0xABC, 0x123, 0x456, 0x789.
const std::vector<uint8_t> kHighSpeed{0x12, 0x53, 0xBC, 0x3A, 0x12, 0x56, 0x94, 0x78};
// The same with both field types 3.
const std::vector<uint8_t> kHighSpeedOneType{0x12, 0x33, 0xBC, 0x3A, 0x12, 0x56, 0x94, 0x78};

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriphSrmTestResponseTest,
    ::testing::Values(
        TestResponseCase{"voltage_current", 196, {7, 1, 0x39, 0x30, 0xD2, 0x04, 55, 0xEE},
                         DC_PACKET_TYPE_SRM_VOLTAGE_CURRENT_TEST_RESPONSE, {2, 7, 1, 0x39, 0x30, 0xD2, 0x04, 55},
                         &opt::d_kv_voltage_current_test,
                         "KalvornVoltageCurrentTest PeriphSrm received SRM=2 PGN_SRM_DU_KvVoltageCurrentTestResponse "
                         "id=7 stat=1 off=123.45 on=12.34 perc=55\n"},
        TestResponseCase{"voltage_current_cut", 196, {7, 1, 0x39}, DC_PACKET_TYPE_SRM_VOLTAGE_CURRENT_TEST_RESPONSE,
                         {2, 7, 1, 0x39, 0, 0, 0, 0}, &opt::d_kv_voltage_current_test,
                         "KalvornVoltageCurrentTest PeriphSrm received SRM=2 PGN_SRM_DU_KvVoltageCurrentTestResponse "
                         "id=7 stat=1 off=0.57 on=0.00 perc=0\n"},
        TestResponseCase{"air_purge", 197, {3, 2, 80, 9}, DC_PACKET_TYPE_SRM_AIR_PURGE_TEST_RESPONSE, {2, 3, 2, 80},
                         &opt::d_kv_air_purge_test,
                         "KalvornAirPurgeTest PeriphSrm SRM=2 received PGN_SRM_DU_KvAirPurgeTestResponse id=3 status=2 "
                         "percent=80\n"},
        TestResponseCase{"applied_force", 203, {4, 5, 6, 7}, DC_PACKET_TYPE_SRM_APPLIED_FORCE_TEST_RESPONSE,
                         {2, 4, 5, 6}, nullptr, ""},
        TestResponseCase{"advanced_applied_force_cut", 204, {8, 9},
                         DC_PACKET_TYPE_SRM_ADVANCED_APPLIED_FORCE_TEST_RESPONSE, {2, 8, 9, 0}, nullptr, ""},
        TestResponseCase{"gyro_offset", 210, {1, 0xAA, 0x10, 0x27}, DC_PACKET_TYPE_SRM_DU_GYRO_OFFSET,
                         {2, 1, 0x10, 0x27}, nullptr, ""},
        TestResponseCase{"gyro_offset_cut", 210, {1}, DC_PACKET_TYPE_SRM_DU_GYRO_OFFSET, {2, 1, 0, 0}, nullptr, ""},
        TestResponseCase{"high_speed_two_fields", 205, kHighSpeed, DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA,
                         {2, 0, 2, 0, 0x12, 0x53, 0xBC, 0x3A, 0x12, 0x56, 0x94, 0x78}, &opt::d_krotor_health_check,
                         "PeriphSrm received SRM=2 PGN_SRM_DU_HighSpeedData data_len=8 dev=12h f1t=3. f1va=abch=2748. "
                         "f1vb=123h=291. f2t=5 f2va=456h=1110. f2vb=789h=1929.\n"},
        TestResponseCase{"high_speed_same_types", 205, kHighSpeedOneType, DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA,
                         {1, 0, 2, 0, 0x12, 0x33, 0xBC, 0x3A, 0x12, 0x56, 0x94, 0x78}, &opt::d_krotor_health_check,
                         "PeriphSrm received SRM=2 PGN_SRM_DU_HighSpeedData data_len=8 dev=12h f1t=3. f1va=abch=2748. "
                         "f1vb=123h=291. f2t=3 f2va=456h=1110. f2vb=789h=1929.\n"},
        TestResponseCase{"high_speed_first_field", 205, {0x12, 0x53, 0xBC, 0x3A, 0x12}, DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA,
                         {1, 0, 2, 0, 0x12, 0x53, 0xBC, 0x3A, 0x12, 0, 0, 0}, &opt::d_krotor_health_check,
                         "PeriphSrm received SRM=2 PGN_SRM_DU_HighSpeedData data_len=5 dev=12h f1t=3. f1va=abch=2748. "
                         "f1vb=123h=291. f2t=5 f2va=  0h=0. f2vb=  0h=0.\n"},
        TestResponseCase{"high_speed_cut", 205, {0x12, 0x33, 0xBC}, DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA,
                         {0, 0, 2, 0, 0x12, 0x33, 0xBC, 0, 0, 0, 0, 0}, &opt::d_krotor_health_check,
                         "PeriphSrm received SRM=2 PGN_SRM_DU_HighSpeedData data_len=3 dev=12h f1t=3. f1va= bch=188. "
                         "f1vb=  0h=0. f2t=3 f2va=  0h=0. f2vb=  0h=0.\n"},
        TestResponseCase{"high_speed_empty", 205, {}, DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA,
                         {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, &opt::d_krotor_health_check,
                         "PeriphSrm received SRM=2 PGN_SRM_DU_HighSpeedData data_len=0 dev= 0h f1t=0. f1va=  0h=0. "
                         "f1vb=  0h=0. f2t=0 f2va=  0h=0. f2vb=  0h=0.\n"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(PeriphSrmTest, TestResponsesAreIgnoredWhileTheModuleIsInReset) {
  host_.take_posted();
  for (const uint32_t key : {196u, 197u, 203u, 204u, 205u, 210u}) receive(key, {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_TRUE(host_.take_posted().empty());
  mark_present();
  device_.set_state(Comm::SRM_STATE_BOOT, clock_.monotonic_us());
  receive(203, {1, 2, 3});
  EXPECT_EQ(host_.take_posted().size(), 1u);
}

}  // namespace
}  // namespace srm_device_test
