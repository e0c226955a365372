// One validation pass (walker, then root visitor) over a 54-row, 10-crop
// configuration: with an edit that sets nothing and with every field set,
// beside a plain protobuf copy of the same configuration; and the walker
// alone against the size of the edit.
#include <benchmark/benchmark.h>

#include <string>

#include "PlanterConfig.pb.h"
#include "config/validation/validation_context.h"
#include "ct_generated/ct_wrappers.h"
#include "large_config.h"

namespace {

using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationContext;

// A pass over the root; a failure ends the benchmark, which would time less.
void run_pass(benchmark::State& state, CTPlanterConfig& root) {
  ValidationContext context(&root, nullptr);
  root.collect_set_fields(context);
  root.validate(context);
  if (!context.result.ok) {
    const std::string failure = context.failed_field->message_name + " field " +
                                std::to_string(context.failed_field->field_number) + ": " + context.result.message;
    state.SkipWithError(failure.c_str());
  }
  benchmark::DoNotOptimize(&context);
}

void BM_ValidationPassNothingSet(benchmark::State& state) {
  const PlanterConfig base = valid_full_planter_config();
  PlanterConfig overlay;
  CTPlanterConfig root(&base, &overlay, {}, nullptr);
  for (auto _ : state) run_pass(state, root);
}


void BM_ValidationPassEverythingSet(benchmark::State& state) {
  const PlanterConfig base = valid_full_planter_config();
  PlanterConfig overlay = base;
  CTPlanterConfig root(&base, &overlay, {}, nullptr);
  for (auto _ : state) run_pass(state, root);
}

void BM_ValidationPassBaselineCopy(benchmark::State& state) {
  const PlanterConfig base = valid_full_planter_config();
  for (auto _ : state) {
    PlanterConfig copy(base);
    benchmark::DoNotOptimize(&copy);
  }
}

// The walker over an edit that holds the first `crops` crops of the large
// configuration in full, and nothing else.
void BM_ChangedFieldWalker(benchmark::State& state) {
  const PlanterConfig base = valid_full_planter_config();
  PlanterConfig overlay;
  for (int i = 0; i < state.range(0); ++i) *overlay.add_crop() = base.crop(i);
  CTPlanterConfig root(&base, &overlay, {}, nullptr);
  for (auto _ : state) {
    ValidationContext context(&root, nullptr);
    root.collect_set_fields(context);
    benchmark::DoNotOptimize(&context);
  }
  state.counters["overlay_bytes"] = static_cast<double>(overlay.ByteSizeLong());
}

}  // namespace

BENCHMARK(BM_ValidationPassNothingSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValidationPassEverythingSet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValidationPassBaselineCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangedFieldWalker)->Arg(0)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMicrosecond);
