// The planting season of a date for several season start months.
#include "config/crops/planting_season.h"

#include <gtest/gtest.h>

namespace veltrin::config {
namespace {

// A month before the start month counts towards the year before. With start month 7, 2017-06 gives
// 2016 and 2017-07 gives 2017. With start month 1 no month comes earlier, so the season equals the
// calendar year.
TEST(PlantingSeasonTest, MonthsBeforeTheStartMonthBelongToTheSeasonBefore) {
  const struct {
    uint32_t start_month;
    int year;
    int month;
    int season;
  } cases[] = {
      {7, 2017, 3, 2016},  {7, 2017, 6, 2016},   {7, 2017, 7, 2017},   {7, 2017, 12, 2017}, {1, 2017, 1, 2017},
      {1, 2017, 12, 2017}, {12, 2017, 11, 2016}, {12, 2017, 12, 2017}, {2, 2000, 1, 1999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " from month " << c.start_month);
    EXPECT_EQ(planting_season(c.year, c.month, c.start_month), c.season);
  }
}

}  // namespace
}  // namespace veltrin::config
