/*
 * Turns diagnostics and variable-rate packets into kDose flow and tank alarms. Sampling adds each
 * packet's readings, targets and failures to the baseline store, and the first diagnostics packet
 * of a new module second closes the tick. The evaluation then compares each product's means with
 * its limits, rows first, then the product average, the largest target group and the tank. The
 * passes share one FlowProductPass, so their order matters: the row loop fills the totals that the
 * later steps read. The store is opened for the next tick only after all products are done,
 * because that clears the sums and failure flags.
 */
#include "dataproc/monitors/kdose/kdose_flow_alarm.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "dataproc/monitors/kdose/kdose_flow_limits.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_jump_packet.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using FlowCropProduct = veltrin::config::PlanterConfig_Crop_Product;
using FlowFertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;

constexpr uint16_t kMeridoxLowFlowSensor = 6;
constexpr uint16_t kMeridoxHighFlowSensor = 9;
constexpr int32_t kKDoseDispensingStable = 2;
constexpr std::size_t kFlowTargetGroups = 4;

// A packet's reading or target as the store takes it: negative and
// non-finite values count as 0.
float flow_packet_value(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

// Decides which rows of a Meridox product take part and which readings may feed the learnt target.
// A row with another sensor kind is left out of both.
bool flow_meridox_sensor(uint16_t kind) { return kind == kMeridoxLowFlowSensor || kind == kMeridoxHighFlowSensor; }

// The store holds a fixed number of products while the configuration may list more. The same index
// goes into the configuration, the status records and the packet, so loops over configured
// products take their bound from here.
int flow_products(const PlanterConfig& config) {
  return std::min(config.fertility().product_size(), kKDoseBaselineProducts);
}

// The enabled list can be shorter than the row count. The size test comes first so that a row past
// its end counts as disabled and is never read from the list.
bool flow_row_enabled(const FlowFertilityProduct& product, int row) {
  return row < product.row_enabled_size() && product.row_enabled(row);
}

// The module serving the row's section, -1 for none.
int flow_serving_module(const KDoseProductStatus& record, const KDoseRowStatus& row) {
  // A row's section comes from the status record and can be unset or out of range, so it is
  // checked before it indexes the sections. The module number found there gets the same check,
  // which lets callers use any result of 0 or more as an index.
  if (row.section < 0 || row.section >= kKDoseStatusSections) return -1;
  const int32_t module = record.sections[static_cast<std::size_t>(row.section)].first_running_module;
  return module >= 0 && module < kKDoseStatusModules ? module : -1;
}

// Rows that share a target: the sum of their monitored means.
struct FlowTargetGroup {
  // Summed over the rows of the group and divided by count in flow_target_groups.
  float monitor_sum = 0.0f;
  int count = 0;
};

// What the taking-part rows of a product gave.
struct FlowRowTotals {
  float target_sum = 0.0f;
  float measured_sum = 0.0f;
  int rows = 0;
  // Set when at least one row fails in this tick and did not fail in the tick before. It leads to
  // a screen jump, so a lasting failure does not jump again every second.
  bool new_row_failure = false;
  // Keyed by the exact float target, so two rows share a group only when their means are equal to
  // the last bit.
  std::map<float, FlowTargetGroup> groups;
};

// One product's evaluation.
struct FlowProductPass {
  // The store and the record are references: verdicts written through the pass reach the live data
  // at once. The limits are a copy worked out for this product.
  KDoseFlowBaseline& store;
  KDoseProductStatus& record;
  const ThreadComm::LiquidProductRates& sensors;
  const FlowFertilityProduct& product;
  const FlowCropProduct* crop;  // null: the active crop has no entry
  KDoseFlowLimits limits;
  int index = 0;
  bool meridox = false;
  // When set, means, averages and groups are still worked out, but no verdict is given, no flag is
  // raised and no jump is made.
  bool suppressed = false;
  FlowRowTotals totals;
};

// Only sets flags and never clears them, so one bad row or product keeps the flag up for the rest
// of the evaluation. kdose_evaluate_flow_alarms clears both before the first product.
void flow_raise(KDoseFlowBaseline& store, const KDoseFlowVerdict& verdict) {
  if (verdict.alarm) store.flow_alarm_flag = 1;
  if (verdict.alert) store.flow_alert_flag = 1;
}

// A failed row ranks as an alarm when the row states are combined into the product state.
bool flow_alarm_state(KDoseFlowState state) { return state == kKDoseFlowAlarm || state == kKDoseFlowRowFailure; }

// Stores the row's verdict and folds it into the product state, where the worst row wins whatever
// the row order. Rows that come out within, alert, alarm, alert take the product through within,
// row alert and row alarm, and the last alert leaves the row alarm standing.
void flow_row_rate_state(FlowProductPass& pass, KDoseRowStatus& row, const KDoseFlowVerdict& verdict) {
  uint8_t& product_state = pass.record.flow_state_rate;
  row.state_rate = verdict.state;
  if (flow_alarm_state(verdict.state)) {
    product_state = kKDoseFlowRowAlarm;
  } else if (verdict.state == kKDoseFlowAlert) {
    if (product_state != kKDoseFlowRowAlarm) product_state = kKDoseFlowRowAlert;
  } else if (product_state == kKDoseFlowNotEvaluated) {
    product_state = kKDoseFlowWithin;
  }
  flow_raise(pass.store, verdict);
}

// Combines the rows as flow_row_rate_state does, but for the monitored flow, and logs the rows
// that are out of limits.
void flow_row_monitor_state(FlowProductPass& pass, KDoseRowStatus& row, int r, float target, float monitored,
                            const KDoseFlowVerdict& verdict) {
  uint8_t& product_state = pass.record.flow_state_monitor;
  row.state_monitor = verdict.state;
  const auto m = static_cast<double>(monitored);
  const auto t = static_cast<double>(target);
  if (flow_alarm_state(verdict.state)) {
    product_state = kKDoseFlowRowAlarm;
    if (opt::d_detailed_log)
      debug_printf(DLOG_TS "kDose %d -> %d BL ALARM %d %.4f < %.4f * %.3f\n", get_current_time_us(), pass.index,
                   product_state, r, m, t, static_cast<double>(pass.limits.alarm));
  } else if (verdict.state == kKDoseFlowAlert) {
    // Once a row has alarmed, later alerts neither lower the product state nor write a log line.
    if (product_state != kKDoseFlowRowAlarm) {
      product_state = kKDoseFlowRowAlert;
      // The line shows both alert factors. The upper one mirrors the lower about 1, so an alert
      // limit of 0.9 is logged with 1.1.
      if (opt::d_detailed_log)
        debug_printf(DLOG_TS "kDose %d -> %d BL ALERT %d %.4f <> %.4f * %.3f and %.3f\n", get_current_time_us(),
                     pass.index, product_state, r, m, t, static_cast<double>(pass.limits.alert),
                     static_cast<double>(2.0f - pass.limits.alert));
    }
  } else if (product_state == kKDoseFlowNotEvaluated) {
    product_state = kKDoseFlowWithin;
  }
  flow_raise(pass.store, verdict);
}

void flow_evaluate_row(FlowProductPass& pass, int r) {
  KDoseRowStatus& row = pass.record.rows[static_cast<std::size_t>(r)];
  // A disabled row is wiped rather than skipped, so that states and averages from when it was
  // enabled do not stay in the record. It adds nothing to the totals or groups.
  if (!flow_row_enabled(pass.product, r)) {
    row.state_rate = kKDoseFlowNotEvaluated;
    row.state_monitor = kKDoseFlowNotEvaluated;
    row.baseline_valid = 0;
    row.average_target = 0.0f;
    row.average_monitor = 0.0f;
    return;
  }
  const int running = kdose_flow_baseline_running(pass.store, pass.index, r);
  row.baseline_valid = static_cast<uint8_t>(running);
  row.average_target = kdose_flow_baseline_target_mean(pass.store, pass.index, r);
  const float monitored = kdose_flow_baseline_monitor_mean(pass.store, pass.index, r);
  row.average_monitor = monitored;
  const bool sensor = flow_meridox_sensor(pass.sensors.rows[r].sensor_kind);
  // A Meridox product counts the rows whose last packet showed a Meridox sensor; other products
  // count the rows marked active. The means above are stored for every enabled row, whether or not
  // it takes part.
  const bool takes_part = pass.meridox ? sensor : row.active != 0;
  if (!takes_part) return;
  const float applied = row.module_rate;
  // All rows of a Meridox product are held against one product-wide reference and so fall into a
  // single target group. Other rows use their own mean target of the tick and can form several
  // groups.
  const float target = pass.meridox ? kdose_flow_baseline_reference(pass.store, pass.index) : row.average_target;
  pass.totals.target_sum += target;
  pass.totals.measured_sum += pass.meridox ? monitored : applied;
  ++pass.totals.rows;
  const bool failed = kdose_flow_baseline_fail(pass.store, pass.index, r) == 1;
  if (pass.suppressed) {
    row.state_rate = kKDoseFlowNotEvaluated;
    row.state_monitor = kKDoseFlowNotEvaluated;
  } else {
    // Validity is per row: running stays 1 through the tick unless a sample cleared it. The
    // product verdicts use the product's own all-running flag instead.
    const bool valid = running != 0;
    flow_row_rate_state(pass, row, kdose_row_flow_verdict(failed, valid, target, applied, pass.limits));
    flow_row_monitor_state(pass, row, r, target, monitored,
                           kdose_row_flow_verdict(failed, valid, target, monitored, pass.limits));
  }
  if (kdose_flow_baseline_new_fail(pass.store, pass.index, r) == 1) pass.totals.new_row_failure = true;
  FlowTargetGroup& group = pass.totals.groups[target];
  group.monitor_sum += monitored;
  ++group.count;
}

void flow_product_averages(FlowProductPass& pass) {
  // With no row taking part the averages keep the zeros set by flow_evaluate_product, and the
  // division by the row count is avoided.
  if (pass.totals.rows == 0) return;
  KDoseProductStatus& record = pass.record;
  record.average_target = pass.totals.target_sum / static_cast<float>(pass.totals.rows);
  record.average_measured = pass.totals.measured_sum / static_cast<float>(pass.totals.rows);
  if (pass.meridox) record.target = kdose_flow_baseline_reference(pass.store, pass.index);
  if (pass.suppressed) return;
  const KDoseFlowVerdict verdict = kdose_average_flow_verdict(record.baseline_valid != 0, record.average_target,
                                                              record.average_measured, pass.limits);
  // A verdict other than within replaces the state the rows left, while an average within limits
  // lets a row alarm or row alert stand. Within is written only when no row has set a state.
  if (verdict.state != kKDoseFlowWithin) {
    record.flow_state_rate = verdict.state;
  } else if (record.flow_state_rate == kKDoseFlowNotEvaluated) {
    record.flow_state_rate = kKDoseFlowWithin;
  }
  flow_raise(pass.store, verdict);
}

// The four largest groups (the larger target first among equal counts).
void flow_target_groups(FlowProductPass& pass) {
  // The map is copied to a vector because it can only be ordered by target, and the groups are
  // needed by row count. With 8 rows at 10, 4 at 12 and 4 at 6 the order becomes 10, 12, 6, and
  // the first average is the monitored sum at 10 divided by 8.
  std::vector<std::pair<float, FlowTargetGroup>> groups(pass.totals.groups.begin(), pass.totals.groups.end());
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    return a.second.count != b.second.count ? a.second.count > b.second.count : a.first > b.first;
  });
  std::size_t next = 0;
  for (const auto& [target, group] : groups) {
    if (next == kFlowTargetGroups) break;
    if (group.count <= 0) continue;
    pass.record.group_average[next] = group.monitor_sum / static_cast<float>(group.count);
    pass.record.group_target[next] = target;
    ++next;
  }
}

