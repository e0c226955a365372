// The liquid pump targets of a module's row and of the first module, and
// the encoding of targets, rates and distances into command fields.
#include "comm/periph/srm_motor_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "packets/comm_in_srm_packets.h"

namespace {

using Comm::SrmLiquidSections;
using Comm::SrmLiquidTargets;
using ThreadComm::KDoseProductRecord;

constexpr double kAcre = Comm::kSquareFeetPerAcre;

// Rows 0-1 feed section 0, rows 2-3 section 1; two rows of 2.5 ft each.
SrmLiquidSections two_sections() {
  SrmLiquidSections sections;
  sections.row_section[0] = sections.row_section[1] = 0;
  sections.row_section[2] = sections.row_section[3] = 1;
  sections.weight[0] = sections.weight[1] = 2.0f;
  sections.section_count = 2;
  sections.row_width = 2.5f;
  sections.pump_factor = 0.001f;
  return sections;
}

KDoseProductRecord two_section_product() {
  KDoseProductRecord product;
  product.sections[0] = {10.0f, 20.0f, 500, 0};
  product.sections[1] = {30.0f, 40.0f, 900, 0};
  return product;
}

struct FirstModuleTargetCase {
  const char* name;
  std::array<uint16_t, 4> status;  // rows 0-3, hundredths
  int num_rows;
  float weight1;
  uint32_t distance0;
  uint32_t distance1;
  int32_t section_count;
  SrmLiquidTargets expected;  // volumes in 1/43560
};

TEST(SrmMotorTargetsTest, FirstModuleScalesEachSectionByItsRowsOverTheReportingMean) {
  const std::vector<FirstModuleTargetCase> cases = {
      // m = 2; a = 10 / acre each; section 1 is beyond the nearest event: its first rate twice.
      {"sections", {100, 300, 200, 200}, 4, 2.0f, 500, 900, 2, {200, 250, 500}},
      {"no row reports", {0, 0, 0, 0}, 4, 2.0f, 500, 900, 2, {0, 0, 500}},
      // Rows 2-3 count for their section but not for m (= 2): a1 = 25 / acre.
      {"rows beyond the planter", {100, 300, 500, 500}, 2, 2.0f, 500, 900, 2, {425, 475, 500}},
      // A silent row still counts in its section's mean: a0 = 7.5 / acre, a1 = 15 / acre, m = 3.
      {"silent row", {0, 300, 300, 300}, 4, 2.0f, 500, 900, 2, {175, 200, 500}},
      {"far events", {100, 300, 200, 200}, 4, 2.0f, 1'000'000, 2'000'000, 2, {200, 300, 16383}},
      {"unweighted section", {100, 300, 200, 200}, 4, 0.0f, 500, 100, 2, {50, 100, 500}},
      {"one section counted", {100, 300, 200, 200}, 4, 2.0f, 500, 900, 1, {50, 100, 500}},
      {"sections beyond the rows", {100, 300, 200, 200}, 4, 2.0f, 500, 900, 200, {200, 250, 500}}};
  for (const FirstModuleTargetCase& c : cases) {
    SrmLiquidSections sections = two_sections();
    sections.weight[1] = c.weight1;
    sections.section_count = c.section_count;
    KDoseProductRecord product = two_section_product();
    product.sections[0].distance_ft_x100 = c.distance0;
    product.sections[1].distance_ft_x100 = c.distance1;
    std::array<uint16_t, Comm::kSrmPlanterRows> status{};
    std::copy(c.status.begin(), c.status.end(), status.begin());
    const SrmLiquidTargets t = Comm::srm_first_module_liquid_targets(sections, product, status, c.num_rows);
    EXPECT_NEAR(t.first * kAcre, c.expected.first, 1e-6) << c.name;
    EXPECT_NEAR(t.second * kAcre, c.expected.second, 1e-6) << c.name;
    EXPECT_EQ(t.distance, c.expected.distance) << c.name;
  }
}

TEST(SrmMotorTargetsTest, NoWeightedSectionMeansNoNearEvent) {
  SrmLiquidSections sections;
  std::array<uint16_t, Comm::kSrmPlanterRows> status{};
  status.fill(100);
  const SrmLiquidTargets t = Comm::srm_first_module_liquid_targets(sections, two_section_product(), status, 54);
  EXPECT_EQ(t.first, 0.0);
  EXPECT_EQ(t.second, 0.0);
  EXPECT_EQ(t.distance, 16383u);
}

struct RowTargetCase {
  int row;
  SrmLiquidTargets expected;
};

TEST(SrmMotorTargetsTest, ARowsPumpTakesItsSectionsRatesTimesThePumpFactor) {
  const std::vector<RowTargetCase> cases = {
      {0, {0.010, 0.020, 500}}, {3, {0.030, 0.040, 900}}, {4, {0, 0, 0}}, {-1, {0, 0, 0}}, {54, {0, 0, 0}}};
  for (const RowTargetCase& c : cases) {
    const SrmLiquidTargets t = Comm::srm_row_liquid_targets(two_sections(), two_section_product(), c.row);
    EXPECT_NEAR(t.first, c.expected.first, 1e-7) << c.row;  // the pump factor is a float
    EXPECT_NEAR(t.second, c.expected.second, 1e-7) << c.row;
    EXPECT_EQ(t.distance, c.expected.distance) << c.row;
  }
}

struct SpeedCase {
  double value;
  uint32_t pump;
  uint32_t insecticide;
};

TEST(SrmMotorTargetsTest, SpeedsRoundAndPumpsClampWhereInsecticideDropsToZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<SpeedCase> cases = {
      {0.0, 0, 0},           {0.0000004, 0, 0},         {0.0000006, 1, 0},        {0.012344, 12344, 1},
      {1.234, 262143, 123},  {2621.43, 262143, 262143}, {2621.45, 262143, 0},     {-0.004, 0, 0},
      {-0.02, 0, 0},         {nan, 0, 0},               {1e300, 262143, 0}};
  for (const SpeedCase& c : cases) {
    EXPECT_EQ(Comm::srm_pump_speed(c.value), c.pump) << c.value;
    EXPECT_EQ(Comm::srm_insecticide_speed(c.value), c.insecticide) << c.value;
  }
}

TEST(SrmMotorTargetsTest, DistancesClampToTheirField) {
  for (const auto& [distance, field] : std::vector<std::pair<uint32_t, uint32_t>>{
           {0, 0}, {5, 5}, {16383, 16383}, {16384, 16383}, {1'000'000, 16383}}) {
    EXPECT_EQ(Comm::srm_motor_distance(distance), field) << distance;
  }
}

}  // namespace
