// The least and greatest values of a value's limits: over its ranges, else
// its first and last options, else none.
#include "config/value_limits.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using veltrin::config::ValueLimits;

TEST(ValueLimitsTest, TheBoundsComeFromTheRangesElseTheOptions) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> ranges;
    std::vector<double> options;
    bool found;
    double minimum;
    double maximum;
  };
  const Case cases[] = {
      {"one range", {{0.0, 15.0}}, {}, true, 0.0, 15.0},
      {"ranges in any order", {{5.0, 9.0}, {-2.0, 3.0}, {4.0, 12.0}}, {}, true, -2.0, 12.0},
      {"ranges win over options", {{1.0, 2.0}}, {7.0, 8.0}, true, 1.0, 2.0},
      {"options in their order", {}, {3.0, 1.0, 2.0}, true, 3.0, 2.0},
      {"neither", {}, {}, false, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ValueLimits<double> limits;
    for (const auto& [low, high] : c.ranges) limits.add_range(low, high);
    for (const double option : c.options) limits.add_option(option);
    double low = 0.0;
    double high = 0.0;
    EXPECT_EQ(limits.minimum(&low), c.found);
    EXPECT_EQ(limits.maximum(&high), c.found);
    EXPECT_EQ(low, c.minimum);
    EXPECT_EQ(high, c.maximum);
  }
}

TEST(ValueLimitsTest, AnInsecticideSectionRateLiesBetweenZeroAndFifteen) {
  const ValueLimits<double> limits =
      veltrin::config::PlanterConfig_Insecticide_CTInsecticideSection_application_rate_limits();
  double low = -1.0;
  double high = -1.0;
  ASSERT_TRUE(limits.minimum(&low) && limits.maximum(&high));
  EXPECT_EQ(low, 0.0);
  EXPECT_EQ(high, 15.0);
}

}  // namespace
