// The data processing thread's performance work, one step per loop turn:
// the thread scan on a one-second tick, a performance report when more than
// 15 s or more than perf_interval seconds have passed since the previous
// one, and the memory statistics tick once a minute.
#pragma once

#include <cstdint>
#include <memory>

#include "dataproc/events/performance_data_event.h"
#include "profiling/mem_stats_dumper.h"
#include "profiling/perf_stats.h"

class PerformanceReporting {
 public:
  static constexpr int64_t kTickUs = 1000000;
  static constexpr int64_t kLongestReportIntervalUs = 15000000;
  static constexpr int64_t kMemoryTickUs = 60000000;

  // now_us: the program clock when the thread starts.
  explicit PerformanceReporting(int64_t now_us, ClockSource& clock = system_clock_source());

  // Runs what is due at now_us. Returns the event to publish when a report
  // filled a message (with option force_protobuf_field_map or
  // send_companion_data), else null.
  std::shared_ptr<veltrin::event::PerformanceDataEvent> step(int64_t now_us);

  PerfStats& stats() { return stats_; }
  // The display setting log_memory_stats.
  void set_memory_stats_enabled(bool on) { memory_.set_enabled(on); }

 private:
  bool report_due(int64_t now_us) const;

  PerfStats stats_;
  MemStatsDumper memory_;
  int64_t last_tick_;
  int64_t last_report_;
  int64_t last_memory_tick_;
};
