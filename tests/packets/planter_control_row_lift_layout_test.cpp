// The row lift status packet's fields lie where the planter control thread
// reads them.
#include "packets/planter_control_row_lift_packet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using ThreadComm::PlanterControlRowLiftPacket;

// One field's measured and expected byte position. The expected side is a literal, so changing the
// packet means changing the number here and in whatever reads the bytes.
struct RowLiftFieldPlace {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

class RowLiftLayoutTest : public testing::TestWithParam<RowLiftFieldPlace> {};

TEST_P(RowLiftLayoutTest, FieldLiesAtItsOffset) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// The rows follow the 4-byte type as pairs of one-byte type and value, so row 53 lies at 4 + 53 *
// 2 = 110 and its value at 111. The size of 112 ends there, which fixes the packet at 54 rows with
// no padding.
INSTANTIATE_TEST_SUITE_P(
    Fields, RowLiftLayoutTest,
    testing::Values(RowLiftFieldPlace{"type", offsetof(PlanterControlRowLiftPacket, type), 0},
                    RowLiftFieldPlace{"row0_type", offsetof(PlanterControlRowLiftPacket, rows[0].type), 4},
                    RowLiftFieldPlace{"row0_value", offsetof(PlanterControlRowLiftPacket, rows[0].value), 5},
                    RowLiftFieldPlace{"row53_type", offsetof(PlanterControlRowLiftPacket, rows[53].type), 110},
                    RowLiftFieldPlace{"row53_value", offsetof(PlanterControlRowLiftPacket, rows[53].value), 111},
                    RowLiftFieldPlace{"size", sizeof(PlanterControlRowLiftPacket), 112}),
    [](const testing::TestParamInfo<RowLiftFieldPlace>& param_info) { return std::string(param_info.param.name); });

}  // namespace
