// Tests of rate texts read as numbers and turned into display units.
#include "geo/prescription/rate_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geo/prescription/prescription_attributes.h"

namespace veltrin::mapping {
namespace {

// Feeds rate texts through parse_number into convert_rate, then checks each step alone. The
// conversion first brings the value to the type's scale and then applies the metric factor, so 80
// metric seeding becomes 80000 and then 80000 * 0.4047 = 32376. The reading step must give one
// number whichever separator the text uses.
TEST(RateUnitsTest, SeedingTextsInThousandsOrSeedsAndMetricRatesGiveSeedsPerAcre) {
  EXPECT_DOUBLE_EQ(convert_rate(parse_number("32"), kProductSeeding, 0), 32000.0);
  EXPECT_DOUBLE_EQ(convert_rate(parse_number("32000"), kProductSeeding, 0), 32000.0);
  EXPECT_DOUBLE_EQ(convert_rate(parse_number("80"), kProductSeeding, 1), 80.0 * 1000.0 * 0.4047);
  EXPECT_NEAR(convert_rate(80.0, kProductSeeding, 1), 32376.0, 1e-9);
}

TEST(RateUnitsTest, EveryProductTypeAndUnitSystem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    int32_t type;
    int32_t metric;
    double expected;
  };
  // The scale changes at 750: seeding below it is multiplied by 1000, and the other known types
  // from it upward are divided by 1000. Metric fluid 2000 becomes 2 and then 0.213814. Types
  // outside 0 to 3 pass through unchanged.
  const Case cases[] = {
      {749.0, kProductSeeding, 0, 749000.0},
      {750.0, kProductSeeding, 0, 750.0},
      {750.0, kProductSeeding, 1, 750.0 * 0.4047},
      {1500.0, kProductFluid, 0, 1.5},
      {7.0, kProductFluid, 0, 7.0},
      {749.0, kProductGranular, 0, 749.0},
      {750.0, kProductInsecticide, 0, 0.75},
      {20.0, kProductFluid, 1, 20.0 * 0.106907},
      {2000.0, kProductFluid, 1, 2.0 * 0.106907},
      {100.0, kProductGranular, 1, 100.0 * 0.8921826903469},
      {100.0, kProductInsecticide, 1, 100.0 * 0.8921826903469},
      {100.0, 4, 0, 100.0},
      {100.0, 4, 1, 100.0},
      {-1.0, 7, 1, -1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(convert_rate(c.value, c.type, c.metric), c.expected)
        << c.value << " type " << c.type << " metric " << c.metric;
  }
  // Types -1 and 4 lie just outside the known ones, so the pass-through of very large values and
  // NaN is shown not to depend on the type.
  for (int32_t type = -1; type <= 4; ++type) {
    for (int32_t metric : {0, 1}) {
      EXPECT_DOUBLE_EQ(convert_rate(6000000.0, type, metric), 6000000.0) << type;
      EXPECT_DOUBLE_EQ(convert_rate(5000000.0, type, metric), 5000000.0) << type;
      EXPECT_TRUE(std::isnan(convert_rate(nan, type, metric))) << type;
    }
  }
}

TEST(RateUnitsTest, NumbersTakeTheLastSeparatorAsTheDecimalPoint) {
  struct Case {
    const char* text;
    double expected;
    bool number = true;
  };
  // In 1.234.567,25 the comma comes last, so the dots are dropped. A lone comma is a decimal point
  // too: 1,234 is 1.234. Text after the number is ignored.
  const Case cases[] = {
      {"  1.234,5", 1234.5}, {"1,234.5", 1234.5},    {"1,234", 1.234},   {"1.234.567,25", 1234567.25},
      {"32", 32.0},          {"-4.5", -4.5},         {"12 seeds", 12.0}, {"7.5e2", 750.0},
      {"0", 0.0},            {"abc", 0.0, false},    {"", 0.0, false},   {",", 0.0, false},
      {"  ", 0.0, false},    {"lots", 0.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(parse_number(c.text), c.expected) << '"' << c.text << '"';
    // parse_number gives 0 both for the text 0 and for abc; only read_number tells them apart.
    EXPECT_EQ(read_number(c.text).has_value(), c.number) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace veltrin::mapping
