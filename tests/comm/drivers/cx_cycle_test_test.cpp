// The cycle test: the seeds it starts from, when it resets the modules and
// when it stops.
#include "comm/drivers/cx_cycle_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace {

constexpr int64_t kCxctStartUs = 20'000'000;
constexpr int64_t kCxctFrameUs = 10'000;

class CxCycleTestTest : public ::testing::Test {
 protected:
  CxCycleTestTest() { take_log_lines(); }

  // Runs the test every frame until end_us; the times of the resets.
  std::vector<int64_t> run_until(int64_t end_us, int64_t answer_every_us = 0) {
    std::vector<int64_t> resets;
    int64_t next_answer = clock_.monotonic_us() + answer_every_us;
    while (clock_.monotonic_us() < end_us) {
      const int64_t now = clock_.monotonic_us();
      if (answer_every_us > 0 && now >= next_answer) {
        cycle_.daisy_status_seen(now);
        next_answer += answer_every_us;
      }
      const int before = resets_;
      cycle_.run(now);
      if (resets_ != before) resets.push_back(now);
      clock_.advance_us(kCxctFrameUs);
    }
    return resets;
  }

  ManualClock clock_{kCxctStartUs};
  int resets_ = 0;
  Comm::CxCycleTest cycle_{clock_, [this] { ++resets_; }};
};

TEST_F(CxCycleTestTest, FirstCallResetsAtOnceAndDrawsTheNextTimeFromTheSeeds) {
  cycle_.run(kCxctStartUs);
  EXPECT_EQ(resets_, 1);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"Seed u=521288629 v=362436069\n"}));
  // First draw: 820856226 * 2.328306435996595e-10 = 0.191120483...; 5e6 times that, truncated.
  EXPECT_EQ(cycle_.next_reset_us(), kCxctStartUs + 955602);
  cycle_.run(kCxctStartUs + 955602);  // not past it yet
  EXPECT_EQ(resets_, 1);
  cycle_.run(kCxctStartUs + 955603);
  EXPECT_EQ(resets_, 2);
}

TEST_F(CxCycleTestTest, SilentDaisyChainStopsTheResetsTenSecondsAfterTheFirstCall) {
  const std::vector<int64_t> resets = run_until(kCxctStartUs + 40'000'000);
  ASSERT_GE(resets.size(), 3u);
  EXPECT_EQ(resets.front(), kCxctStartUs);
  EXPECT_LE(resets.back(), kCxctStartUs + 10'000'000);
  EXPECT_TRUE(cycle_.stopped());
}

TEST_F(CxCycleTestTest, AnsweringDaisyChainKeepsTheResetsGoing) {
  const std::vector<int64_t> resets = run_until(kCxctStartUs + 40'000'000, 5'000'000);
  EXPECT_FALSE(cycle_.stopped());
  EXPECT_GT(resets.back(), kCxctStartUs + 30'000'000);
}

}  // namespace
