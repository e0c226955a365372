// Building and destroying the change-tracking tree over a 54-row, 10-crop
// configuration (each crop with its nested configuration and 4 hybrids),
// and storing its crop list and a 54-element row list through the field
// descriptors, each beside a plain protobuf copy of the same messages.
#include <benchmark/benchmark.h>

#include "PlanterConfig.pb.h"
#include "ct_generated/ct_descriptors.h"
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

// A tree whose change holds the whole configuration, to take values from.
struct FullChange {
  const veltrin::config::PlanterConfig empty;
  veltrin::config::PlanterConfig held = full_planter_config();
  veltrin::config::CTPlanterConfig root{&empty, &held, {}, nullptr};
};

// Stores, on every iteration, the value of `field` taken from the full
// change into a tree over the full configuration; `at` finds the field's
// message in a root.
template <class At>
void store_field_value(benchmark::State& state, const veltrin::config::CTField* field, At at) {
  FullChange from;
  const auto value = field->get(at(from.root));
  const veltrin::config::PlanterConfig base = full_planter_config();
  veltrin::config::PlanterConfig overlay;
  veltrin::config::CTPlanterConfig to(&base, &overlay, {}, nullptr);
  for (auto _ : state) {
    field->set(at(to), value);
    benchmark::DoNotOptimize(&overlay);
  }
}

void BM_ChangeTreeStoreCrops(benchmark::State& state) {
  store_field_value(state, veltrin::config::CTPlanterConfig_crop_fd::instance(),
                    [](veltrin::config::CTPlanterConfig& root) -> veltrin::config::CTMessage* { return &root; });
}

void BM_ChangeTreeStoreCropsBaselineCopy(benchmark::State& state) {
  const veltrin::config::PlanterConfig source = full_planter_config();
  veltrin::config::PlanterConfig overlay;
  for (auto _ : state) {
    *overlay.mutable_crop() = source.crop();
    benchmark::DoNotOptimize(&overlay);
  }
}

void BM_ChangeTreeStoreRowList(benchmark::State& state) {
  store_field_value(state, veltrin::config::PlanterConfig_PlanterSensors_CTLoad_row_fd::instance(),
                    [](veltrin::config::CTPlanterConfig& root) -> veltrin::config::CTMessage* {
                      return root.mutable_sensors()->mutable_load();
                    });
}

void BM_ChangeTreeStoreRowListBaselineCopy(benchmark::State& state) {
  const veltrin::config::PlanterConfig source = full_planter_config();
  veltrin::config::PlanterConfig overlay;
  for (auto _ : state) {
    *overlay.mutable_sensors()->mutable_load()->mutable_row() = source.sensors().load().row();
    benchmark::DoNotOptimize(&overlay);
  }
}

}  // namespace

BENCHMARK(BM_ChangeTreeStoreCrops)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeTreeStoreCropsBaselineCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeTreeStoreRowList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeTreeStoreRowListBaselineCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeTreeBuildAndDestroy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChangeTreeBaselineCopy)->Unit(benchmark::kMicrosecond);
