// The flow verdicts of the kDose flow alarms: the alert band and alarm
// level of a product from its crop entry, the state of one row or of a
// product average against its target, when the evaluation is suppressed,
// and the interquartile mean that learns a Meridox product's target.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::config {
class PlanterConfig_Crop_Product;
class PlanterConfig_Fertility_Product;
}  // namespace veltrin::config

// The state codes written into a product's status record.
enum KDoseFlowState : uint8_t {
  kKDoseFlowNotEvaluated = 0,
  kKDoseFlowWithin = 1,
  kKDoseFlowRowAlert = 3,  // product: a row in alert, none in alarm
  kKDoseFlowAlert = 4,
  kKDoseFlowRowAlarm = 5,  // product: a row in alarm
  kKDoseFlowAlarm = 6,
  kKDoseFlowRowFailure = 7,
};

// The fractions of the target (each within 0..1) and which checks are on.
struct KDoseFlowLimits {
  float alert = 0.9f;  // the band is [t * alert, t * (2 - alert)]
  float alarm = 0.7f;  // alarm below t * alarm
  float tank_alert = 0.0f;
  float tank_alarm = 0.0f;
  bool flow_alert_on = false;
  bool flow_alarm_on = false;
  bool tank_alert_on = false;
  bool tank_alarm_on = false;
};

// The limits of a product; crop is null when the active crop has no entry
// for the product (90 % and 70 %, every check off).
KDoseFlowLimits kdose_flow_limits(const veltrin::config::PlanterConfig_Crop_Product* crop,
                                  const veltrin::config::PlanterConfig_Fertility_Product& product);

// A row's or an average's verdict: its state, and whether it is an alarm
// or an alert.
struct KDoseFlowVerdict {
  KDoseFlowState state = kKDoseFlowWithin;
  bool alarm = false;
  bool alert = false;
};

// One row against target t: a reported row failure first, then the alarm
// level, then the alert band (both only with a valid baseline and t > 0;
// all comparisons strict).
KDoseFlowVerdict kdose_row_flow_verdict(bool row_failure, bool baseline_valid, float target, float measured,
                                        const KDoseFlowLimits& limits);
// A product average or a target group against its target: as a row, without
// row failures.
KDoseFlowVerdict kdose_average_flow_verdict(bool baseline_valid, float target, float measured,
                                            const KDoseFlowLimits& limits);

// The evaluation is suppressed below a ground speed of 0.1, while the
// in-cab hold holds or the planter is lifted.
bool kdose_flow_suppressed(float ground_speed, bool incab_hold, bool lifted);

// The mean of the samples without the n / 4 largest and the n / 4 smallest
// (n / 4 by integer division; the plain mean below 4 samples); 0 for none.
// Sorts the samples in place.
float kdose_interquartile_mean(std::span<float> samples);
