// The PERF lines with their header every 31 reports, the thread columns,
// the thread discovery and the performance message of a report.
#include "profiling/perf_stats.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "profiling_fixture.h"
#include "support/temp_dir.h"

namespace {

using veltrin::protobuf::PerformanceData;

// What a report logs when no thread is known and the total is untouched. The last two columns are
// whole numbers, the others have two decimals.
constexpr char kTotalHeader[] = "PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP\n";
constexpr char kZeroValues[] = "PERF;0.00;0.00;0.00;0.00;0;0\n";
// Nothing used of 2,000,000,000 bytes, for the tests that don't look at the disk figures.
constexpr DiskUsage kStorage{0.0, 2000000000};

class PerfStatsTest : public ProfilingTest {
 protected:
  // A task folder that lists the given thread ids.
  std::string task_folder(const std::vector<std::string>& ids) {
    // Creating a folder that already exists is no error, so a test may call this again with the
    // same ids, as the loop over the perf intervals does.
    const std::string folder = dir_.file("task");
    std::filesystem::create_directories(folder);
    for (const std::string& id : ids) std::filesystem::create_directories(folder + "/" + id);
    return folder;
  }

  // Task folders are made under here, so the thread ids come from the test and not from the
  // running process. The name "missing" is not created by any test, which gives a path without
  // threads.
  TempDir dir_;
};

TEST_F(PerfStatsTest, AHeaderPrecedesTheFirstReportAndEvery31st) {
  PerfStats stats(dir_.file("missing"));
  std::vector<std::string> expected;
  // 63 reports are the fewest that show two repeats of the header: it is due at 1, at 1 + 31 = 32
  // and at 32 + 31 = 63.
  for (int report = 1; report <= 63; ++report) {
    if (report == 1 || report == 32 || report == 63) expected.emplace_back(kTotalHeader);
    expected.emplace_back(kZeroValues);
    // Odd reports get a message and even ones get none, so the header count is shown not to depend
    // on it. The temporary message lives until the end of this statement, which covers the call.
    stats.report(kStorage, report % 2 == 0 ? nullptr : std::make_unique<PerformanceData>().get());
  }
  EXPECT_EQ(take_log_lines(), expected);
}

TEST_F(PerfStatsTest, ValuesShowTheTotalAndOneColumnPerThreadInIdOrder) {
  // Intervals 3 and 4 sit on either side of the switch: up to 3 the thread columns show cpu_3 and
  // the suffix -3, from 4 on they show cpu_30 and -30. The total's columns stay the same.
  const struct {
    int perf_interval;
    const char* header;
    const char* values;
  } cases[] = {
      {2, "PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP;100-3;orvane-3\n",
       "PERF;12.35;80.00;250.50;1.25;5000000000;4294967296;7.50;0.25\n"},
      {3, "PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP;100-3;orvane-3\n",
       "PERF;12.35;80.00;250.50;1.25;5000000000;4294967296;7.50;0.25\n"},
      {4, "PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP;100-30;orvane-30\n",
       "PERF;12.35;80.00;250.50;1.25;5000000000;4294967296;17.00;33.33\n"},
      {20, "PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP;100-30;orvane-30\n",
       "PERF;12.35;80.00;250.50;1.25;5000000000;4294967296;17.00;33.33\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.perf_interval);
    opt::perf_interval = c.perf_interval;
    opt::d_thread_perf = 1;
    // The ids are ordered as text, not as numbers: "100" comes before "99", so the column of
    // thread 100 is the first one.
    PerfStats stats(task_folder({"99", "100"}));
    stats.scan_tasks();
    ASSERT_EQ(stats.tasks().size(), 2u);
    TaskStats& total = stats.total();
    // As a float 12.345 lies just above the half, so two decimals give 12.35.
    total.cpu_30 = 12.345f;
    total.idle_30 = 80.0f;
    total.memory_mb = 250.5f;
    total.load_1 = 1.25f;
    total.free_memory = 5000000000;  // sizes beyond 32 bits
    // This is 2 to the power of 32, which would print as 0 if it were cut to 32 bits.
    total.swap = 4294967296;
    stats.tasks().at("100").cpu_3 = 7.5f;
    stats.tasks().at("100").cpu_30 = 17.0f;
    // A thread with a command is headed by it. Thread 100 has none here and is headed by its id.
    stats.tasks().at("99").command = "orvane";
    stats.tasks().at("99").cpu_3 = 0.25f;
    stats.tasks().at("99").cpu_30 = 33.333f;
    stats.report(kStorage, nullptr);
    EXPECT_EQ(take_log_lines(), (std::vector<std::string>{c.header, c.values}));
  }
}

TEST_F(PerfStatsTest, ThreadsAreFoundOnlyWithTheOptionAndNeverForgotten) {
  const std::string folder = task_folder({"7", "12"});
  // The option is still off at this scan, so the two folders that exist must not be picked up.
  PerfStats stats(folder);
  stats.scan_tasks();
  EXPECT_TRUE(stats.tasks().empty());

  // The same object is used on, which shows that the option is read at each scan and not once at
  // construction.
  opt::d_thread_perf = 1;
  stats.scan_tasks();
  // Between the scans thread 7 ends and thread 9 starts. The next scan must add 9 and still keep
  // the column of 7; in text order the columns are 12, 7 and 9.
  std::filesystem::remove(folder + "/7");
  std::filesystem::create_directories(folder + "/9");
  stats.scan_tasks();
  stats.report(kStorage, nullptr);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{
                                  "PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP;12-30;7-30;9-30\n",
                                  "PERF;0.00;0.00;0.00;0.00;0;0;0.00;0.00;0.00\n",
                              }));
}

