// One rebuild of the diagnostic information model for a 54-row kRotor
// planter with 55 seed row modules (a head module at slot 0, the module of
// row r at slot r + 1), two liquid products and every row reporting, beside
// a plain copy of the same system information record. The goal is well
// under 1 ms and at most 20 times the copy, with no allocation.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "packets/gui_lintrel_block.h"
#include "packets/gui_row_event_flags.h"
#include "support/allocation_probe.h"

namespace {

constexpr int kBenchRows = 54;
// All three bits set together, so a feature entry given this value has the expected, detected and
// complete flags at once.
constexpr uint8_t kBenchReadyFlags = Gui::kDetectExpected | Gui::kDetectDetected | Gui::kDetectComplete;

// Owns the records that `inputs` points into, so it must outlive every use of `inputs` and stay
// where it was built: a moved instance would still have `inputs.config` pointing at the old
// object's `config`.
struct DiagnosticPlanter {
  DiagnosticPlanter() {
    using Planter = veltrin::config::PlanterConfig_Planter;
    using Product = veltrin::config::PlanterConfig_Fertility_Product;
    config.mutable_planter()->set_num_rows(kBenchRows);
    config.mutable_planter()->set_drive_system(Planter::DRIVE_SYSTEM_KROTOR);
    for (int r = 0; r < kBenchRows; ++r) config.mutable_planter()->add_row_active(true);
    for (int p = 0; p < 2; ++p)
      config.mutable_fertility()->add_product()->set_control_style(Product::CONTROL_STYLE_KDOSE);
    info->system_status = 2;
    info->incab.entry.periph_state = PERIPH_ACTIVE;
    // Slot 0 gets no row in the loop below and keeps 0xFF; a 0 there would read as row 0.
    info->srm_row.fill(0xFF);
    for (int slot = 0; slot < kSystemInfoSrms; ++slot) {
      const auto s = static_cast<std::size_t>(slot);
      info->srm[s].periph_state = PERIPH_ACTIVE;
      info->srm_features[s][0] = kBenchReadyFlags;
      info->srm_features[s][6] = kBenchReadyFlags;
      info->srm_features[s][9] = kBenchReadyFlags;
      info->srm_features[s][10] = kBenchReadyFlags;
      // Only the even entries are set: slot 3 marks entry 6, and entry 7 keeps its default.
      info->krotor[2 * s].periph_state = PERIPH_ACTIVE;
      info->liquid[s].periph_state = PERIPH_ACTIVE;
      // A second run of entries follows the first, so slot 3 marks entries 3 and kSystemInfoSrms +
      // 3.
      info->liquid[kSystemInfoSrms + s].periph_state = PERIPH_ACTIVE;
      // Slot 1 takes row 0 and slot 54 takes row 53.
      if (slot > 0) info->srm_row[s] = static_cast<uint8_t>(slot - 1);
    }
    for (int half = 0; half < 4; ++half) {
      info->tk_slots[static_cast<std::size_t>(half)].periph_state = PERIPH_ACTIVE;
      info->tk_slots[static_cast<std::size_t>(half)].comm_quality = 1;
    }
    for (RowInfo& row : info->rows) {
      row.row_presence = 1;
      row.rum_state = 1;
    }
    inputs.config = &config;
    inputs.info = info.get();
    inputs.row_events = events.get();
    inputs.lintrel = lintrel.get();
  }

  veltrin::config::PlanterConfig config;
  std::unique_ptr<system_info_data> info = std::make_unique<system_info_data>();
  std::unique_ptr<RowEventFlags> events = std::make_unique<RowEventFlags>();
  std::unique_ptr<GuiLintrelBlock> lintrel = std::make_unique<GuiLintrelBlock>();
  Gui::DiagnosticInputs inputs;
};

void BM_DiagnosticInfoUpdate(benchmark::State& state) {
  const DiagnosticPlanter planter;
  Gui::ConfigDiagnosticInfo model;
  // Run once before the loop so this one-time growth is neither timed nor counted.
  model.update_diagnostic_info(planter.inputs);  // the labels take their size once
  std::size_t allocations = 0;
  for (auto _ : state) {
    // A new probe for each pass, read right after the update, keeps the benchmark's own calls out
    // of the count.
    const AllocationProbe probe;
    const Gui::ConfigDiagnosticInfo& result = model.update_diagnostic_info(planter.inputs);
    allocations += probe.count();
    benchmark::DoNotOptimize(result.loc_fill);
    benchmark::ClobberMemory();
  }
  state.counters["locations"] = model.loc_fill;
  // The total is divided by the iterations: one allocation in each of 1000 passes shows as 1, and
  // 0 means none took place.
  state.counters["allocs_per_update"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DiagnosticInfoUpdate);

void BM_DiagnosticInfoSystemInfoCopy(benchmark::State& state) {
  const DiagnosticPlanter planter;
  // Allocated ahead of the loop, so the timing covers the assignment alone.
  auto copy = std::make_unique<system_info_data>();
  for (auto _ : state) {
    *copy = *planter.info;
    // Exposing the pointer and then clobbering memory stops the compiler from dropping a copy that
    // nothing reads.
    benchmark::DoNotOptimize(copy.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DiagnosticInfoSystemInfoCopy);

}  // namespace
