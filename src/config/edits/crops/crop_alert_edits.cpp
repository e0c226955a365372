#include "config/edits/crops/crop_alert_edits.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "config/edits/crops/crop_lookup.h"
#include "config/limits/limit_tables.h"
#include "i18n/language.h"

namespace veltrin::config {

ORV_DEFINE_CROP_FIELD_EDITS(ORV_CROP_ALERT_FIELD_EDITS)

namespace {

// The alarm limit follows the alert limit at twice its distance from 100 %.
float singulation_alarm_of_alert(float alert) { return 100.0f - 2.0f * (100.0f - alert); }
float singulation_alert_of_alarm(float alarm) { return 100.0f - (100.0f - alarm) / 2.0f; }

// The alert limits narrowed to the alerts whose alarm its limits take.
ValueLimits<float> singulation_alert_limits_by_alarm() {
  ValueLimits<float> alert = PlanterConfig_CTCrop_singulation_alert_limit_limits();
  const ValueLimits<float> alarm = PlanterConfig_CTCrop_singulation_alarm_limit_limits();
  std::vector<std::pair<float, float>> narrowed;
  for (const auto& [alert_low, alert_high] : alert.ranges) {
    for (const auto& [alarm_low, alarm_high] : alarm.ranges) {
      const float low = std::max(alert_low, singulation_alert_of_alarm(alarm_low));
      const float high = std::min(alert_high, singulation_alert_of_alarm(alarm_high));
      if (low <= high) narrowed.emplace_back(low, high);
    }
  }
  alert.ranges = std::move(narrowed);
  return alert;
}

}  // namespace

ValidationResult set_crop_singulation_alert_limit(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                  const std::string& crop_name, float limit) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return handle.fail(translate("Invalid crop"));
  const float alarm = singulation_alarm_of_alert(limit);
  crop->set_singulation_alert_limit(limit);
  crop->set_singulation_alarm_limit(alarm);
  ValidationResult verdict = handle.validate();
  if (verdict.ok || PlanterConfig_CTCrop_singulation_alarm_limit_limits().validate(alarm).ok) return verdict;
  return ValidationResult::failure(singulation_alert_limits_by_alarm().failure_text());
}

ValidationResult set_crop_default_tank(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                       const std::string& crop_name, uint32_t tank) {
  return set_crop_field(
      std::move(handle), NamedCrop{crop_type, crop_name, "Invalid Crop"},
      *PlanterConfig_CTCrop_default_tank_fd::instance(), [](PlanterConfig_CTCrop& crop) -> CTMessage& { return crop; },
      tank);
}

}  // namespace veltrin::config
