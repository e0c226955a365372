// The normalisation cascade over a 54-row, 10-crop configuration, beside a
// protobuf copy of the same configuration (goal: at most 10x the copy): in
// the plain form on a configuration as loaded (already normalised) and on a
// fresh copy each time (copy included), and in the tree form after a
// row-count edit (the tree built each time).
#include <benchmark/benchmark.h>

#include "PlanterConfig.pb.h"
#include "config/planter/normalise_planter_config.h"
#include "ct_generated/ct_wrappers.h"
#include "large_config.h"

namespace {

using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;

constexpr int kEditedRowCount = 48;

void BM_NormaliseBaselineCopy(benchmark::State& state) {
  const PlanterConfig config = full_planter_config();
  for (auto _ : state) {
    PlanterConfig copy(config);
    benchmark::DoNotOptimize(&copy);
  }
}

void BM_NormaliseLoadedConfig(benchmark::State& state) {
  PlanterConfig config = full_planter_config();
  veltrin::config::normalise_planter_config(config);
  for (auto _ : state) {
    veltrin::config::normalise_planter_config(config);
    benchmark::DoNotOptimize(&config);
  }
}

void BM_NormaliseFreshCopy(benchmark::State& state) {
  const PlanterConfig config = full_planter_config();
  for (auto _ : state) {
    PlanterConfig copy(config);
    veltrin::config::normalise_planter_config(copy);
    benchmark::DoNotOptimize(&copy);
  }
}

void BM_NormaliseTreeAfterRowCountEdit(benchmark::State& state) {
  PlanterConfig base = full_planter_config();
  veltrin::config::normalise_planter_config(base);
  for (auto _ : state) {
    PlanterConfig overlay;
    CTPlanterConfig root(&base, &overlay, {}, nullptr);
    root.mutable_planter()->set_num_rows(kEditedRowCount);
    veltrin::config::follow_row_count_change(root);
    benchmark::DoNotOptimize(&overlay);
  }
}

}  // namespace

BENCHMARK(BM_NormaliseBaselineCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NormaliseLoadedConfig)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NormaliseFreshCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NormaliseTreeAfterRowCountEdit)->Unit(benchmark::kMicrosecond);
