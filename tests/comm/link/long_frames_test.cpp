// Long frames: the threshold of frame length plus 12 ms and the count of
// the last 30 minutes.
#include "comm/link/long_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/debug_log_lines.h"

namespace {

TEST(LongFramesTest, APassMoreThanTwelveMillisecondsLateIsLongAndLogged) {
  take_log_lines();
  struct Case {
    int64_t elapsed_us;
    int frame_ms;
    bool long_frame;
  };
  const Case cases[] = {
      {52'000, 40, false}, {52'001, 40, true},  {53'000, 40, true},
      {10'000, 40, false}, {22'000, 10, false}, {22'500, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed_us);
    Comm::LongFrames frames;
    EXPECT_EQ(frames.check(c.elapsed_us, c.frame_ms, 0), c.long_frame);
    const auto lines = take_log_lines();
    EXPECT_EQ(lines.size(), c.long_frame ? 1U : 0U);
  }
  Comm::LongFrames frames;
  frames.check(53'000, 40, 0);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Long frame = 0.053000s, expected = 40ms\n"});
}

TEST(LongFramesTest, TheReportCountsOnlyTheLastThirtyMinutes) {
  take_log_lines();
  Comm::LongFrames frames;
  constexpr int64_t kSecond = 1'000'000;
  frames.check(60'000, 40, 10 * kSecond);
  frames.check(60'000, 40, 1000 * kSecond);
  frames.check(60'000, 40, 1700 * kSecond);
  take_log_lines();
  frames.report(1810 * kSecond);  // the first is 1800 s old: still counted
  frames.report(1811 * kSecond);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{"COMM: long frames in last 30 minutes: 3\n",
                                                        "COMM: long frames in last 30 minutes: 2\n"}));
}

}  // namespace
