#include "config/edits/crops/crop_alert_edits.h"

#include <utility>

#include "config/edits/crops/crop_lookup.h"
#include "config/limits/limit_tables.h"
#include "i18n/language.h"

namespace veltrin::config {

ORV_DEFINE_CROP_FIELD_EDITS(ORV_CROP_ALERT_FIELD_EDITS)

ValidationResult set_crop_singulation_alert_limit(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                                  const std::string& crop_name, float limit) {
  PlanterConfig_CTCrop* crop = find_crop(*handle, crop_type, crop_name);
  if (crop == nullptr) return handle.fail(translate("Invalid crop"));
  crop->set_singulation_alert_limit(limit);
  crop->set_singulation_alarm_limit(100.0f - 2.0f * (100.0f - limit));
  return handle.validate();
}

ValidationResult set_crop_default_tank(ChangeSet<CTPlanterConfig> handle, RyzelCrop_Type crop_type,
                                       const std::string& crop_name, uint32_t tank) {
  return set_crop_field(
      std::move(handle), NamedCrop{crop_type, crop_name, "Invalid Crop"},
      *PlanterConfig_CTCrop_default_tank_fd::instance(), [](PlanterConfig_CTCrop& crop) -> CTMessage& { return crop; },
      tank);
}

}  // namespace veltrin::config
