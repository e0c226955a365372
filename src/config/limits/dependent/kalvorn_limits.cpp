#include "config/limits/dependent/kalvorn_limits.h"

#include "config/limits/row_set_pattern.h"
#include "i18n/language.h"

namespace veltrin::config {

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTKalvorn_enabled_rows_limits(const CTPlanterConfig& root) {
  ValueLimits<PlanterConfig_ActiveRows> limits;
  limits.set_label(translate("Kalvorn enabled rows"));
  const CTRepeatedField<bool>& rows = root.kalvorn().row_enabled();
  const uint32_t row_count = root.planter().num_rows();
  limits.options_from_enum().set_validator(row_set_validator(row_count, &rows, true));
  return limits;
}

}  // namespace veltrin::config