// The product monitor state from its largest target group.
void flow_group_monitor_state(FlowProductPass& pass) {
  KDoseProductStatus& record = pass.record;
  const float average = record.group_average[0];
  const float target = record.group_target[0];
  // The slots are filled with -1 before the rows are evaluated, so a negative value means that no
  // group was formed. Real means and targets are not negative, because sampled rates below 0 are
  // stored as 0.
  if (average < 0.0f || target < 0.0f) return;
  const KDoseFlowVerdict verdict = kdose_average_flow_verdict(record.baseline_valid != 0, target, average, pass.limits);
  const auto g = static_cast<double>(average);
  const auto u = static_cast<double>(target);
  if (verdict.state == kKDoseFlowAlarm) {
    record.flow_state_monitor = kKDoseFlowAlarm;
    if (opt::d_detailed_log)
      debug_printf(DLOG_TS "kDose %d -> %d ALARM %.4f < %.4f * %.3f\n", get_current_time_us(), pass.index,
                   record.flow_state_monitor, g, u, static_cast<double>(pass.limits.alarm));
  } else if (verdict.state == kKDoseFlowAlert) {
    record.flow_state_monitor = kKDoseFlowAlert;
    if (opt::d_detailed_log)
      debug_printf(DLOG_TS "kDose %d -> %d ALERT %.4f <> %.4f * %.3f and %.3f\n", get_current_time_us(), pass.index,
                   record.flow_state_monitor, g, u, static_cast<double>(pass.limits.alert),
                   static_cast<double>(2.0f - pass.limits.alert));
  } else if (record.flow_state_monitor == kKDoseFlowNotEvaluated) {
    record.flow_state_monitor = kKDoseFlowWithin;
  }
  flow_raise(pass.store, verdict);
}

