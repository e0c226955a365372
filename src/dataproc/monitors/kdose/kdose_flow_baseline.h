// The baseline store of the kDose flow alarms: per product and row what the
// packets of the current tick brought (running, row failure, the sums of
// targets and monitored values), the samples that learn a Meridox
// product's target, the tick's start and the two alarm and alert flags
// with the times they last rose. Plain data of the data processing thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrin::config {
class PlanterConfig;
}

inline constexpr int kKDoseBaselineProducts = 2;
inline constexpr int kKDoseBaselineRows = 54;
inline constexpr std::size_t kKDoseBaselineSampleRoom = 270;
// How long a raised alarm or alert flag stays active after it rose.
inline constexpr int64_t kKDoseFlowFlagActiveUs = 4'000'000;

struct KDoseBaselineRow {
  int32_t running = 1;  // cleared by a packet of the tick
  int32_t fail = 0;     // the row's module reported a row failure in the tick
  int32_t prev_fail = 0;
  float last_target = 0.0f;
  float last_monitor = 0.0f;
  float target_sum = 0.0f;
  int32_t target_count = 0;
  float monitor_sum = 0.0f;
  int32_t monitor_count = 0;
};

struct KDoseBaselineProduct {
  KDoseBaselineProduct() { samples.reserve(kKDoseBaselineSampleRoom); }

  int32_t all_running = 1;  // every active row ran stable for the whole tick
  int32_t meridox = 0;
  float configured_target = 0.0f;
  int32_t auto_target = 0;  // the target is learnt from the samples
  std::vector<float> samples;
  float learnt_target = 0.0f;
};

struct KDoseFlowBaseline {
  std::array<std::array<KDoseBaselineRow, kKDoseBaselineRows>, kKDoseBaselineProducts> rows{};
  std::array<KDoseBaselineProduct, kKDoseBaselineProducts> products{};
  int64_t tick_time = 0;  // module time of the packet that started the tick
  int32_t flow_alarm_flag = 0;
  int32_t flow_alert_flag = 0;
  int64_t flow_alarm_time = 0;  // when flow_alarm_flag last rose
  int64_t flow_alert_time = 0;
};

// Operations on one product (0, 1) and row (0 to 53); other indices do
// nothing and queries give 0.

// Whether each product is Meridox and its configured or learnt target, from
// the fertility products and the active crop.
void kdose_flow_baseline_configure(KDoseFlowBaseline& store, const veltrin::config::PlanterConfig& config);
// running 0 clears the row's running flag, and the product's all_running
// too when the row is active.
void kdose_flow_baseline_clear_running(KDoseFlowBaseline& store, int product, int row, int running, bool row_active);
int kdose_flow_baseline_running(const KDoseFlowBaseline& store, int product, int row);
int kdose_flow_baseline_all_running(const KDoseFlowBaseline& store, int product);
void kdose_flow_baseline_set_fail(KDoseFlowBaseline& store, int product, int row, int flag);
int kdose_flow_baseline_fail(const KDoseFlowBaseline& store, int product, int row);
// The row failed in this tick and not in the previous one.
int kdose_flow_baseline_new_fail(const KDoseFlowBaseline& store, int product, int row);
void kdose_flow_baseline_add_monitor(KDoseFlowBaseline& store, int product, int row, float value);
void kdose_flow_baseline_add_target(KDoseFlowBaseline& store, int product, int row, float value);
float kdose_flow_baseline_monitor_mean(const KDoseFlowBaseline& store, int product, int row);
float kdose_flow_baseline_target_mean(const KDoseFlowBaseline& store, int product, int row);
// Kept only while the product's target is learnt.
void kdose_flow_baseline_add_sample(KDoseFlowBaseline& store, int product, int row, float value);
// A Meridox product's target: learnt or configured; 0 for other products.
float kdose_flow_baseline_reference(const KDoseFlowBaseline& store, int product);
// When the whole second of time differs from the tick's, time starts the
// next tick: stored, and 1 returned.
int kdose_flow_baseline_second_changed(KDoseFlowBaseline& store, int64_t time);
// Each product's learnt target from the samples of the closing tick.
void kdose_flow_baseline_trim_means(KDoseFlowBaseline& store);
// Opens a tick: rows running, failures moved to prev_fail, sums and samples emptied.
void kdose_flow_baseline_new_tick(KDoseFlowBaseline& store);

// The alarm and alert flags as the data processing thread reads them:
// active while set and less than 4 s after they rose.
bool kdose_flow_alarm_active(const KDoseFlowBaseline& store, int64_t now_us);
bool kdose_flow_alert_active(const KDoseFlowBaseline& store, int64_t now_us);
