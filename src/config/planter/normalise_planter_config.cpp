// The forms of the normalisation cascade (change/normalisation_rules.h).
#include "config/planter/normalise_planter_config.h"

#include "config/change/normalisation_rules.h"
#include "config/limits/dependent/planter_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

void normalise_planter_config(PlanterConfig& config) { change::normalise_planter_config(PlainConfigForm(config)); }

void follow_row_count_change(CTPlanterConfig& config) { change::normalise_planter_config(TreeConfigForm(config)); }

ValueLimits<uint32_t> num_rows_limits(const CTPlanterConfig& config) {
  return PlanterConfig_CTPlanter_num_rows_limits(config);
}

}  // namespace veltrin::config
