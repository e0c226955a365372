// The per-cycle configuration queries of the data processing thread over a
// 54-row kRotor configuration through ConfigRef: the drive of each row, the
// swath output of each row and the liquid or granular drive state, beside
// the same 54 answers read from a plain array (goal: each within 5x).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/drives/drive_sections.h"
#include "config/swath/swath_outputs.h"

namespace {

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

constexpr int kBenchRows = 54;

ConfigRef krotor_rows_config() {
  auto config = std::make_shared<PlanterConfig>();
  config->mutable_planter()->set_num_rows(kBenchRows);
  config->mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  config->mutable_swath_control()->set_control_style(veltrin::config::PlanterConfig_SwathControl::CONTROL_KROTOR);
  auto* rate = config->mutable_variable_rate();
  for (int i = 0; i < 6; ++i) rate->add_planting_drive_section();
  rate->mutable_planting_drive_section(5)->set_state(
      veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_FLUID);
  for (int row = 0; row < kBenchRows; ++row) rate->add_row_section(row % 6);
  return ConfigRef(config, std::make_shared<const veltrin::config::CTDependencyList>());
}

void BM_RowsFromAPlainArray(benchmark::State& state) {
  std::array<int, kBenchRows> drives{};
  for (int row = 0; row < kBenchRows; ++row) drives[static_cast<std::size_t>(row)] = row % 6;
  benchmark::DoNotOptimize(drives.data());
  for (auto _ : state) {
    int sum = 0;
    for (int row = 0; row < kBenchRows; ++row) {
      benchmark::DoNotOptimize(row);
      sum += drives[static_cast<std::size_t>(row)];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RowsFromAPlainArray);

// Asks once per row of the 54-row configuration, every iteration.
template <class Ask>
void ask_every_row(benchmark::State& state, Ask ask) {
  const ConfigRef config = krotor_rows_config();
  for (auto _ : state) {
    int sum = 0;
    for (int row = 0; row < kBenchRows; ++row) {
      benchmark::DoNotOptimize(row);
      sum += ask(config, row);
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_RowDriveSection(benchmark::State& state) {
  ask_every_row(state, [](const ConfigRef& config, int row) {
    return veltrin::config::row_drive_section(config, static_cast<unsigned>(row));
  });
}
BENCHMARK(BM_RowDriveSection);

void BM_RowSwathOutput(benchmark::State& state) {
  ask_every_row(state, [](const ConfigRef& config, int row) { return veltrin::config::row_swath_output(config, row); });
}
BENCHMARK(BM_RowSwathOutput);

void BM_LiquidOrGranularDriveState(benchmark::State& state) {
  ask_every_row(state,
                [](const ConfigRef& config, int) { return veltrin::config::liquid_or_granular_drive_state(config); });
}
BENCHMARK(BM_LiquidOrGranularDriveState);

}  // namespace
