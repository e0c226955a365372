// Thread load: the window in whole seconds, the periods recorded, the
// percentage and the pace of the reports.
#include "profiling/load_profiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "profiling_fixture.h"

namespace {

using LoadProfilerTest = ProfilingTest;

TEST_F(LoadProfilerTest, TheWindowIsTakenInWholeSeconds) {
  const struct {
    float seconds;
    int64_t window_us;
  } cases[] = {{1.0f, 1000000}, {1.5f, 1000000}, {2.99f, 2000000}, {0.5f, 0}, {-3.0f, 0}, {NAN, 0}, {1e30f, 2147483648000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(LoadProfiler("t", c.seconds, clock_).window_us(), c.window_us);
  }
}

// A worker loop whose turns wait, then work for busy_us, each turn one second.
TEST_F(LoadProfilerTest, ReportsTheBusyShareOfTheLastWindow) {
  const struct {
    int64_t busy_us;
    const char* line;
  } cases[] = {
      {250000, "PROFILE: Comm thread: 25.00%\n"},
      {500000, "PROFILE: Comm thread: 50.00%\n"},
      {1000000, "PROFILE: Comm thread: 100.00%\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.busy_us);
    clock_.set_monotonic_us(kClockStartUs);
    LoadProfiler load("Comm thread", 1.0f, clock_);
    std::vector<std::string> reports_after_turn;
    for (int turn = 1; turn <= 5; ++turn) {
      load.end();
      clock_.advance_us(1000000 - c.busy_us);  // the inbox wait
      load.begin();
      clock_.advance_us(c.busy_us);
    }
    load.end();
    // The first end reports at once; later ones once more than a window has
    // passed since the previous report, so every other second.
    EXPECT_EQ(take_log_lines(), std::vector<std::string>(3, c.line));
    EXPECT_EQ(load.busy_us(), c.busy_us);
  }
}

TEST_F(LoadProfilerTest, OnlyPeriodsBegunWithinTheWindowCount) {
  LoadProfiler load("Mapping thread", 1.0f, clock_);
  load.begin();
  clock_.advance_us(900000);
  load.end();
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"PROFILE: Mapping thread: 90.00%\n"});
  clock_.advance_us(100000);
  EXPECT_EQ(load.busy_us(), 900000);  // begun exactly one window ago
  clock_.advance_us(1);
  EXPECT_EQ(load.busy_us(), 0);
  EXPECT_FLOAT_EQ(load.load_percent(), 0.0f);
}

TEST_F(LoadProfilerTest, AnEndWithoutABeginRecordsNothing) {
  LoadProfiler load("Planter Control thread", 1.0f, clock_);
  load.end();
  clock_.advance_us(300000);
  load.end();
  EXPECT_EQ(load.busy_us(), 0);
  EXPECT_TRUE(take_log_lines().empty());

  load.begin();
  clock_.advance_us(100000);
  load.end();
  clock_.advance_us(100000);
  load.end();  // the period was recorded once
  EXPECT_EQ(load.busy_us(), 100000);
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"PROFILE: Planter Control thread: 10.00%\n"});
}

}  // namespace
