// A section entry's new manual rate and adjustment, within the limits of
// seeding and of kDose.
#include "config/rates/manual_rate_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "ConnectCommands.pb.h"

namespace {

using veltrin::config::kMaxKdoseManualRate;
using veltrin::config::kMaxSeedingManualRate;
using veltrin::config::manual_rate_change;
using Section = veltrin::protobuf::VariableRateCommand_SectionCommand;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A new rate outside zero to the maximum is refused and not clamped, while an adjustment is
// clamped into that range. The adjustment starts from the accepted new rate if there is one,
// otherwise from the current rate.
TEST(ManualRateChangeTest, RatesStayWithinZeroAndTheMaximum) {
  struct Case {
    const char* name;
    double maximum;
    double current;
    std::optional<double> new_rate;
    std::optional<double> adjustment;
    std::optional<double> rate;
    bool refused;
  };
  // Set then adjust gives 1000 - 2000, clamped to 0, not 28000 from the current rate. A refused -5
  // is dropped, so the adjustment gives 30000 + 100 = 30100 while the refusal is still reported.
  // For kDose, 20 + 490 = 510 becomes 500. An adjustment of zero, NaN or infinity yields no rate
  // and is no refusal.
  const Case cases[] = {
      {"set", kMaxSeedingManualRate, 30000, 35000, {}, 35000, false},
      {"set the maximum", kMaxSeedingManualRate, 30000, 1000000, {}, 1000000, false},
      {"set above", kMaxSeedingManualRate, 30000, 1000001, {}, {}, true},
      {"set below zero", kMaxSeedingManualRate, 30000, -1, {}, {}, true},
      {"set not a number", kMaxSeedingManualRate, 30000, kNaN, {}, {}, true},
      {"raise", kMaxSeedingManualRate, 30000, {}, 500, 30500, false},
      {"lower past zero", kMaxSeedingManualRate, 30000, {}, -40000, 0, false},
      {"raise past the maximum", kMaxSeedingManualRate, 999000, {}, 2000000, 1000000, false},
      {"adjust by zero", kMaxSeedingManualRate, 30000, {}, 0, {}, false},
      {"adjust by not a number", kMaxSeedingManualRate, 30000, {}, kNaN, {}, false},
      {"adjust by infinity", kMaxSeedingManualRate, 30000, {}, kInfinity, {}, false},
      {"set then adjust", kMaxSeedingManualRate, 30000, 1000, -2000, 0, false},
      {"refused set, then adjust", kMaxSeedingManualRate, 30000, -5, 100, 30100, true},
      {"kDose raise past 500", kMaxKdoseManualRate, 20, {}, 490, 500, false},
      {"kDose set above", kMaxKdoseManualRate, 20, 500.5, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Section section;
    // A field is written only if the case gives it, since an absent field and one holding 0 are
    // different inputs.
    if (c.new_rate) section.set_new_manual_rate(*c.new_rate);
    if (c.adjustment) section.set_manual_rate_adjustment(*c.adjustment);
    const veltrin::config::ManualRateChange change = manual_rate_change(c.current, section, c.maximum);
    // An empty optional means that there is no rate to write, which differs from a rate of 0.
    EXPECT_EQ(change.rate, c.rate);
    EXPECT_EQ(change.refused, c.refused);
  }
}

}  // namespace
