/*
 * Checks the real clocks against one another and against the host's, with bounds of a second or
 * more where two wall clocks are read in turn. The wall clock readings share one offset for the
 * whole process, which set_wall_clock_us changes and clear_wall_clock_offset removes. A test that
 * sets it must clear it before it ends, or later tests in the same process would read shifted
 * time.
 */
#include "platform/clock.h"

#include <glib.h>
#include <gtest/gtest.h>

#include "platform/clock_source.h"

TEST(ClockTest, SplitsProgramClockIntoSecondsAndMicroseconds) {
  struct Case {
    int64_t time_us;
    int32_t seconds;
    int32_t microseconds;
  };
  // The cases sit on both sides of a full second: 1999999 is 1 second and 999999 microseconds, so
  // the remainder never reaches 1000000.
  for (const Case& c : {Case{0, 0, 0}, Case{999999, 0, 999999}, Case{1000000, 1, 0}, Case{1999999, 1, 999999}}) {
    SCOPED_TRACE(c.time_us);
    const TimePair pair = split_time_us(c.time_us);
    EXPECT_EQ(pair.seconds, c.seconds);
    EXPECT_EQ(pair.microseconds, c.microseconds);
  }
}

TEST(ClockTest, MonotonicClocksNeverGoBack) {
  int64_t stored = 0;
  int64_t previous_program = get_monotonic_time_us(&stored);
  EXPECT_EQ(stored, previous_program);
  int64_t previous_steady = steady_time_us();
  for (int i = 0; i < 1000; ++i) {
    const int64_t program = get_monotonic_time_us();
    const int64_t steady = steady_time_us();
    // Equal readings are allowed, since two calls can fall within the same microsecond.
    ASSERT_GE(program, previous_program);
    ASSERT_GE(steady, previous_steady);
    previous_program = program;
    previous_steady = steady;
  }
}

TEST(ClockTest, WallClocksAgreeOnUnits) {
  const int64_t ms = system_time_ms();
  const int64_t us = system_time_us();
  const int64_t wall = get_current_time_us();
  // Compared in milliseconds, so 1000 is one second, the same slack as the 1e6 microseconds below.
  EXPECT_NEAR(static_cast<double>(us / 1000), static_cast<double>(ms), 1000.0);
  EXPECT_NEAR(static_cast<double>(wall), static_cast<double>(us), 1e6);
  EXPECT_GT(wall, int64_t{1600000000} * 1000000);  // after 2020
}

TEST(ClockTest, SystemClockSourceReadsTheProgramAndWallClocks) {
  ClockSource& clock = system_clock_source();
  const int64_t program_before = get_monotonic_time_us();
  const int64_t program = clock.monotonic_us();
  EXPECT_GE(program, program_before);
  // The source's reading must fall between two direct ones, which it could not do if it ran on a
  // clock with another origin.
  EXPECT_LE(program, get_monotonic_time_us());
  EXPECT_NEAR(static_cast<double>(clock.wall_us()), static_cast<double>(get_current_time_us()), 1e6);
}

TEST(ClockTest, SettingTheWallClockMovesOnlyTheProcessOffset) {
  // GLib reads the host's clock without the process offset, so it can show that setting the time
  // left the host alone.
  const int64_t host_before = g_get_real_time();
  const int64_t target = 1'767'225'600'000'000;  // 2026-01-01 00:00:00 UTC
  set_wall_clock_us(target);
  const int64_t now = get_current_time_us();
  EXPECT_GE(now, target);
  EXPECT_LT(now - target, 5'000'000);
  EXPECT_LT(system_time_us() - target, 5'000'000);
  EXPECT_LT(system_time_ms() - target / 1000, 5'000);
  EXPECT_LT(system_clock_source().wall_us() - target, 5'000'000);
  // The host's clock is untouched.
  EXPECT_LT(g_get_real_time() - host_before, 5'000'000);
  EXPECT_NE(wall_clock_offset_us(), 0);
  clear_wall_clock_offset();
  EXPECT_EQ(wall_clock_offset_us(), 0);
  EXPECT_LT(get_current_time_us() - g_get_real_time(), 5'000'000);
}
