/*
 * Turns a crop entry's percentages into limits and judges measured flow against a target. The row
 * verdict settles a reported row failure itself and leaves the rest to the average verdict, so
 * rows and averages share one set of thresholds. No state is kept between calls, and the verdicts
 * do not consult the suppression test, which has to be asked separately.
 */
#include "dataproc/monitors/kdose/kdose_flow_limits.h"

#include <algorithm>

#include "PlanterConfig.pb.h"

namespace {

using FertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;

float kdose_fraction(uint32_t percent) { return std::clamp(static_cast<float>(percent) / 100.0f, 0.0f, 1.0f); }

// The band is symmetric: target 20 with alert 0.9 gives about 18 to 22.
bool kdose_outside_band(float target, float measured, float alert) {
  return measured < target * alert || measured > target * (2.0f - alert);
}

}  // namespace

KDoseFlowLimits kdose_flow_limits(const veltrin::config::PlanterConfig_Crop_Product* crop,
                                  const FertilityProduct& product) {
  KDoseFlowLimits limits;
  if (crop == nullptr) return limits;
  limits.alert = kdose_fraction(crop->flow_alert());
  limits.alarm = kdose_fraction(crop->flow_alarm());
  limits.tank_alert = kdose_fraction(crop->tank_alert());
  limits.tank_alarm = kdose_fraction(crop->tank_alarm());
  limits.flow_alert_on = crop->enable_flow_alert();
  limits.flow_alarm_on = crop->enable_flow_alarm();
  const auto style = product.control_style();
  // A Meridox product's tank is watched even when the product is not enabled; other styles must be
  // enabled.
  const bool tank_watched = style == FertilityProduct::CONTROL_STYLE_MERIDOX ||
                            (style != FertilityProduct::CONTROL_STYLE_DISABLED && product.enabled());
  limits.tank_alert_on = tank_watched && crop->enable_tank_alert();
  limits.tank_alarm_on = tank_watched && crop->enable_tank_alarm();
  return limits;
}

KDoseFlowVerdict kdose_row_flow_verdict(bool row_failure, bool baseline_valid, float target, float measured,
                                        const KDoseFlowLimits& limits) {
  if (row_failure) return {kKDoseFlowRowFailure, true, false};
  return kdose_average_flow_verdict(baseline_valid, target, measured, limits);
}

KDoseFlowVerdict kdose_average_flow_verdict(bool baseline_valid, float target, float measured,
                                            const KDoseFlowLimits& limits) {
  const bool checked = baseline_valid && target > 0.0f;
  // The alarm goes first because such a low flow normally leaves the alert band too. With target
  // 20 and alarm 0.7, 13 is an alarm; excess flow can only be an alert.
  if (checked && limits.flow_alarm_on && measured < target * limits.alarm) return {kKDoseFlowAlarm, true, false};
  if (checked && limits.flow_alert_on && kdose_outside_band(target, measured, limits.alert)) {
    return {kKDoseFlowAlert, false, true};
  }
  return {};
}

bool kdose_flow_suppressed(float ground_speed, bool incab_hold, bool lifted) {
  // The negated comparison also suppresses on a NaN speed.
  return !(ground_speed >= 0.1f) || incab_hold || lifted;
}

float kdose_interquartile_mean(std::span<float> samples) {
  if (samples.empty()) return 0.0f;
  // Ten samples lose 2 at each end and average 6. At least half always remain, so the divisor is
  // not zero.
  const std::size_t trimmed = samples.size() / 4;
  std::sort(samples.begin(), samples.end());
  const std::span<const float> middle = samples.subspan(trimmed, samples.size() - 2 * trimmed);
  float sum = 0.0f;
  for (float value : middle) sum += value;
  return sum / static_cast<float>(middle.size());
}
