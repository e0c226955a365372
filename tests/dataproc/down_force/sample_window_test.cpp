// A row's sample window against a plain queue of the same samples: pushes
// and trims that wrap its ring and make it grow keep the order and sums.
#include "dataproc/down_force/row_load/down_force_windows.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

TEST(SampleWindowTest, WrappingAndGrowingKeepOrderAndSums) {
  SampleWindow window;
  std::deque<DownForceSample> expected;
  // Lengths that stay, shrink and pass the ring's size in turn.
  const std::size_t lengths[] = {10, 3, 10, 62, 1, 312, 6, 312};
  int next = 0;
  for (const std::size_t length : lengths) {
    for (std::size_t i = 0; i < length + 7; ++i, ++next) {
      const DownForceSample sample{static_cast<float>(next), -static_cast<float>(next), 0.5f, 0.0f, 1.0f};
      window.push(sample);
      expected.push_back(sample);
      window.trim(length);
      while (expected.size() > length) expected.pop_front();
    }
    ASSERT_EQ(window.size(), expected.size());
    double loads = 0.0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(window.at(i).load, expected[i].load) << "length " << length << ", sample " << i;
      loads += expected[i].load;
    }
    EXPECT_DOUBLE_EQ(window.load_sum(), loads);
    EXPECT_DOUBLE_EQ(window.margin_sum(), -loads);
    EXPECT_FLOAT_EQ(window.average_ground_contact(), 1.0f);
  }
  window.clear();
  EXPECT_TRUE(window.empty());
  EXPECT_EQ(window.average_load(), 0.0f);
}

}  // namespace