TEST_F(PerfStatsTest, ThreadsOfThisProcessAreListed) {
  opt::d_thread_perf = 1;
  // Without a path the threads of the running process are listed.
  PerfStats stats;
  stats.scan_tasks();
  if (stats.tasks().empty()) GTEST_SKIP() << "no /proc/self/task here";
  // On Linux the main thread's id equals the process id, so this one entry can be known
  // beforehand. The other threads depend on the test runner.
  EXPECT_EQ(stats.tasks().count(std::to_string(::getpid())), 1u);
  EXPECT_EQ(stats.tasks().count("."), 0u);
  EXPECT_EQ(stats.tasks().count(".."), 0u);
}

TEST_F(PerfStatsTest, AMissingTaskFolderLeavesOnlyTheTotal) {
  opt::d_thread_perf = 1;
  PerfStats stats(dir_.file("missing"));
  // A scan of a folder that isn't there must neither throw nor log: the lines taken below hold
  // just the report.
  stats.scan_tasks();
  stats.report(kStorage, nullptr);
  EXPECT_EQ(take_log_lines(), (std::vector<std::string>{kTotalHeader, kZeroValues}));
}

TEST_F(PerfStatsTest, TheMessageRoundsTheTotalsFigures) {
  // The first two rows sit on either side of a half: 1234.4 goes down and 1234.6 up, 1535 / 1024
  // is just under 1.5 and 1536 / 1024 exactly 1.5. The last row shows that a CPU use of 0 is still
  // sent while a free memory of 0 is left out.
  const struct {
    float cpu_30;
    uint64_t free_memory;
    uint32_t cpu_usage_x100;
    bool has_free;
    uint32_t memory_free_kb;
  } cases[] = {
      {12.344f, 1535, 1234, true, 1},
      {12.346f, 1536, 1235, true, 2},
      {0.0f, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cpu_30);
    PerfStats stats(dir_.file("missing"));
    stats.total().cpu_30 = c.cpu_30;
    stats.total().free_memory = c.free_memory;
    PerformanceData message;
    // The used share 0.256 becomes 25.6 hundredths and rounds to 26. The size is 2000000000 /
    // 1048576 = 1907.3, sent as 1907.
    stats.report(DiskUsage{0.256, 2000000000}, &message);
    EXPECT_TRUE(message.has_cpu_usage_x100());
    EXPECT_EQ(message.cpu_usage_x100(), c.cpu_usage_x100);
    EXPECT_EQ(message.has_memory_free_kb(), c.has_free);
    EXPECT_EQ(message.memory_free_kb(), c.memory_free_kb);
    EXPECT_FALSE(message.has_cpu_idle_x100());
    EXPECT_EQ(message.disk_usage_x100(), 26u);
    EXPECT_EQ(message.disk_size_mb(), 1907u);
  }
}

