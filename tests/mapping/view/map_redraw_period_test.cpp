// The map tile's refresh period steps with the display load, with
// hysteresis between the steps.
#include "mapping/view/map_redraw_period.h"

#include <gtest/gtest.h>

namespace {

using namespace veltrin::mapping;

// Checks next_map_redraw_period_us, which picks the next period from the present one and the load,
// so a case holds both.
struct PeriodCase {
  int64_t period_us;
  double load;
  int64_t expected_us;
};

TEST(MapRedrawPeriodTest, FollowsTheLoadTable) {
  // The limits depend on the present step: fast holds up to 2.5, while slow returns to fast only
  // below 2.2. Fast can also jump straight to slow, as at 3.6.
  const PeriodCase cases[] = {
      {kMapRedrawSlowUs, 2.19, kMapRedrawFastUs},    {kMapRedrawSlowUs, 2.2, kMapRedrawMediumUs},
      {kMapRedrawSlowUs, 3.19, kMapRedrawMediumUs},  {kMapRedrawSlowUs, 3.2, kMapRedrawSlowUs},
      {kMapRedrawMediumUs, 2.19, kMapRedrawFastUs},  {kMapRedrawMediumUs, 2.2, kMapRedrawMediumUs},
      {kMapRedrawMediumUs, 3.5, kMapRedrawMediumUs}, {kMapRedrawMediumUs, 3.51, kMapRedrawSlowUs},
      {kMapRedrawFastUs, 2.5, kMapRedrawFastUs},     {kMapRedrawFastUs, 2.6, kMapRedrawMediumUs},
      {kMapRedrawFastUs, 3.5, kMapRedrawMediumUs},   {kMapRedrawFastUs, 3.6, kMapRedrawSlowUs},
      {kMapRedrawFastUs, 0.0, kMapRedrawFastUs},
  };
  for (const PeriodCase& c : cases) {
    EXPECT_EQ(next_map_redraw_period_us(c.period_us, c.load), c.expected_us) << c.period_us << " at " << c.load;
  }
}

TEST(MapRedrawPeriodTest, StaysAtTheMiddleStepUntilTheLoadLeavesItsBand) {
  int64_t period = kMapRedrawFastUs;
  period = next_map_redraw_period_us(period, 2.6);
  EXPECT_EQ(period, kMapRedrawMediumUs);
  // Each result feeds the next call. From the fast step 2.5 would have stayed fast, and from the
  // slow step 3.5 would have stayed slow; from the middle both stay there.
  for (double load : {2.5, 2.2, 3.0, 3.5}) {
    period = next_map_redraw_period_us(period, load);
    EXPECT_EQ(period, kMapRedrawMediumUs) << load;
  }
  EXPECT_EQ(next_map_redraw_period_us(period, 2.1), kMapRedrawFastUs);
}

}  // namespace
