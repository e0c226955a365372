// The data processing thread's performance reports, their message and
// event, the thread scan and the memory statistics tick.
#include "dataproc/thread/performance/performance_reporting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/numbered.h"
#include "support/temp_dir.h"

namespace {

// Drives the performance reporting object with times handed in by the test, so reports and dumps
// come without waiting. Log lines are taken back as text and compared, and the published message
// is read from the returned event. The tests differ in what comes first: one reports without a
// sample, one samples before it reports, and one runs the memory step alone. Times are in
// microseconds.
constexpr int64_t kSecond = 1000000;
// Given to the constructor as the start, with the later times counted from it. A value other than
// 0 shows up code that takes the clock reading for the time since the start.
constexpr int64_t kThreadStartUs = 50 * kSecond;

// The tests run inside a directory of their own, where the memory dumps land. dir_ is declared
// first, so it exists before it is entered and is removed after it was left.
class PerformanceReportingTest : public CleanOptionsTest {
 protected:
  TempDir dir_;
  ScopedWorkingDir working_dir_{dir_.path()};
};

TEST_F(PerformanceReportingTest, AMessageIsFilledWithTheDiskFiguresAndPublishedOnlyForItsUsers) {
  // The log lines must be the same in both passes; the flag decides just whether an event is
  // returned.
  for (const bool with_event : {true, false}) {
    SCOPED_TRACE(with_event);
    PerformanceReporting reporting(kThreadStartUs);
    // The expected figures follow from these: 0.4375 is 43.75 percent and rounds to 44, and
    // 2,000,000,000 bytes divided by 1,048,576 give 1907 whole megabytes.
    const auto event = reporting.report(DiskUsage{0.4375, 2'000'000'000}, with_event, kThreadStartUs + 16 * kSecond);
    EXPECT_EQ(take_log_lines(),
              (std::vector<std::string>{"PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP\n", "PERF;0.00;0.00;0.00;0.00;0;0\n"}));
    ASSERT_EQ(event != nullptr, with_event);
    // Without an event there is no message to look at, and the null pointer must not be used.
    if (!event) continue;
    const veltrin::protobuf::PerformanceData& message = event->message();
    // No sample was taken, yet the processor figure is set, to 0, while memory and disk statistics
    // are left out. Readers of the message can tell the two cases apart by the has_ functions.
    EXPECT_TRUE(message.has_cpu_usage_x100());
    EXPECT_EQ(message.cpu_usage_x100(), 0u);
    EXPECT_TRUE(message.has_disk_usage_x100());
    EXPECT_EQ(message.disk_usage_x100(), 44u);
    EXPECT_EQ(message.disk_size_mb(), 1907u);
    EXPECT_FALSE(message.has_memory_usage_kb());
    EXPECT_FALSE(message.has_disk_stats());
  }
}

TEST_F(PerformanceReportingTest, TheReportShowsTheThreadsOfTheLastSample) {
  opt::d_thread_perf = 1;
  PerformanceReporting reporting(kThreadStartUs);
  EXPECT_TRUE(reporting.stats().tasks().empty());
  // The thread list is empty until the first sample, and the report shows what that sample found.
  reporting.sample();
  reporting.report(DiskUsage{}, false, kThreadStartUs + 3 * kSecond);
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 2u);
  // Where the system offers no thread list, the sample finds nothing and the last check would have
  // nothing to look for.
  if (reporting.stats().tasks().empty()) GTEST_SKIP() << "no /proc/self/task here";
  // On Linux the main thread's id equals the process id, so getpid() names a thread that must be
  // in the list.
  EXPECT_NE(lines[0].find(numbered(";", ::getpid()) + "-3"), std::string::npos) << lines[0];
}

TEST_F(PerformanceReportingTest, MemoryStatisticsAreDumpedWhenAMinutePassed) {
  opt::d_mem_stats = 1;
  PerformanceReporting reporting(kThreadStartUs);
  const auto dumps = [&] {
    // With the error code, a missing directory gives an empty range instead of an exception, so no
    // dumps count as 0.
    std::error_code error;
    return std::distance(std::filesystem::directory_iterator(dir_.file("memstats"), error),
                         std::filesystem::directory_iterator());
  };
  // 61 s after the start is just past the minute, so this one step must write exactly one entry.
  reporting.memory_step(kThreadStartUs + 61 * kSecond);
  EXPECT_EQ(dumps(), 1);
}

}  // namespace
