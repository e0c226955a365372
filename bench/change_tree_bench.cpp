// Building and destroying the change-tracking tree over a 54-row, 10-crop
// configuration (each crop with its nested configuration and 4 hybrids),
// beside a plain protobuf copy of the same configuration.
#include <benchmark/benchmark.h>

#include "PlanterConfig.pb.h"
#include "ct_generated/ct_wrappers.h"
#include "large_config.h"

namespace {

void BM_ChangeTreeBuildAndDestroy(benchmark::State& state) {
  const veltrin::config::PlanterConfig base = full_planter_config();
  veltrin::config::PlanterConfig overlay;
  for (auto _ : state) {
    veltrin::config::CTPlanterConfig root(&base, &overlay, {}, nullptr);
    benchmark::DoNotOptimize(&root);
  }
}

void BM_ChangeTreeBaselineCopy(benchmark::State& state) {
  const veltrin::config::PlanterConfig base = full_planter_config();
  for (auto _ : state) {
    veltrin::config::PlanterConfig copy(base);
    benchmark::DoNotOptimize(&copy);
  }
}

}  // namespace

BENCHMARK(BM_ChangeTreeBuildAndDestroy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeTreeBaselineCopy)->Unit(benchmark::kMicrosecond);
