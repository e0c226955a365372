#include "config/limits/dependent/crop_limits.h"

#include "config/crops/crop_validation.h"
#include "config/limits/limit_row.h"

namespace veltrin::config {

namespace {

ValueLimits<PlanterConfig_ActiveRows> crop_row_option_limits(const char* label) {
  return limits_from_row<PlanterConfig_ActiveRows>(LimitRow{.label = label, .enum_options = true});
}

}  // namespace

ValueLimits<PlanterConfig_CTCrop> CTPlanterConfig_crop_limits() {
  ValueLimits<PlanterConfig_CTCrop> limits;
  limits.accept_all().set_validator(&crop_validator);
  return limits;
}

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_active_rows_limits_crop() {
  return crop_row_option_limits("crop planter active rows");
}

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_exit1_rows_limits_crop() {
  return crop_row_option_limits("crop planter exit 1 rows");
}

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTKalvorn_enabled_rows_limits_crop() {
  return crop_row_option_limits("crop Kalvorn enabled rows");
}

}  // namespace veltrin::config
