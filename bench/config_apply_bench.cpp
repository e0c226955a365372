// The validation a change meets on its way in, over the 54-row, 10-crop
// configuration, with the field-table validation as the change-tree check:
// a change set's validate after a one-field edit, one commit of a one-field
// change through apply_changes (walker, visitor, completion, the new
// configuration in force), and a lenient load of the whole configuration
// holding one bad field, repaired. Each is held against the plain protobuf
// copy of the same configuration, BM_ValidationPassBaselineCopy, in the same
// run (goals: 5x, 5x and 80x the copy):
//   orv_bench --benchmark_filter='ValidationPassBaselineCopy|ChangeSetValidate|ApplyChanges|LenientFullLoad'
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/change_set/change_tree_check.h"
#include "ct_generated/ct_wrappers.h"
#include "large_config.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;

// For its lifetime the field-table validation is the change-tree check,
// and a manager serves the large configuration and takes what is applied.
class ValidatingManager {
 public:
  ValidatingManager()
      : manager_(valid_full_planter_config()),
        previous_check_(veltrin::config::replace_change_tree_check(&veltrin::config::validate_change_tree)) {}
  ~ValidatingManager() { veltrin::config::replace_change_tree_check(previous_check_); }
  ValidatingManager(const ValidatingManager&) = delete;
  ValidatingManager& operator=(const ValidatingManager&) = delete;

  RecordingConfigManager* operator->() const { return &*manager_; }

 private:
  ScopedConfigManager manager_;
  veltrin::config::ChangeTreeCheck previous_check_;
};

// A failure ends the benchmark, which would otherwise time less work.
void expect_valid(benchmark::State& state, const ValidationResult& result) {
  if (!result.ok) state.SkipWithError(result.message.c_str());
}

void BM_ChangeSetValidateOneField(benchmark::State& state) {
  const ValidatingManager manager;
  const ChangeSet<CTPlanterConfig> change_set;
  change_set->mutable_planter()->set_row_spacing(22.0f);
  for (auto _ : state) expect_valid(state, change_set.validate());
}

void BM_ApplyChangesOneField(benchmark::State& state) {
  const ValidatingManager manager;
  auto changes = std::make_shared<PlanterConfig>();
  changes->mutable_planter()->set_row_spacing(22.0f);
  for (auto _ : state) expect_valid(state, veltrin::config::apply_changes(changes, nullptr, 0));
}

void BM_LenientFullLoadOneBadField(benchmark::State& state) {
  const ValidatingManager manager;
  auto loaded = std::make_shared<PlanterConfig>(valid_full_planter_config());
  loaded->mutable_planter()->set_row_spacing(1.0f);
  for (auto _ : state) expect_valid(state, veltrin::config::apply_full_config(loaded, 1));
  if (manager->thread_config().config().planter().row_spacing() == 1.0f)
    state.SkipWithError("the bad field was not repaired");
}

}  // namespace

BENCHMARK(BM_ChangeSetValidateOneField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyChangesOneField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LenientFullLoadOneBadField)->Unit(benchmark::kMicrosecond);