// Returns whether the tank is below a level it is watched for.
bool flow_tank_state(FlowProductPass& pass) {
  KDoseProductStatus& record = pass.record;
  const float capacity = pass.product.tank_volume();
  const float level = record.tank_level;
  // The limits are fractions of the tank volume. With a volume of 400 and an alarm limit of 0.1, a
  // level of 39 alarms and a level of exactly 40 does not. The alarm is tested before the alert,
  // so a tank below both reports the alarm.
  if (pass.limits.tank_alarm_on && capacity * pass.limits.tank_alarm > level) {
    record.tank_state = kKDoseFlowAlarm;
    pass.store.flow_alarm_flag = 1;
    return true;
  }
  if (pass.limits.tank_alert_on && capacity * pass.limits.tank_alert > level) {
    record.tank_state = kKDoseFlowAlert;
    pass.store.flow_alert_flag = 1;
    return true;
  }
  if (record.tank_state == kKDoseFlowNotEvaluated) record.tank_state = kKDoseFlowWithin;
  return false;
}

// The caller must have checked that the crop entry is not null. Index 0 opens the first product's
// window and any other index the second's.
void flow_row_failure_jump(const FlowProductPass& pass) {
  switch (pass.crop->row_failure_action()) {
    case FlowCropProduct::LIQUID_ROW_FAILURE_ACTION_JUMP_BAR_CHART:
      post_jump_to_window(pass.index == 0 ? kKDoseMeridoxProduct1Window : kKDoseMeridoxProduct2Window, -1, -1);
      return;
    case FlowCropProduct::LIQUID_ROW_FAILURE_ACTION_JUMP_DASHBOARD:
      post_jump_to_window(kKDoseDashboardWindow, 0, 0);
      return;
    default:
      return;
  }
}

