// Editing operations on the 54-row, 10-crop configuration with the
// validation engine as the change sets' check, side by side in one run:
// 1,000 one-field edits, each on its own change set committed to a manager,
// against 1,000 protobuf copies of the configuration (goal: an edit at most
// 5x a copy); and the planter type and row count from 16 to 24 rows with
// its whole cascade.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/change_set/change_tree_check.h"
#include "config/edits/planter/planter_edits.h"
#include "config/planter/normalise_planter_config.h"
#include "large_config.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;

constexpr int kEditsPerBatch = 1000;

// For its lifetime: a manager serves `current` and keeps what it is handed,
// and change sets are checked by the validation engine.
class EditBenchSetting {
 public:
  explicit EditBenchSetting(const PlanterConfig& current)
      : manager_(current),
        previous_check_(veltrin::config::replace_change_tree_check(&veltrin::config::validate_change_tree)) {}
  ~EditBenchSetting() { veltrin::config::replace_change_tree_check(previous_check_); }
  EditBenchSetting(const EditBenchSetting&) = delete;
  EditBenchSetting& operator=(const EditBenchSetting&) = delete;

  // Drops what the manager kept, outside the timing.
  void drop_commits(benchmark::State& state) const {
    state.PauseTiming();
    manager_->take_queued();
    state.ResumeTiming();
  }

 private:
  ScopedConfigManager manager_;
  veltrin::config::ChangeTreeCheck previous_check_;
};

// The large configuration as a 16-row Deere planter, normalised.
PlanterConfig sixteen_row_config() {
  PlanterConfig config = valid_full_planter_config();
  auto* planter = config.mutable_planter();
  planter->set_make(PlanterConfig_Planter::PLANTER_MAKE_DEERE);
  planter->set_type(PlanterConfig_Planter::PLANTER_TYPE_STD);
  planter->set_num_rows(16);
  veltrin::config::normalise_planter_config(config);
  return config;
}

void BM_EditOneFieldThousandSets(benchmark::State& state) {
  const EditBenchSetting setting(valid_full_planter_config());
  for (auto _ : state) {
    for (int i = 0; i < kEditsPerBatch; ++i) {
      const auto result = veltrin::config::set_planter_model(ChangeSet<CTPlanterConfig>(), "Bench");
      if (!result.ok) {
        state.SkipWithError(result.message.c_str());
        return;
      }
    }
    setting.drop_commits(state);
  }
  state.SetItemsProcessed(state.iterations() * kEditsPerBatch);
}

void BM_EditBaselineThousandCopies(benchmark::State& state) {
  const PlanterConfig config = valid_full_planter_config();
  for (auto _ : state) {
    for (int i = 0; i < kEditsPerBatch; ++i) {
      PlanterConfig copy(config);
      benchmark::DoNotOptimize(&copy);
    }
  }
  state.SetItemsProcessed(state.iterations() * kEditsPerBatch);
}

void BM_EditRowCountSixteenToTwentyFour(benchmark::State& state) {
  const EditBenchSetting setting(sixteen_row_config());
  for (auto _ : state) {
    const auto result = veltrin::config::set_planter_type_and_row_count(
        ChangeSet<CTPlanterConfig>(), PlanterConfig_Planter::PLANTER_TYPE_STD, 24, false);
    if (!result.ok) {
      state.SkipWithError(result.message.c_str());
      return;
    }
    setting.drop_commits(state);
  }
}

}  // namespace

BENCHMARK(BM_EditOneFieldThousandSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditBaselineThousandCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditRowCountSixteenToTwentyFour)->Unit(benchmark::kMicrosecond);
