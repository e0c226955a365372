// An event status range's share of one data processing cycle: process() of
// a 64-code range (codes 1300 to 1363) whose flags did not change, beside
// the floor of copying the same 64 flags alone. Goal: at most three times
// the floor. Items are cycles.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "syslog/event_status_range.h"

namespace {

constexpr int32_t kRangeBenchModuleType = 13;
constexpr int32_t kRangeBenchFirst = 1300;
constexpr int32_t kRangeBenchEnd = 1364;
constexpr std::size_t kRangeBenchCodes = kRangeBenchEnd - kRangeBenchFirst;

std::array<uint8_t, kRangeBenchCodes> range_bench_reported() {
  std::array<uint8_t, kRangeBenchCodes> reported{};
  for (std::size_t i = 0; i < reported.size(); i += 5) reported[i] = 1;
  return reported;
}

void BM_EventRangeFlagCopyFloor(benchmark::State& state) {
  const std::array<uint8_t, kRangeBenchCodes> reported = range_bench_reported();
  std::array<uint8_t, kRangeBenchCodes> copy{};
  for (auto _ : state) {
    std::memcpy(copy.data(), reported.data(), copy.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventRangeFlagCopyFloor);

void BM_EventRangeProcessUnchanged(benchmark::State& state) {
  std::array<uint8_t, kRangeBenchCodes> current = range_bench_reported();
  std::array<uint8_t, 2> severity{};
  EventStatusRange range(kRangeBenchModuleType, kRangeBenchFirst, kRangeBenchEnd, current, severity,
                         [](int32_t, const system_log_event_definition_t&, bool, bool) { return true; });
  range.process();
  for (auto _ : state) {
    const EventStatusRange::Outcome outcome = range.process();
    benchmark::DoNotOptimize(outcome);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventRangeProcessUnchanged);

}  // namespace