// Needs a crop entry, like the row failure jump. The tank action picks the window by control
// style, and a style not listed here causes no jump.
void flow_tank_jump(const FlowProductPass& pass) {
  switch (pass.crop->tank_alert_alarm_action()) {
    case FlowCropProduct::LIQUID_TANK_ACTION_JUMP_TANK:
      switch (pass.product.control_style()) {
        case FlowFertilityProduct::CONTROL_STYLE_KDOSE_HD:
        case FlowFertilityProduct::CONTROL_STYLE_KDOSE:
          post_jump_to_window(kKDoseHDControlWindow, pass.index, 0);
          return;
        case FlowFertilityProduct::CONTROL_STYLE_MERIDOX:
          post_jump_to_window(kKDoseMeridoxControlWindow, pass.index, 0);
          return;
        default:
          return;
      }
    case FlowCropProduct::LIQUID_TANK_ACTION_JUMP_DASHBOARD:
      post_jump_to_window(kKDoseDashboardWindow, 0, 0);
      return;
    default:
      return;
  }
}

void flow_evaluate_product(FlowProductPass& pass) {
  KDoseProductStatus& record = pass.record;
  // Taken before the reset below, since the tank jump is made only when the state differs from the
  // previous tick's. A tank that stays in alert therefore jumps once.
  const uint8_t old_tank_state = record.tank_state;
  record.flow_state_rate = kKDoseFlowNotEvaluated;
  record.flow_state_monitor = kKDoseFlowNotEvaluated;
  record.tank_state = kKDoseFlowNotEvaluated;
  record.average_target = 0.0f;
  record.average_measured = 0.0f;
  // Marks the group slots as empty. Slots beyond the number of groups found keep -1.
  record.group_average.fill(-1.0f);
  record.group_target.fill(-1.0f);
  record.baseline_valid = static_cast<uint8_t>(kdose_flow_baseline_all_running(pass.store, pass.index));
  for (int r = 0; r < kKDoseStatusRows; ++r) flow_evaluate_row(pass, r);
  flow_product_averages(pass);
  flow_target_groups(pass);
  // A suppressed tick leaves the tank state not evaluated. A tank that is still low on the next
  // normal tick therefore counts as a change and can jump again.
  if (pass.suppressed) return;
  flow_group_monitor_state(pass);
  const bool tank_condition = flow_tank_state(pass);
  if (pass.crop == nullptr) return;
  // At most one jump per product and tick, with a new row failure ahead of the tank. A running
  // kDose test holds back the tank jump but not its state or flag.
  if (pass.totals.new_row_failure) {
    flow_row_failure_jump(pass);
  } else if (tank_condition && record.tank_state != old_tank_state && record.kdose_test_active == 0) {
    flow_tank_jump(pass);
  }
}

}  // namespace

