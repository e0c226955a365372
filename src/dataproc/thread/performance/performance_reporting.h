// The data processing thread's performance work, in the three calls its
// periodic tasks make: the thread scan each second, the performance report
// and the memory statistics tick once a minute. The tasks pace them.
#pragma once

#include <cstdint>
#include <memory>

#include "dataproc/events/performance_data_event.h"
#include "profiling/mem_stats_dumper.h"
#include "profiling/perf_stats.h"

class PerformanceReporting {
 public:
  // now_us: the program clock when the thread starts.
  explicit PerformanceReporting(int64_t now_us, ClockSource& clock = system_clock_source());

  void sample() { stats_.scan_tasks(); }
  // Writes the report with the data drive's figures; with with_event it
  // also fills a message and returns its event to publish, else null.
  std::shared_ptr<veltrin::event::PerformanceDataEvent> report(const DiskUsage& disk, bool with_event, int64_t now_us);
  void memory_step(int64_t now_us) { memory_.tick(now_us); }

  PerfStats& stats() { return stats_; }
  // The display setting log_memory_stats.
  void set_memory_stats_enabled(bool on) { memory_.set_enabled(on); }

 private:
  PerfStats stats_;
  MemStatsDumper memory_;
};
