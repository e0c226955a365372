// Timed sections: their lines with option profile, and silence without it.
#include "profiling/profiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiling_fixture.h"

namespace {

using ProfilerTest = ProfilingTest;

// A clock that must not be read.
class UnreadClock final : public ClockSource {
 public:
  // Both ways to read the time fail the test, so it doesn't matter which one the profiler would
  // use.
  int64_t monotonic_us() override { return fail(); }
  int64_t wall_us() override { return fail(); }

 private:
  // Returns 1 and not 0: the marks are expected to be 0, so a reading that got through would fail
  // those checks as well.
  static int64_t fail() {
    ADD_FAILURE() << "the clock was read with option profile off";
    return 1;
  }
};

TEST_F(ProfilerTest, ChainedSectionsLogTheirTimesInSeconds) {
  opt::profile = 1;
  clock_.set_monotonic_us(12500000);
  // Each call returns its own clock reading as the mark for the next stop, so the sections join
  // without a gap: 12.5 s, 12.75 s, then 13.984567 s.
  int64_t mark = Profiler::start("load", clock_);
  EXPECT_EQ(mark, 12500000);
  clock_.advance_us(250000);
  mark = Profiler::stop("load", "Read file", mark, clock_);
  EXPECT_EQ(mark, 12750000);
  // Times are logged to the millisecond: 1.234567 s shows as 1.235 and the clock's 13.984567 s as
  // 13.985.
  clock_.advance_us(1234567);
  EXPECT_EQ(Profiler::stop("load", "Parse", mark, clock_), 13984567);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "Profile:  12.500  load  Start\n",
                                  "Profile:  12.750  load  Read file  0.250\n",
                                  "Profile:  13.985  load  Parse  1.235\n",
                              }));
}

TEST_F(ProfilerTest, WithoutTheOptionNothingIsReadOrLogged) {
  UnreadClock unread_clock;
  int64_t mark = Profiler::start("load", unread_clock);
  EXPECT_EQ(mark, 0);
  // The mark of 0 is handed on as a caller would do it, since callers don't check the option
  // themselves.
  mark = Profiler::stop("load", "Read file", mark, unread_clock);
  EXPECT_EQ(mark, 0);
  EXPECT_EQ(Profiler::stop("load", "Parse", mark, unread_clock), 0);
  EXPECT_TRUE(take_log_lines().empty());
}

}  // namespace