void kdose_flow_sample_diagnostics(KDoseFlowBaseline& store, const KDoseStatus& status,
                                   const ThreadComm::DcLiquidStatusPacket& packet, const PlanterConfig& config) {
  for (int p = 0; p < flow_products(config); ++p) {
    const FlowFertilityProduct& product = config.fertility().product(p);
    const KDoseProductStatus& record = status.products[static_cast<std::size_t>(p)];
    const bool hd = product.control_style() == FlowFertilityProduct::CONTROL_STYLE_KDOSE_HD;
    for (int r = 0; r < kKDoseBaselineRows; ++r) {
      const KDoseRowStatus& row = record.rows[static_cast<std::size_t>(r)];
      const int module = flow_serving_module(record, row);
      const KDoseModuleStatus* serving = module >= 0 ? &record.modules[static_cast<std::size_t>(module)] : nullptr;
      const bool active = row.active != 0 && serving != nullptr;
      const bool stable = active && serving->state == kKDoseDispensingStable;
      // Here only HD products lose their running flag, and one unstable packet is enough to lose
      // it for the whole tick. An inactive row clears just its own flag, so a row that is switched
      // off does not make the product's baseline invalid.
      if (hd && !stable) kdose_flow_baseline_clear_running(store, p, r, 0, active);
      // The failure belongs to the module, so every active row it serves is marked. Failures
      // reported during a kDose test are not recorded.
      if (active && serving->row_fail == 1 && record.kdose_test_active == 0) {
        kdose_flow_baseline_set_fail(store, p, r, 1);
      }
      const ThreadComm::LiquidRowRateEntry& reading = packet.products[p].rows[r];
      // Added for disabled and inactive rows too. A reading replaced by 0 still counts as a sample
      // and lowers the mean: 10, 10 and 0 give about 6.7.
      kdose_flow_baseline_add_monitor(store, p, r, flow_packet_value(reading.gallons_per_acre));
      if (flow_row_enabled(product, r) && flow_meridox_sensor(reading.sensor_kind)) {
        kdose_flow_baseline_add_sample(store, p, r, static_cast<float>(reading.sensor_reading));
      }
    }
  }
}

