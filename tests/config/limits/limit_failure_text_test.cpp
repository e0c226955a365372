// The sentence of a value outside a single range: bounds times the scale
// (and the factor in metric), printed with the active system's decimals and
// units.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "config/limits/value_limits.h"

namespace {

using veltrin::config::metric_units_shown;
using veltrin::config::ValueLimits;

class LimitFailureTextTest : public ::testing::Test {
 protected:
  void SetUp() override { metric_units_shown.store(0); }
  void TearDown() override { metric_units_shown.store(0); }
};

ValueLimits<float> row_spacing(int decimals) {
  ValueLimits<float> limits;
  limits.set_label("row spacing").set_units(2.54f, "in", "cm").set_decimals(decimals).add_range(6.0f, 240.0f);
  return limits;
}

ValueLimits<unsigned int> coverage_offset() {
  ValueLimits<unsigned int> limits;
  limits.set_label("swath coverage offset").set_scale(0.01).set_decimals(2).add_range(0u, 1000u);
  return limits;
}

TEST_F(LimitFailureTextTest, BoundsAreShownInTheActiveUnitSystem) {
  struct Case {
    const char* what;
    ValueLimits<float> limits;
    float value;
    int metric;
    const char* message;
  };
  const Case cases[] = {
      {"English", row_spacing(0), 5.0f, 0, "The row spacing must be between 6 and 240 in."},
      {"English above", row_spacing(0), 241.0f, 0, "The row spacing must be between 6 and 240 in."},
      {"metric", row_spacing(0), 5.0f, 1, "The row spacing must be between 15 and 610 cm."},
      {"English, 1 decimal", row_spacing(1), 300.0f, 0, "The row spacing must be between 6.0 and 240.0 in."},
      {"metric, 1 decimal", row_spacing(1), 300.0f, 1, "The row spacing must be between 15.2 and 609.6 cm."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    metric_units_shown.store(c.metric);
    EXPECT_EQ(c.limits.validate(c.value).message, c.message);
    EXPECT_TRUE(c.limits.validate(10.0f).ok);
  }
}

TEST_F(LimitFailureTextTest, AScaledRangeWithoutUnitsReadsTheSameInBothSystems) {
  const ValueLimits<unsigned int> limits = coverage_offset();
  EXPECT_TRUE(limits.validate(1000u).ok);
  for (const int metric : {0, 1}) {
    metric_units_shown.store(metric);
    EXPECT_EQ(limits.validate(1001u).message, "The swath coverage offset must be between 0.00 and 10.00.");
  }
}

TEST_F(LimitFailureTextTest, TheMetricRecordSuppliesNameUnitsAndDecimals) {
  ValueLimits<double> limits;
  limits.set_labels("seeds per pound", "seeds per kilogram").add_range(0.0, 100000.0);
  limits.english_text.units = "lb";
  limits.metric_text.decimals = 1;
  metric_units_shown.store(1);
  EXPECT_EQ(limits.validate(-1.0).message, "The seeds per kilogram must be between 0.0 and 100000.0.");
  metric_units_shown.store(0);
  EXPECT_EQ(limits.validate(-1.0).message, "The seeds per pound must be between 0 and 100000 lb.");
  ValueLimits<double> unlabelled;
  unlabelled.add_range(1.0, 2.0);
  EXPECT_EQ(unlabelled.validate(3.0).message, "The value must be between 1 and 2.");
}

TEST_F(LimitFailureTextTest, BoundsConvertExactlyFromTheirType) {
  ValueLimits<float> tenth;
  tenth.set_label("gain").set_decimals(10).add_range(0.1f, 0.1f);
  EXPECT_EQ(tenth.validate(1.0f).message, "The gain must be between 0.1000000015 and 0.1000000015.");
  ValueLimits<unsigned int> largest;
  largest.set_label("count").add_range(4294967295u, 4294967295u);
  EXPECT_EQ(largest.validate(0u).message, "The count must be between 4294967295 and 4294967295.");
  ValueLimits<int> offset;
  offset.set_label("offset").set_units(0.3048f, "ft", "m").add_range(-250, 250);
  EXPECT_EQ(offset.validate(251).message, "The offset must be between -250 and 250 ft.");
  metric_units_shown.store(1);
  EXPECT_EQ(offset.validate(251).message, "The offset must be between -76 and 76 m.");
  ValueLimits<bool> flag;
  flag.set_label("flag").add_range(true, true);
  EXPECT_EQ(flag.validate(false).message, "The flag must be between 1 and 1.");
}

TEST_F(LimitFailureTextTest, ANegativeDecimalCountPrintsAsPrintfHasIt) {
  ValueLimits<double> limits;
  limits.set_label("rate").set_decimals(-1).add_range(0.5, 1.0);
  EXPECT_EQ(limits.validate(2.0).message, "The rate must be between 0.500000 and 1.000000.");
}

TEST_F(LimitFailureTextTest, ASentenceNeverMixesTheUnitSystemsWhileTheSettingChanges) {
  ValueLimits<float> limits = row_spacing(0);
  limits.set_labels("row spacing", "metric row spacing");
  std::atomic<bool> stop{false};
  std::thread switcher([&stop] {
    for (int units = 0; !stop.load(); units = 1 - units) metric_units_shown.store(units, std::memory_order_relaxed);
  });
  int mixed = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::string message = limits.validate(5.0f).message;
    if (message != "The row spacing must be between 6 and 240 in." &&
        message != "The metric row spacing must be between 15 and 610 cm.") {
      ++mixed;
    }
  }
  stop.store(true);
  switcher.join();
  EXPECT_EQ(mixed, 0);
}

}  // namespace
