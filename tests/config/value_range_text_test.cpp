// The message of a refused value: the label alone, or the range in the
// display's unit system with thousands separators and the unit.
#include "config/values/value_range_text.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "config/display/display_config.h"

namespace {

void value_range_set_units(int8_t units) {
  std::lock_guard lock(display_config_mutex);
  display_config.display_units = units;
}

class ValueRangeTextTest : public testing::Test {
 protected:
  void SetUp() override { value_range_set_units(0); }
  void TearDown() override { value_range_set_units(0); }
};

TEST_F(ValueRangeTextTest, RangeInTheDisplaysUnits) {
  struct Case {
    int8_t units;
    int decimals;
    double minimum;
    const char* label;
    double maximum;
    double factor;
    const char* imperial;
    const char* metric;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, 15, "Row Spacing", 40, 2.54, "in", "cm",
       "Error setting the Row Spacing.  Please enter a value between 15 and 40 in."},
      {1, 1, 15, "Row Spacing", 40, 2.54, "in", "cm",
       "Error setting the Row Spacing.  Please enter a value between 38.1 and 101.6 cm."},
      {1, 0, 15, "Row Spacing", 40, 2.54, "in", "cm",
       "Error setting the Row Spacing.  Please enter a value between 38 and 102 cm."},
      {0, 0, 1000, "population", 1000000, 2.4710538, "seeds/acre", "seeds/hectare",
       "Error setting the population.  Please enter a value between 1,000 and 1,000,000 seeds/acre."},
      {1, 0, 1000, "population", 1000000, 2.4710538, "seeds/acre", "seeds/hectare",
       "Error setting the population.  Please enter a value between 2,471 and 2,471,054 seeds/hectare."},
      {0, 1, -1234.5, "offset", 1234.5, 1, "ft", "m",
       "Error setting the offset.  Please enter a value between -1,234.5 and 1,234.5 ft."},
      {0, 0, 0, "field size", 100000, 0.404685642, nullptr, "hectares",
       "Error setting the field size.  Please enter a value between 0 and 100,000."},
      {1, 0, 0, "field size", 100000, 0.404685642, "acres", "hectares",
       "Error setting the field size.  Please enter a value between 0 and 40,469 hectares."},
      {0, 0, 5, "client name", 5, 1, "x", "y", "Error setting the client name."},
      {0, 0, 0, "client name", 0, 1, nullptr, nullptr, "Error setting the client name."},
      {1, 0, 9, "count", 3, 2, "a", "b", "Error setting the count."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    value_range_set_units(c.units);
    std::string text = "old";
    value_range_error_text(&text, c.decimals, c.minimum, c.label, c.maximum, c.factor, c.imperial, c.metric);
    EXPECT_EQ(text, c.expected);
  }
  value_range_error_text(nullptr, 0, 0, "x", 1, 1, nullptr, nullptr);
}

}  // namespace
