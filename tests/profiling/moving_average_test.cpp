// Means over the last N samples.
#include "profiling/moving_average.h"

#include <gtest/gtest.h>

namespace {

// The window slides: the fourth sample pushes out the 1, so the mean is 15 / 3.
TEST(MovingAverageTest, KeepsTheNewestSamplesOfItsSize) {
  MovingAverage average(3);
  EXPECT_FLOAT_EQ(average.average(), 0.0f);
  for (const float sample : {1.0f, 2.0f, 3.0f, 10.0f}) average.add(sample);
  EXPECT_EQ(average.count(), 3);
  EXPECT_FLOAT_EQ(average.average(), 5.0f);  // 2, 3 and 10
  // Shrinking drops the oldest sample: 3 and 10 stay, and 13 / 2 is 6.5.
  average.set_size(2);
  EXPECT_EQ(average.count(), 2);
  EXPECT_FLOAT_EQ(average.average(), 6.5f);
  // Growing brings nothing back. With 1.5 added the sum is 14.5 over the three samples held, not
  // over the size of 30.
  average.set_size(30);
  average.add(1.5f);
  EXPECT_EQ(average.count(), 3);
  EXPECT_FLOAT_EQ(average.average(), 14.5f / 3.0f);
}

TEST(MovingAverageTest, ASizeOfZeroOrLessKeepsNothing) {
  for (const int32_t size : {0, -1}) {
    SCOPED_TRACE(size);
    MovingAverage average(3);
    average.add(4.0f);
    // The 4 added before must go as well, and the mean of an empty window must read as 0 instead
    // of dividing by a count of zero.
    average.set_size(size);
    EXPECT_EQ(average.count(), 0);
    average.add(8.0f);
    EXPECT_EQ(average.count(), 0);
    EXPECT_FLOAT_EQ(average.average(), 0.0f);
  }
}

}  // namespace
