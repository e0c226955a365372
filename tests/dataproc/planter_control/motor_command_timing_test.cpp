// The control delay line between motor control commands.
#include "dataproc/planter_control/motor_command_timing.h"

#include <gtest/gtest.h>

#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/scoped_option.h"

namespace {

// One gap between two commands at a fix rate, and whether it must be logged.
struct MotorTimingCase {
  const char* name;
  int rate_hz;
  int64_t gap_us;
  bool logged;
};

class MotorCommandTimingTest : public CleanOptionsTest, public testing::WithParamInterface<MotorTimingCase> {};

TEST_P(MotorCommandTimingTest, LogsALongGap) {
  const MotorTimingCase& c = GetParam();
  MotorCommandTiming timing;
  // The first call has nothing to compare with, so it logs nothing and just leaves its time for
  // the next call.
  EXPECT_FALSE(timing.note(10'000'000, c.rate_hz, 9'990'000)) << "no previous command";
  // The start time lies 7 us before the command, which is where the 7 in the expected line comes
  // from.
  EXPECT_EQ(timing.note(10'000'000 + c.gap_us, c.rate_hz, 10'000'000 + c.gap_us - 7), c.logged);
  const auto lines = take_log_line_texts();
  if (c.logged) {
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Control Delay PC " + std::to_string(c.gap_us) + " since last, 7 since start");
  } else {
    EXPECT_TRUE(lines.empty());
  }
}

// The limit depends on the rate and is inclusive: 400 ms is logged at 5 Hz, 399,999 us at 10 Hz is
// not. Slow rates allow more, so 500 ms passes quietly at 1 Hz but is logged at 4 Hz.
INSTANTIATE_TEST_SUITE_P(Gaps, MotorCommandTimingTest,
                         testing::Values(MotorTimingCase{"fast_half_second", 4, 500'000, true},
                                         MotorTimingCase{"fast_at_limit", 5, 400'000, true},
                                         MotorTimingCase{"fast_short", 10, 399'999, false},
                                         MotorTimingCase{"slow_half_second", 1, 500'000, false},
                                         MotorTimingCase{"slow_at_limit", 3, 1'200'000, true}),
                         [](const testing::TestParamInfo<MotorTimingCase>& param_info) {
                           return param_info.param.name;
                         });

class MotorCommandTimingOptionTest : public CleanOptionsTest {};

TEST_F(MotorCommandTimingOptionTest, OffLogsNothing) {
  ScopedOption off(opt::d_control_delay, 0);
  MotorCommandTiming timing;
  // This first call gives the next one a previous time; without it the 5 s gap would go unlogged
  // with the option on as well.
  timing.note(0, 1, 0);
  EXPECT_FALSE(timing.note(5'000'000, 1, 5'000'000));
  EXPECT_TRUE(take_log_line_texts().empty());
}

}  // namespace