TEST_F(PerfStatsTest, CommunicationCountersRunUntilAMessageTakesThem) {
  PerfStats stats(dir_.file("missing"));
  // The figures are long frames, the longest frame in ms, dropped GPS packets and dropped motor
  // command packets. Counts add up over the calls while the longest frame takes the maximum: 3 + 2
  // = 5, but max(40, 25) = 40.
  stats.add_comm_stats({3, 40, 1, 0});
  stats.report(kStorage, nullptr);  // no message: the counters keep running
  stats.add_comm_stats({2, 25, 4, 6});
  PerformanceData first;
  stats.report(kStorage, &first);
  EXPECT_EQ(first.long_frame_count(), 5u);
  EXPECT_EQ(first.longest_frame_ms(), 40u);
  EXPECT_EQ(first.du_gps_packets_dropped(), 5u);
  EXPECT_EQ(first.motor_command_packets_dropped(), 6u);

  PerformanceData second;
  // The first message took the counters, so they start again from 0, and figures at 0 are left out
  // of the message.
  stats.report(kStorage, &second);
  EXPECT_FALSE(second.has_long_frame_count());
  EXPECT_FALSE(second.has_longest_frame_ms());
  EXPECT_FALSE(second.has_du_gps_packets_dropped());
  EXPECT_FALSE(second.has_motor_command_packets_dropped());

  // Plain 32-bit sums would wrap here, the second to UINT32_MAX + 1 = 0, and report a flood of
  // dropped packets as none.
  stats.add_comm_stats({UINT32_MAX, 1, UINT32_MAX, 0});
  stats.add_comm_stats({UINT32_MAX, 1, 1, 0});
  PerformanceData full;
  stats.report(kStorage, &full);
  EXPECT_EQ(full.long_frame_count(), UINT32_MAX);  // held at the largest count
  EXPECT_EQ(full.du_gps_packets_dropped(), UINT32_MAX);
}

TEST_F(PerfStatsTest, DiskStatsCarryTheGrowthSinceThePreviousReport) {
  PerfStats stats(dir_.file("missing"));
  // The order is read count, sectors and msec, then the same three for writes. Nothing was
  // reported before, so the first message carries the full values as growth from 0.
  stats.set_disk_counters({10, 80, 5, 3, 24, 2});
  PerformanceData first;
  stats.report(kStorage, &first);
  EXPECT_EQ(first.disk_stats().read_count(), 10u);
  EXPECT_EQ(first.disk_stats().write_msec(), 2u);

  stats.report(kStorage, nullptr);  // a report without a message saves the counters too
  PerformanceData unchanged;
  stats.report(kStorage, &unchanged);
  // When no counter has moved the whole section is left out, not sent empty.
  EXPECT_FALSE(unchanged.has_disk_stats());

  // Just the sectors read move, from 80 to 96. The growth of 16 is sent and the unchanged counters
  // stay absent.
  stats.set_disk_counters({10, 96, 5, 3, 24, 2});
  PerformanceData grown;
  stats.report(kStorage, &grown);
  ASSERT_TRUE(grown.has_disk_stats());
  EXPECT_EQ(grown.disk_stats().read_sectors(), 16u);
  EXPECT_FALSE(grown.disk_stats().has_read_count());
  EXPECT_FALSE(grown.disk_stats().has_write_msec());
}

}  // namespace
