// Two crop edits on a change set over the 54-row configuration grown to 20
// crops, each with its tree, validation pass and release, beside a protobuf
// copy of the same configuration (goal: each at most 20x the copy): erasing
// crop 0 of 20, and the active crop's four hybrids planted into slots 0 to
// 3 with custom rows.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/change_set/change_tree_check.h"
#include "config/change_set/config_manager_impl.h"
#include "config/edits/crops/crop_selection_edits.h"
#include "config/edits/seed_hybrids/seed_hybrid_slot_edits.h"
#include "ct_generated/ct_wrappers.h"
#include "large_config.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;

constexpr int kCropEditBenchCrops = 20;
constexpr int kCropEditBenchRows = 54;

// Fills up to 20 crops by copying the stored ones in turn, each copy given its own name so that it
// can be told from its source.
PlanterConfig twenty_crop_config() {
  PlanterConfig config = valid_full_planter_config();
  // Taken before the loop because crop_size() grows with each add. With 10 stored crops, crop 13
  // copies crop 3 and is named "Crop 13".
  const int stored = config.crop_size();
  for (int i = stored; i < kCropEditBenchCrops; ++i) {
    auto* crop = config.add_crop();
    crop->CopyFrom(config.crop(i % stored));
    // A copy of the active crop would otherwise be marked active too.
    crop->set_active(false);
    crop->mutable_ryzel()->set_type(veltrin::config::RyzelCrop::TYPE_OTHER);
    crop->mutable_ryzel()->set_name("Crop " + std::to_string(i));
  }
  return config;
}

// Serves the configuration to every change set and drops what they hand
// over; the validation pass is the check for its lifetime.
class CropBenchManager final : public veltrin::config::PlanterConfigManager {
 public:
  // Copies the configuration once into shared, read-only storage; thread_config() then hands out
  // the same reference each time.
  explicit CropBenchManager(const PlanterConfig& config)
      : config_(std::make_shared<const PlanterConfig>(config),
                std::make_shared<const veltrin::config::CTDependencyList>()) {}
  // The changes are discarded and the callback is not called, so the served configuration stays as
  // it was and each iteration edits the same starting point.
  void queue_changes(std::shared_ptr<const PlanterConfig>, std::shared_ptr<const veltrin::config::WhiteOutList>,
                     veltrin::config::CommitCallback) override {}
  void before_validate(CTPlanterConfig&) override {}
  void set_config(veltrin::config::ConfigRef) override {}
  veltrin::config::ConfigRef thread_config() override { return config_; }

 private:
  veltrin::config::ConfigRef config_;
};

// Swaps in the bench manager and the validating check for one benchmark, then puts back what was
// registered before, so benchmarks later in the process are unaffected.
class ScopedCropBenchManager {
 public:
  // The initialisers save the old manager before the body registers the new one.
  // replace_change_tree_check returns the check it displaced, which is kept for the destructor.
  explicit ScopedCropBenchManager(const PlanterConfig& config)
      : previous_(veltrin::config::registered_config_manager()),
        previous_check_(veltrin::config::replace_change_tree_check(&veltrin::config::validate_change_tree)) {
    veltrin::config::register_config_manager(std::make_shared<CropBenchManager>(config));
  }
  ~ScopedCropBenchManager() {
    veltrin::config::register_config_manager(previous_);
    veltrin::config::replace_change_tree_check(previous_check_);
  }
  ScopedCropBenchManager(const ScopedCropBenchManager&) = delete;
  ScopedCropBenchManager& operator=(const ScopedCropBenchManager&) = delete;

 private:
  std::shared_ptr<veltrin::config::PlanterConfigManager> previous_;
  veltrin::config::ChangeTreeCheck previous_check_;
};

void report_failure(benchmark::State& state, const ValidationResult& result) {
  if (!result.ok) state.SkipWithError(result.message.c_str());
}

// The yardstick for the two edits: one deep copy and its destruction per iteration, with no change
// set involved.
void BM_CropEditsBaselineCopy(benchmark::State& state) {
  const PlanterConfig config = twenty_crop_config();
  for (auto _ : state) {
    PlanterConfig copy(config);
    benchmark::DoNotOptimize(&copy);
  }
}

// The change set is created and destroyed inside the loop, so its whole life is timed. Since the
// manager drops the result, crop 0 is there to be erased again on the next pass.
void BM_EraseFirstOfTwentyCrops(benchmark::State& state) {
  const PlanterConfig config = twenty_crop_config();
  const ScopedCropBenchManager manager(config);
  const std::string first = config.crop(0).ryzel().name();
  for (auto _ : state) {
    const ChangeSet<CTPlanterConfig> change;
    report_failure(state, veltrin::config::remove_crop(change, config.crop(0).ryzel().type(), first, false));
  }
}

// All four slot assignments go into one change set, so its set-up and release are paid once per
// four edits.
void BM_AssignFourHybridSlots(benchmark::State& state) {
  const PlanterConfig config = twenty_crop_config();
  const ScopedCropBenchManager manager(config);
  const auto& crop = config.crop(static_cast<int>(config.crop_active_index()));
  for (auto _ : state) {
    const ChangeSet<CTPlanterConfig> change;
    for (int slot = 0; slot < 4; ++slot) {
      const auto& hybrid = crop.seed_hybrid(slot);
      std::array<bool, 54> rows{};
      // Deals the rows out in turn so that each belongs to exactly one slot: slot 1 gets rows 1,
      // 5, up to 53. Slots 0 and 1 get 14 rows each, slots 2 and 3 get 13, together 54.
      for (int row = 0; row < kCropEditBenchRows; ++row) rows[static_cast<std::size_t>(row)] = row % 4 == slot;
      report_failure(
          state, veltrin::config::set_crop_active_seed_hybrid(
                     change, crop.ryzel(), static_cast<unsigned>(slot), 0, hybrid.ryzel().name().c_str(),
                     hybrid.lot_number().c_str(), veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_CUSTOM,
                     rows, nullptr, false));
    }
  }
}

}  // namespace

// Registered first so the copy's time is reported ahead of the edits measured against it.
BENCHMARK(BM_CropEditsBaselineCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EraseFirstOfTwentyCrops)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssignFourHybridSlots)->Unit(benchmark::kMicrosecond);
