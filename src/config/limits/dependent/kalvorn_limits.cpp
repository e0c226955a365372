#include "config/limits/dependent/kalvorn_limits.h"

#include "config/limits/row_pattern.h"
#include "i18n/language.h"

namespace veltrin::config {

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTKalvorn_enabled_rows_limits(const CTPlanterConfig& root) {
  ValueLimits<PlanterConfig_ActiveRows> limits;
  limits.set_label(translate("Kalvorn enabled rows"));
  const CTRepeatedField<bool>& rows = root.kalvorn().row_enabled();
  const uint32_t row_count = root.planter().num_rows();
  set_row_set_validator(limits, row_count, &rows, true);
  return limits;
}

}  // namespace veltrin::config
