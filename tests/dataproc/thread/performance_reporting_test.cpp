// The data processing thread's pacing of the performance reports, their
// message and event, the thread scan tick and the memory statistics tick.
#include "dataproc/thread/performance_reporting.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/temp_dir.h"

namespace {

constexpr int64_t kSecond = 1000000;
constexpr int64_t kThreadStartUs = 50 * kSecond;

class PerformanceReportingTest : public CleanOptionsTest {
 protected:
  // Steps at the given seconds after the thread started; returns the
  // seconds at which a PERF values line was written.
  static std::vector<int64_t> report_seconds(PerformanceReporting& reporting, int64_t last_second) {
    std::vector<int64_t> seconds;
    for (int64_t second = 1; second <= last_second; ++second) {
      reporting.step(kThreadStartUs + second * kSecond);
      for (const std::string& line : take_log_lines()) {
        if (line.rfind("PERF;0.00", 0) == 0) seconds.push_back(second);
      }
    }
    return seconds;
  }

  TempDir dir_;
  ScopedWorkingDir working_dir_{dir_.path()};
};

TEST_F(PerformanceReportingTest, ReportsComeAtTheShorterOfPerfIntervalAnd15Seconds) {
  const struct {
    int perf_interval;
    std::vector<int64_t> seconds;
  } cases[] = {
      {2, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33}},
      {15, {16, 32}},
      {20, {16, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.perf_interval);
    opt::perf_interval = c.perf_interval;
    PerformanceReporting reporting(kThreadStartUs);
    EXPECT_EQ(report_seconds(reporting, 33), c.seconds);
  }
}

TEST_F(PerformanceReportingTest, AMessageIsFilledAndPublishedOnlyForItsUsers) {
  const struct {
    int send_companion_data;
    int force_protobuf_field_map;
    bool event;
  } cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.send_companion_data << c.force_protobuf_field_map);
    opt::send_companion_data = c.send_companion_data;
    opt::force_protobuf_field_map = c.force_protobuf_field_map;
    PerformanceReporting reporting(kThreadStartUs);
    EXPECT_EQ(reporting.step(kThreadStartUs + 15 * kSecond), nullptr);  // not yet due
    const auto event = reporting.step(kThreadStartUs + 16 * kSecond);
    EXPECT_EQ(take_log_lines(),
              (std::vector<std::string>{"PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP\n", "PERF;0.00;0.00;0.00;0.00;0;0\n"}));
    ASSERT_EQ(event != nullptr, c.event);
    if (!event) continue;
    const veltrin::protobuf::PerformanceData& message = event->message();
    EXPECT_TRUE(message.has_cpu_usage_x100());
    EXPECT_EQ(message.cpu_usage_x100(), 0u);
    EXPECT_TRUE(message.has_disk_usage_x100());
    EXPECT_EQ(message.disk_usage_x100(), 0u);
    EXPECT_EQ(message.disk_size_mb(), 1907u);
    EXPECT_FALSE(message.has_memory_usage_kb());
    EXPECT_FALSE(message.has_disk_stats());
  }
}

TEST_F(PerformanceReportingTest, ThreadsAreScannedOnTheOneSecondTick) {
  opt::d_thread_perf = 1;
  opt::perf_interval = 2;
  PerformanceReporting reporting(kThreadStartUs);
  reporting.step(kThreadStartUs + kSecond);  // not more than a second: no scan
  EXPECT_TRUE(reporting.stats().tasks().empty());
  reporting.step(kThreadStartUs + 3 * kSecond);  // the scan comes before the report
  const std::vector<std::string> lines = take_log_lines();
  ASSERT_EQ(lines.size(), 2u);
  if (reporting.stats().tasks().empty()) GTEST_SKIP() << "no /proc/self/task here";
  EXPECT_NE(lines[0].find(";" + std::to_string(::getpid()) + "-3"), std::string::npos) << lines[0];
}

TEST_F(PerformanceReportingTest, MemoryStatisticsAreTickedOnceAMinute) {
  opt::d_mem_stats = 1;
  PerformanceReporting reporting(kThreadStartUs);
  const auto dumps = [&] {
    std::error_code error;
    return std::distance(std::filesystem::directory_iterator(dir_.file("memstats"), error),
                         std::filesystem::directory_iterator());
  };
  reporting.step(kThreadStartUs + 60 * kSecond);
  EXPECT_EQ(dumps(), 0);
  reporting.step(kThreadStartUs + 61 * kSecond);
  EXPECT_EQ(dumps(), 1);
}

}  // namespace
