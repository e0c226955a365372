// The row module's CAN test echo, Kalvorn test responses, high-speed data
// and gyro offset packets lie where the data processing thread reads them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "packets/dc_srm_packets.h"

namespace {

// Carries one check for any of the six packets below. As the struct holds plain numbers and not a
// packet type, fields of unrelated packets can share one table and one test body; the prefix of
// the name tells which packet failed.
struct SrmTestField {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class SrmTestLayoutTest : public testing::TestWithParam<SrmTestField> {};

// Runs once per table row, so a moved field fails under its own name and the rows after it are
// still checked. When a field is inserted in the middle of a packet, the group of failures shows
// where the shift begins.
TEST_P(SrmTestLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using ThreadComm::DcCanTestDataPacket;
using ThreadComm::DcSrmAirPurgeTestResponsePacket;
using ThreadComm::DcSrmForceTestResponsePacket;
using ThreadComm::DcSrmGyroOffsetPacket;
using ThreadComm::DcSrmHighSpeedDataPacket;
using ThreadComm::DcSrmVoltageCurrentTestResponsePacket;

// In these packets the first checked field sits at byte 16, behind the leading part they have in
// common. The voltage and current response shows why the packing matters: its two 2-byte values
// lie at the odd offsets 19 and 21, then percent at 23 closes the packet at 24. With natural
// alignment off_x100 would move to 20 and push the rest along. The sizes also bound the last
// fields: the high-speed record has 28 - 20 = 8 bytes, the gyro offset 20 - 18 = 2.
INSTANTIATE_TEST_SUITE_P(
    Fields, SrmTestLayoutTest,
    testing::Values(
        SrmTestField{"can_sequence", offsetof(DcCanTestDataPacket, sequence), 16},
        SrmTestField{"can_errors", offsetof(DcCanTestDataPacket, module_errors), 20},
        SrmTestField{"can_size", sizeof(DcCanTestDataPacket), 24},
        SrmTestField{"force_module", offsetof(DcSrmForceTestResponsePacket, module), 16},
        SrmTestField{"force_data", offsetof(DcSrmForceTestResponsePacket, data), 17},
        SrmTestField{"force_size", sizeof(DcSrmForceTestResponsePacket), 20},
        SrmTestField{"purge_module", offsetof(DcSrmAirPurgeTestResponsePacket, module), 16},
        SrmTestField{"purge_id", offsetof(DcSrmAirPurgeTestResponsePacket, id), 17},
        SrmTestField{"purge_status", offsetof(DcSrmAirPurgeTestResponsePacket, status), 18},
        SrmTestField{"purge_percent", offsetof(DcSrmAirPurgeTestResponsePacket, percent), 19},
        SrmTestField{"purge_size", sizeof(DcSrmAirPurgeTestResponsePacket), 20},
        SrmTestField{"vc_module", offsetof(DcSrmVoltageCurrentTestResponsePacket, module), 16},
        SrmTestField{"vc_id", offsetof(DcSrmVoltageCurrentTestResponsePacket, id), 17},
        SrmTestField{"vc_status", offsetof(DcSrmVoltageCurrentTestResponsePacket, status), 18},
        SrmTestField{"vc_off", offsetof(DcSrmVoltageCurrentTestResponsePacket, off_x100), 19},
        SrmTestField{"vc_on", offsetof(DcSrmVoltageCurrentTestResponsePacket, on_x100), 21},
        SrmTestField{"vc_percent", offsetof(DcSrmVoltageCurrentTestResponsePacket, percent), 23},
        SrmTestField{"vc_size", sizeof(DcSrmVoltageCurrentTestResponsePacket), 24},
        SrmTestField{"speed_fields", offsetof(DcSrmHighSpeedDataPacket, field_count), 16},
        SrmTestField{"speed_module", offsetof(DcSrmHighSpeedDataPacket, module), 18},
        SrmTestField{"speed_record", offsetof(DcSrmHighSpeedDataPacket, record), 20},
        SrmTestField{"speed_size", sizeof(DcSrmHighSpeedDataPacket), 28},
        SrmTestField{"gyro_module", offsetof(DcSrmGyroOffsetPacket, module), 16},
        SrmTestField{"gyro_result", offsetof(DcSrmGyroOffsetPacket, result), 17},
        SrmTestField{"gyro_offset", offsetof(DcSrmGyroOffsetPacket, offset), 18},
        SrmTestField{"gyro_size", sizeof(DcSrmGyroOffsetPacket), 20}),
    [](const testing::TestParamInfo<SrmTestField>& param_info) { return std::string(param_info.param.name); });

}  // namespace
