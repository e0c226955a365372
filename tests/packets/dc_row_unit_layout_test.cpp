// The row-unit packet's fields lie where the data processing thread reads
// them: the body, each row's entries and the two-byte fields at odd offsets.
#include "packets/dc_row_unit_packet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using ThreadComm::DcRowUnitPacket;

struct RowUnitFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class RowUnitLayoutTest : public testing::TestWithParam<RowUnitFieldPlace> {};

TEST_P(RowUnitLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// Offsets in the body; row 1's entries show the row strides.
INSTANTIATE_TEST_SUITE_P(
    Fields, RowUnitLayoutTest,
    testing::Values(
        RowUnitFieldPlace{"type", offsetof(DcRowUnitPacket, header.type), 0},
        RowUnitFieldPlace{"time", offsetof(DcRowUnitPacket, header.time), 8},
        RowUnitFieldPlace{"a_row", offsetof(DcRowUnitPacket, entries[1].row), 48},
        RowUnitFieldPlace{"a_group1_too_low", offsetof(DcRowUnitPacket, entries[1].group1.too_low_pct), 49},
        RowUnitFieldPlace{"a_group1_minimum", offsetof(DcRowUnitPacket, entries[1].group1.minimum), 50},
        RowUnitFieldPlace{"a_flags", offsetof(DcRowUnitPacket, entries[1].flags), 52},
        RowUnitFieldPlace{"a_velocity", offsetof(DcRowUnitPacket, entries[1].velocity_pct), 54},
        RowUnitFieldPlace{"a_group2_too_low", offsetof(DcRowUnitPacket, entries[1].group2.too_low_pct), 55},
        RowUnitFieldPlace{"a_group2_minimum", offsetof(DcRowUnitPacket, entries[1].group2.minimum), 56},
        RowUnitFieldPlace{"a_average_bits", offsetof(DcRowUnitPacket, entries[1].average_bits), 59},
        RowUnitFieldPlace{"a_group3_too_low", offsetof(DcRowUnitPacket, entries[1].group3.too_low_pct), 61},
        RowUnitFieldPlace{"a_group3_minimum", offsetof(DcRowUnitPacket, entries[1].group3.minimum), 62},
        RowUnitFieldPlace{"a_std_dev_bits", offsetof(DcRowUnitPacket, entries[1].std_dev_bits), 65},
        RowUnitFieldPlace{"a_group4_too_low", offsetof(DcRowUnitPacket, entries[1].group4.too_low_pct), 67},
        RowUnitFieldPlace{"a_group4_minimum", offsetof(DcRowUnitPacket, entries[1].group4.minimum), 68},
        RowUnitFieldPlace{"a_sensor_value", offsetof(DcRowUnitPacket, entries[1].sensor_value), 70},
        RowUnitFieldPlace{"a_net_force", offsetof(DcRowUnitPacket, entries[1].net_force_lbs), 71},
        RowUnitFieldPlace{"a_group5_too_low", offsetof(DcRowUnitPacket, entries[1].group5.too_low_pct), 73},
        RowUnitFieldPlace{"a_group5_minimum", offsetof(DcRowUnitPacket, entries[1].group5.minimum), 74},
        RowUnitFieldPlace{"a_reports", offsetof(DcRowUnitPacket, entries[1].reports), 79},
        RowUnitFieldPlace{"average_lbs_row1", offsetof(DcRowUnitPacket, average_lbs[1]), 1748},
        RowUnitFieldPlace{"b_pressure", offsetof(DcRowUnitPacket, details[1].pressure_and_valid), 1984},
        RowUnitFieldPlace{"b_group1_net_force", offsetof(DcRowUnitPacket, details[1].group_net_force_lbs[0]), 1986},
        RowUnitFieldPlace{"b_group5_net_force", offsetof(DcRowUnitPacket, details[1].group_net_force_lbs[4]), 1994},
        RowUnitFieldPlace{"b_sensor0_type", offsetof(DcRowUnitPacket, details[1].sensor_type[0]), 1996},
        RowUnitFieldPlace{"b_sensor2_type", offsetof(DcRowUnitPacket, details[1].sensor_type[2]), 2000},
        RowUnitFieldPlace{"b_sensor0_average", offsetof(DcRowUnitPacket, details[1].sensor_average[0]), 2002},
        RowUnitFieldPlace{"b_sensor2_average", offsetof(DcRowUnitPacket, details[1].sensor_average[2]), 2006},
        RowUnitFieldPlace{"last_b", offsetof(DcRowUnitPacket, details[53]), 3232},
        RowUnitFieldPlace{"size", sizeof(DcRowUnitPacket), 3256}),
    [](const testing::TestParamInfo<RowUnitFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
