// PerfStats: the performance sampler of the data processing thread. Each
// report writes a "PERF" values line into the debug log, preceded by a
// column header line before the 1st, 32nd, 63rd... report: the process
// total first, then one CPU column per thread of the process. Given a
// performance message, the report fills it with the same figures, the
// communication health counters received since the previous filled report
// and the disk figures. Runs on one thread; no locking.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "io/disk_usage.h"
#include "profiling/performance_data_message.h"
#include "profiling/task_stats.h"

// The counters the data communication thread sends about once a second.
struct CommHealthCounts {
  uint32_t long_frames = 0;
  uint32_t longest_frame_ms = 0;
  uint32_t gps_packets_dropped = 0;
  uint32_t motor_command_packets_dropped = 0;
};

class PerfStats {
 public:
  static constexpr int32_t kReportsPerHeader = 31;

  // task_folder lists one entry per thread of the process.
  explicit PerfStats(std::string task_folder = "/proc/self/task");

  // With option d_thread_perf, adds a column for every thread listed in the
  // task folder that has none yet; columns are never removed.
  void scan_tasks();

  // Adds the counts of one report of the data communication thread.
  void add_comm_stats(const CommHealthCounts& counts);

  // Writes the PERF lines; fills the message when one is given, which also
  // starts the communication counters again from 0.
  void report(const DiskUsage& disk, veltrin::protobuf::PerformanceData* message);

  // The figures their readers fill before a report.
  TaskStats& total() { return total_; }
  std::map<std::string, TaskStats>& tasks() { return tasks_; }
  void set_disk_counters(const DiskCounters& counters) { disk_now_ = counters; }

 private:
  void write_header() const;
  void write_values() const;
  void fill_message(const DiskUsage& disk, veltrin::protobuf::PerformanceData& message) const;

  std::string task_folder_;
  std::map<std::string, TaskStats> tasks_;
  TaskStats total_;
  int32_t report_count_ = 0;
  DiskCounters disk_now_{};
  DiskCounters disk_prev_{};
  uint64_t long_frames_ = 0;
  uint32_t longest_frame_ms_ = 0;
  uint64_t gps_packets_dropped_ = 0;
  uint64_t motor_command_packets_dropped_ = 0;
};
