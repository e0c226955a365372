/*
 * Keeps the per-row and per-product figures that the flow evaluation works from, gathered over one
 * tick. The add, set and clear functions collect during the tick, trim_means then turns the
 * samples into learnt targets, and the read functions give means, flags and references. new_tick
 * ends the cycle and must follow the reads, since it empties what they use. Functions that take a
 * product or row ignore indices out of range or return 0 for them.
 */
#include "dataproc/monitors/kdose/kdose_flow_baseline.h"

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "dataproc/monitors/kdose/kdose_flow_limits.h"

namespace {

constexpr int64_t kBaselineSecondUs = 1'000'000;

bool baseline_product_valid(int product) { return product >= 0 && product < kKDoseBaselineProducts; }

bool baseline_row_valid(int product, int row) {
  return baseline_product_valid(product) && row >= 0 && row < kKDoseBaselineRows;
}

// The row's entry, const or not as the store; null for indices out of range.
template <typename Store>
auto* baseline_row(Store& store, int product, int row) {
  // The decltype is not evaluated and only takes the entry's pointer type, which is const for a
  // const store. Readers and writers can so share one bounds check.
  decltype(&store.rows[0][0]) entry = nullptr;
  if (baseline_row_valid(product, row)) {
    entry = &store.rows[static_cast<std::size_t>(product)][static_cast<std::size_t>(row)];
  }
  return entry;
}

// A tick without samples gives 0 rather than a division by zero, so a mean of 0 can also mean that
// nothing arrived.
float baseline_mean(float sum, int32_t count) { return count == 0 ? 0.0f : sum / static_cast<float>(count); }

}  // namespace

void kdose_flow_baseline_configure(KDoseFlowBaseline& store, const veltrin::config::PlanterConfig& config) {
  using BaselineProduct = veltrin::config::PlanterConfig_Fertility_Product;
  const auto& fertility = config.fertility();
  const auto& crop = veltrin::config::active_crop(config);
  for (int p = 0; p < kKDoseBaselineProducts; ++p) {
    KDoseBaselineProduct& product = store.products[static_cast<std::size_t>(p)];
    product.meridox =
        p < fertility.product_size() && fertility.product(p).control_style() == BaselineProduct::CONTROL_STYLE_MERIDOX;
    // Only a Meridox product with a crop entry gets a configured target; all others get 0.
    product.configured_target =
        product.meridox != 0 && p < crop.product_size() ? crop.product(p).meridox_target_or_auto() : 0.0f;
    // A configured target of 12.5 is used as it is, while 0 or less switches the product to
    // learning. The negated test also sends a NaN to learning.
    product.auto_target = product.meridox != 0 && !(product.configured_target > 0.0f);
  }
}

void kdose_flow_baseline_clear_running(KDoseFlowBaseline& store, int product, int row, int running, bool row_active) {
  KDoseBaselineRow* entry = baseline_row(store, product, row);
  // A nonzero running value changes nothing, so a later good packet cannot undo an earlier bad
  // one. Only kdose_flow_baseline_new_tick sets the flags back to 1.
  if (entry == nullptr || running != 0) return;
  entry->running = 0;
  if (row_active) store.products[static_cast<std::size_t>(product)].all_running = 0;
}

int kdose_flow_baseline_running(const KDoseFlowBaseline& store, int product, int row) {
  const KDoseBaselineRow* entry = baseline_row(store, product, row);
  return entry != nullptr ? entry->running : 0;
}

int kdose_flow_baseline_all_running(const KDoseFlowBaseline& store, int product) {
  return baseline_product_valid(product) ? store.products[static_cast<std::size_t>(product)].all_running : 0;
}

void kdose_flow_baseline_set_fail(KDoseFlowBaseline& store, int product, int row, int flag) {
  KDoseBaselineRow* entry = baseline_row(store, product, row);
  // The failure is held until the tick ends; a flag of 0 does not take it back.
  if (entry != nullptr && flag == 1) entry->fail = 1;
}

int kdose_flow_baseline_fail(const KDoseFlowBaseline& store, int product, int row) {
  const KDoseBaselineRow* entry = baseline_row(store, product, row);
  return entry != nullptr ? entry->fail : 0;
}

int kdose_flow_baseline_new_fail(const KDoseFlowBaseline& store, int product, int row) {
  const KDoseBaselineRow* entry = baseline_row(store, product, row);
  // Compares with the tick before, so a row failing in ticks 5, 6 and 7 is new only in tick 5.
  return entry != nullptr && entry->fail == 1 && entry->prev_fail == 0 ? 1 : 0;
}

