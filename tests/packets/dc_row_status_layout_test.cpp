// The row status tables' fields lie where the data processing thread
// reads them.
#include "packets/dc_row_status_packets.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

struct RowStatusField {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class RowStatusLayoutTest : public testing::TestWithParam<RowStatusField> {};

TEST_P(RowStatusLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

using namespace ThreadComm;

// Row r of a table with entries of size s starts at 16 + s * r.
INSTANTIATE_TEST_SUITE_P(
    Fields, RowStatusLayoutTest,
    testing::Values(
        RowStatusField{"insecticide_time", offsetof(DcInsecticideStatusPacket, header.time), 8},
        RowStatusField{"insecticide_row1_status", offsetof(DcInsecticideStatusPacket, rows[1].product_status), 20},
        RowStatusField{"insecticide_row1_rate", offsetof(DcInsecticideStatusPacket, rows[1].actual_rate), 22},
        RowStatusField{"insecticide_size", sizeof(DcInsecticideStatusPacket), 232},
        RowStatusField{"vellox_status_time", offsetof(DcVelloxStatusPacket, header.time), 8},
        RowStatusField{"vellox_status_row53_actual", offsetof(DcVelloxStatusPacket, rows[53].actual_speed), 228},
        RowStatusField{"vellox_status_row53_commanded", offsetof(DcVelloxStatusPacket, rows[53].commanded_speed),
                       230},
        RowStatusField{"vellox_status_size", sizeof(DcVelloxStatusPacket), 232},
        RowStatusField{"vellox_diagnostics_time", offsetof(DcVelloxDiagnosticsPacket, header.time), 8},
        RowStatusField{"vellox_diagnostics_row1_stability", offsetof(DcVelloxDiagnosticsPacket, rows[1].stability),
                       26},
        RowStatusField{"vellox_diagnostics_row1_voltage", offsetof(DcVelloxDiagnosticsPacket, rows[1].voltage), 28},
        RowStatusField{"vellox_diagnostics_row1_current", offsetof(DcVelloxDiagnosticsPacket, rows[1].current), 30},
        RowStatusField{"vellox_diagnostics_row1_duty", offsetof(DcVelloxDiagnosticsPacket, rows[1].duty_cycle), 32},
        RowStatusField{"vellox_diagnostics_row1_height", offsetof(DcVelloxDiagnosticsPacket, rows[1].flight_height),
                       34},
        RowStatusField{"vellox_diagnostics_size", sizeof(DcVelloxDiagnosticsPacket), 556},
        RowStatusField{"wprism_time", offsetof(DcWPrismDataPacket, header.time), 8},
        RowStatusField{"wprism_row1", offsetof(DcWPrismDataPacket, rows[1]), 22},
        RowStatusField{"wprism_row53", offsetof(DcWPrismDataPacket, rows[53]), 334},
        RowStatusField{"wprism_size", sizeof(DcWPrismDataPacket), 340}),
    [](const testing::TestParamInfo<RowStatusField>& param_info) { return std::string(param_info.param.name); });

}  // namespace
