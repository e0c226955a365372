// The simulation file the program ships: a planter the simulator can build
// and the records the synthetic field generator makes today.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/configuration_keys.h"
#include "fieldmap/field_map_parser.h"
#include "support/synthetic_field.h"

namespace {

constexpr const char* kShippedSimfilePath = ORV_SHIPPED_SIMFILE;

TEST(ShippedSimfileTest, ItsHeaderDescribesASixteenRowPlanterAndItsRecordsAreTheGeneratorsRecords) {
  FieldMapConfigHolder holder;
  std::array<int32_t, 54> rum_rows{};
  int format = 0;
  int64_t first_record = 0;
  {
    FieldMapParser parser(kShippedSimfilePath, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
    ASSERT_EQ(parser.open(), 1) << kShippedSimfilePath;
    ASSERT_EQ(parser.read_header(holder, &format, nullptr, nullptr, rum_rows.data()), 1);
    first_record = parser.position();
  }
  EXPECT_GE(format, 30);
  ASSERT_NE(holder.planter, nullptr);
  EXPECT_EQ(holder.planter->planter().num_rows(), 16u);
  EXPECT_EQ(holder.planter->planter().type(), 0);

  std::ifstream file(kShippedSimfilePath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_LE(first_record, static_cast<int64_t>(bytes.size()));
  EXPECT_TRUE(bytes.substr(static_cast<std::size_t>(first_record)) == synthetic_field_records(SyntheticFieldPlan()))
      << "run tools/make-simfile";
}

}  // namespace
