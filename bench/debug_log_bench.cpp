// The cost on the calling thread of queuing a debug-log line, against
// formatting the same line with snprintf. The queued lines are drained
// (untimed) every thousand calls, as the writer thread would, so the pool
// recycles its blocks.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "debuglog/debug_log.h"
#include "thread_comm/message_pool.h"

namespace {

constexpr char kModule[] = "row module 12";
constexpr int kLinesPerDrain = 1000;

void drain(int lines) {
  for (int i = 0; i < lines; ++i) release_packet(debug_log_pop());
}

void BM_DebugPrintf(benchmark::State& state) {
  int64_t time = 1797489035115723;
  int queued = 0;
  for (auto _ : state) {
    debug_printf(DLOG_TS "GPS: %s fix %d, speed %.2f\n", ++time, kModule, queued, 5.25);
    if (++queued == kLinesPerDrain) {
      state.PauseTiming();
      drain(queued);
      queued = 0;
      state.ResumeTiming();
    }
  }
  drain(queued);
}

void BM_Snprintf(benchmark::State& state) {
  char line[256];
  int64_t time = 1797489035115723;
  int count = 0;
  for (auto _ : state) {
    std::snprintf(line, sizeof line, DLOG_TS "GPS: %s fix %d, speed %.2f\n", ++time, kModule, ++count, 5.25);
    benchmark::DoNotOptimize(line);
  }
}

}  // namespace

BENCHMARK(BM_DebugPrintf);
BENCHMARK(BM_Snprintf);
