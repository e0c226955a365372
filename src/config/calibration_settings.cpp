#include "config/calibration_settings.h"

#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using SwathControl = PlanterConfig_SwathControl;

struct SettingRange {
  const char* label;
  float minimum;
  float maximum;
};

constexpr SettingRange kStartDelayRange{"swath control start delay", 0.0f, 5.0f};
// Electric drives stop seed up to a second before their output.
constexpr SettingRange kStopDelayRange{"swath control stop delay", -1.0f, 5.0f};
constexpr SettingRange kVariationRange{"swath control stop delay variation", 0.0f, 100.0f};
constexpr SettingRange kMeterRpsRange{"swath delay calibration meter speed", 0.0f, 20.0f};

ValidationResult set_in_range(const std::shared_ptr<ChangeSet>& change_set, const SettingRange& range,
                              void (SwathControl::*set)(float), float value) {
  if (!std::isfinite(value) || value < range.minimum || value > range.maximum) {
    char text[160];
    std::snprintf(text, sizeof text, "The %s must be between %.3f and %.3f.", range.label,
                  static_cast<double>(range.minimum), static_cast<double>(range.maximum));
    return ValidationResult::failure(text);
  }
  (change_set->overlay().mutable_swath_control()->*set)(value);
  return change_set->failed() ? ValidationResult::failure(change_set->message()) : ValidationResult::success();
}

}  // namespace

ValidationResult set_swath_control_start_delay(std::shared_ptr<ChangeSet> change_set, float value) {
  return set_in_range(change_set, kStartDelayRange, &SwathControl::set_start_delay, value);
}
ValidationResult set_swath_control_start_delay_recommendation(std::shared_ptr<ChangeSet> change_set, float value) {
  return set_in_range(change_set, kStartDelayRange, &SwathControl::set_start_delay_recommendation, value);
}
ValidationResult set_swath_control_stop_delay(std::shared_ptr<ChangeSet> change_set, float value) {
  return set_in_range(change_set, kStopDelayRange, &SwathControl::set_stop_delay, value);
}
ValidationResult set_swath_control_stop_delay_recommendation(std::shared_ptr<ChangeSet> change_set, float value) {
  return set_in_range(change_set, kStopDelayRange, &SwathControl::set_stop_delay_recommendation, value);
}
ValidationResult set_swath_control_stop_delay_variation(std::shared_ptr<ChangeSet> change_set, float value) {
  return set_in_range(change_set, kVariationRange, &SwathControl::set_stop_delay_variation, value);
}
ValidationResult set_swath_control_stop_delay_variation_recommendation(std::shared_ptr<ChangeSet> change_set,
                                                                       float value) {
  return set_in_range(change_set, kVariationRange, &SwathControl::set_stop_delay_variation_recommendation, value);
}
ValidationResult set_swath_control_delay_cal_meter_rps(std::shared_ptr<ChangeSet> change_set, float value) {
  return set_in_range(change_set, kMeterRpsRange, &SwathControl::set_delay_cal_meter_rps, value);
}
ValidationResult set_swath_control_delay_cal_meter_rps_recommendation(std::shared_ptr<ChangeSet> change_set,
                                                                      float value) {
  return set_in_range(change_set, kMeterRpsRange, &SwathControl::set_delay_cal_meter_rps_recommendation, value);
}

}  // namespace veltrin::config