void kdose_flow_baseline_add_monitor(KDoseFlowBaseline& store, int product, int row, float value) {
  KDoseBaselineRow* entry = baseline_row(store, product, row);
  if (entry == nullptr) return;
  entry->last_monitor = value;
  // Values go in unchecked, and a single NaN would spoil the row's mean for the rest of the tick.
  // Callers must filter them first.
  entry->monitor_sum += value;
  ++entry->monitor_count;
}

void kdose_flow_baseline_add_target(KDoseFlowBaseline& store, int product, int row, float value) {
  KDoseBaselineRow* entry = baseline_row(store, product, row);
  if (entry == nullptr) return;
  entry->last_target = value;
  entry->target_sum += value;
  ++entry->target_count;
}

float kdose_flow_baseline_monitor_mean(const KDoseFlowBaseline& store, int product, int row) {
  const KDoseBaselineRow* entry = baseline_row(store, product, row);
  return entry != nullptr ? baseline_mean(entry->monitor_sum, entry->monitor_count) : 0.0f;
}

float kdose_flow_baseline_target_mean(const KDoseFlowBaseline& store, int product, int row) {
  const KDoseBaselineRow* entry = baseline_row(store, product, row);
  return entry != nullptr ? baseline_mean(entry->target_sum, entry->target_count) : 0.0f;
}

void kdose_flow_baseline_add_sample(KDoseFlowBaseline& store, int product, int row, float value) {
  if (!baseline_row_valid(product, row)) return;
  KDoseBaselineProduct& entry = store.products[static_cast<std::size_t>(product)];
  // Samples of all rows go into one list per product, since the learnt target is shared by its
  // rows. Products with a configured target collect none.
  if (entry.meridox == 1 && entry.auto_target == 1) entry.samples.push_back(value);
}

float kdose_flow_baseline_reference(const KDoseFlowBaseline& store, int product) {
  if (!baseline_product_valid(product)) return 0.0f;
  const KDoseBaselineProduct& entry = store.products[static_cast<std::size_t>(product)];
  if (entry.meridox == 0) return 0.0f;
  // The learnt target changes only in kdose_flow_baseline_trim_means, so during sampling this
  // still gives the previous tick's value.
  return entry.auto_target == 1 ? entry.learnt_target : entry.configured_target;
}

int kdose_flow_baseline_second_changed(KDoseFlowBaseline& store, int64_t time) {
  // Compares whole seconds, not elapsed time: 1,999,999 to 2,000,000 is a change, 1,000,000 to
  // 1,999,999 is not. A time that steps back into another second also counts. The time is stored
  // only on a change.
  if (time / kBaselineSecondUs == store.tick_time / kBaselineSecondUs) return 0;
  store.tick_time = time;
  return 1;
}

void kdose_flow_baseline_trim_means(KDoseFlowBaseline& store) {
  for (KDoseBaselineProduct& product : store.products) {
    const bool learnt = product.meridox == 1 && product.auto_target == 1;
    product.learnt_target = learnt ? kdose_interquartile_mean(product.samples) : 0.0f;
  }
}

void kdose_flow_baseline_new_tick(KDoseFlowBaseline& store) {
  for (auto& rows : store.rows) {
    for (KDoseBaselineRow& row : rows) {
      // A row counts as running until a sample says otherwise.
      row.running = 1;
      // Must come before the flag is cleared, or no failure would carry over and a lasting one
      // would look new in each tick.
      row.prev_fail = row.fail;
      row.fail = 0;
      row.target_sum = 0.0f;
      row.target_count = 0;
      row.monitor_sum = 0.0f;
      row.monitor_count = 0;
    }
  }
  for (KDoseBaselineProduct& product : store.products) {
    product.all_running = 1;
    product.samples.clear();
  }
}

bool kdose_flow_alarm_active(const KDoseFlowBaseline& store, int64_t now_us) {
  // The time is that of the flag's rise, so an alarm that stays up stops being active once the
  // period has passed. now_us must be on the clock given to the evaluation, not module time.
  return store.flow_alarm_flag != 0 && now_us - store.flow_alarm_time < kKDoseFlowFlagActiveUs;
}

bool kdose_flow_alert_active(const KDoseFlowBaseline& store, int64_t now_us) {
  return store.flow_alert_flag != 0 && now_us - store.flow_alert_time < kKDoseFlowFlagActiveUs;
}