void kdose_flow_sample_targets(KDoseFlowBaseline& store, const KDoseStatus& status,
                               const ThreadComm::DcVrReportPacket& packet) {
  for (int p = 0; p < kKDoseBaselineProducts; ++p) {
    const KDoseProductStatus& record = status.products[static_cast<std::size_t>(p)];
    for (int r = 0; r < kKDoseBaselineRows; ++r) {
      const int32_t section = record.rows[static_cast<std::size_t>(r)].section;
      // The section must lie inside the array and also below the number of sections the product
      // has. Otherwise the row gets a target of 0, which counts in its mean.
      const bool valid = section >= 0 && section < kKDoseStatusSections && section < record.section_count;
      const float target =
          valid ? flow_packet_value(packet.kdose[static_cast<std::size_t>(p)][static_cast<std::size_t>(section)].rate)
                : 0.0f;
      kdose_flow_baseline_add_target(store, p, r, target);
    }
  }
}

void kdose_evaluate_flow_alarms(KDoseFlowBaseline& store, KDoseStatus& status,
                                const ThreadComm::DcLiquidStatusPacket& meridox_sensors,
                                const KDoseFlowAlarmInputs& in) {
  // Must run before the products, because the reference of a Meridox product that learns its
  // target is the value worked out here from the tick's samples.
  kdose_flow_baseline_trim_means(store);
  // The old flags are kept so that the end of the function can tell a new alarm from one that
  // carries on.
  const int32_t old_alarm = store.flow_alarm_flag;
  const int32_t old_alert = store.flow_alert_flag;
  store.flow_alarm_flag = 0;
  store.flow_alert_flag = 0;
  const auto& crop = veltrin::config::active_crop(in.config);
  const bool suppressed = kdose_flow_suppressed(in.ground_speed, in.incab_hold, in.lifted);
  for (int p = 0; p < flow_products(in.config); ++p) {
    const FlowFertilityProduct& product = in.config.fertility().product(p);
    // Crop and fertility products are paired by position. A product without a crop entry is still
    // evaluated, but makes no jumps.
    const FlowCropProduct* crop_entry = p < crop.product_size() ? &crop.product(p) : nullptr;
    // The values follow the field order of FlowProductPass, so a field added there needs its value
    // at the same place here.
    FlowProductPass pass{store,
                         status.products[static_cast<std::size_t>(p)],
                         meridox_sensors.products[p],
                         product,
                         crop_entry,
                         kdose_flow_limits(crop_entry, product),
                         p,
                         product.control_style() == FlowFertilityProduct::CONTROL_STYLE_MERIDOX,
                         suppressed,
                         {}};
    flow_evaluate_product(pass);
  }
  // Stamped only when the flag goes from 0 to 1. An alarm raised in three ticks running keeps the
  // time of the first, and a tick without one in between makes the next raise stamp a new time.
  if (old_alarm == 0 && store.flow_alarm_flag == 1) store.flow_alarm_time = in.now_us;
  if (old_alert == 0 && store.flow_alert_flag == 1) store.flow_alert_time = in.now_us;
  status.kdose_dirty = true;
  // Must come last: it moves this tick's failures to the previous ones and clears the sums and
  // samples read above.
  kdose_flow_baseline_new_tick(store);
}

void kdose_flow_after_diagnostics(KDoseFlowBaseline& store, KDoseStatus& status,
                                  const ThreadComm::DcLiquidStatusPacket& packet, const KDoseFlowAlarmInputs& in) {
  // Sampling comes before the second test, so the packet that starts a new second still counts in
  // the tick it closes. After packets at 1.8 s and 2.1 s, the evaluation at 2.1 s uses both.
  kdose_flow_sample_diagnostics(store, status, packet, in.config);
  if (kdose_flow_baseline_second_changed(store, packet.header.time) == 1) {
    kdose_evaluate_flow_alarms(store, status, packet, in);
  }
}
