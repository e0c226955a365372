// The population sample as a running sum: its default, what a valid sample
// adds, adds n times and takes away again, and the invalid sample that
// changes nothing.
#include "dataproc/population/population_sample.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Leaving out the flags gives kSampleDefaultFlags, which the default-sample test expects to count
// as valid.
PopulationSample sum_case_sample(double seeds, double seed_s, double feet, float distance_s,
                                 uint8_t flags = kSampleDefaultFlags) {
  PopulationSample sample;
  sample.seed_count = seeds;
  sample.seed_interval = seed_s;
  sample.distance_ft = feet;
  sample.distance_interval = distance_s;
  sample.flags = flags;
  return sample;
}

// The sums build up rounding error, so the numbers compare within 4 ULPs. NaN equals nothing here,
// so a sum spoiled by NaN fails.
void expect_population_sum(const PopulationSample& actual, const PopulationSample& expected) {
  EXPECT_DOUBLE_EQ(actual.seed_count, expected.seed_count);
  EXPECT_DOUBLE_EQ(actual.seed_interval, expected.seed_interval);
  EXPECT_DOUBLE_EQ(actual.distance_ft, expected.distance_ft);
  EXPECT_FLOAT_EQ(actual.distance_interval, expected.distance_interval);
  EXPECT_EQ(actual.flags, expected.flags);
}

// Every number is nonzero, so a lost or doubled field shows. Tests change copies of it.
const PopulationSample kPopulationRunningSum = sum_case_sample(412.0, 20.4, 301.7, 20.1f);

}  // namespace

TEST(PopulationSampleTest, DefaultHoldsNoNumbersAndCountsAsValid) {
  const PopulationSample sample;
  expect_population_sum(sample, sum_case_sample(0.0, 0.0, 0.0, 0.0f, 0x18));
  EXPECT_TRUE(sample_valid(sample));
}

TEST(PopulationSampleTest, AnInvalidSampleNeverChangesASum) {
  // NaN sticks: had any of the three calls used this count, no later subtraction could bring the
  // sum back.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 0xEF sets every bit but 0x10, so the other bits together must not make a sample valid.
  for (const uint8_t flags : {uint8_t{0x00}, uint8_t{0x0F}, uint8_t{0xEF}}) {
    SCOPED_TRACE(int{flags});
    const PopulationSample invalid = sum_case_sample(nan, 3.0, 17.0, 1.0f, flags);
    PopulationSample sum = kPopulationRunningSum;
    add_sample(sum, invalid);
    add_sample_weighted(sum, invalid, 3);
    subtract_sample(sum, invalid);
    expect_population_sum(sum, kPopulationRunningSum);
    EXPECT_EQ(count_without(sum, invalid), kPopulationRunningSum.seed_count);
  }
}

TEST(PopulationSampleTest, AddingThreeTimesAtOnceEqualsThreeAdds) {
  const PopulationSample sample = sum_case_sample(12.3, 0.93, 7.1, 0.2f);
  PopulationSample weighted = kPopulationRunningSum;
  add_sample_weighted(weighted, sample, 3);
  PopulationSample repeated = kPopulationRunningSum;
  for (int i = 0; i < 3; ++i) add_sample(repeated, sample);
  expect_population_sum(weighted, repeated);
  // Three times 12.3, 0.93 and 7.1 is 36.9, 2.79 and 21.3; the float goes from 20.1 to 20.7.
  expect_population_sum(weighted, sum_case_sample(412.0 + 36.9, 20.4 + 2.79, 301.7 + 21.3, 20.7f));
}

TEST(PopulationSampleTest, AddingAndSubtractingAValidSampleLeavesTheSum) {
  // The samples carry different flags, yet the sum must keep its own. The second has time but
  // neither seeds nor distance.
  for (const PopulationSample& sample :
       {sum_case_sample(9.0, 1.0, 14.7, 1.0f), sum_case_sample(0.0, 0.05, 0.0, 0.05f, 0x1F),
        sum_case_sample(35.0, 0.98, 7.33, 0.98f, kSampleValid)}) {
    SCOPED_TRACE(sample.seed_count);
    PopulationSample sum = kPopulationRunningSum;
    add_sample(sum, sample);
    EXPECT_DOUBLE_EQ(sum.seed_count, kPopulationRunningSum.seed_count + sample.seed_count);
    // count_without must give the count that subtract_sample then leaves, without changing the sum
    // itself.
    EXPECT_DOUBLE_EQ(count_without(sum, sample), kPopulationRunningSum.seed_count);
    subtract_sample(sum, sample);
    expect_population_sum(sum, kPopulationRunningSum);
  }
}
