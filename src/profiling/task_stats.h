// TaskStats: the performance figures of one thread of the process, or of
// the whole process when its name is empty, and their columns in the PERF
// lines. The readers that measure them are not part of this build, so the
// figures stay 0 unless a caller sets them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "profiling/moving_average.h"

struct PerformanceSample;

struct TaskStats {
  explicit TaskStats(std::string task_name = {}) : name(std::move(task_name)) {}

  // "PERF;CPU30;IDLE30;MEM;LOAD1;FMEM;TSWAP" for the process; for a thread
  // its command name (its id when none is known) with "-3" when
  // perf_interval is 3 s or less, else "-30".
  void append_header(std::string& text) const;

  // "PERF;<cpu_30>;<idle_30>;<memory_mb>;<load_1>;<free_memory>;<swap>" for
  // the process; for a thread cpu_3 or cpu_30 as the header says.
  void append_values(std::string& text) const;

  // The processor, memory and load figures of the performance message.
  void fill_sample(PerformanceSample& sample) const;

  // Short and long averages of the CPU and idle shares (3 and 30 samples).
  MovingAverage cpu_short{3};
  MovingAverage cpu_long{30};
  MovingAverage idle_short{3};
  MovingAverage idle_long{30};

  std::string name;     // thread id; empty for the process
  std::string command;  // the thread's command name, from its reader
  float memory_mb = 0.0f;
  float load_1 = 0.0f;
  float load_5 = 0.0f;
  float load_15 = 0.0f;
  float cpu_3 = 0.0f;
  float cpu_30 = 0.0f;
  float idle_30 = 0.0f;
  uint64_t free_memory = 0;  // bytes
  uint64_t swap = 0;         // bytes
};
