#include "gui/config_screen/weight_mgmt_entry.h"

#include <cmath>
#include <limits>

#include "gui/config_screen/setup_value_entry.h"

namespace Gui {

using veltrin::config::ValidationResult;

ValidationResult store_weight_mgmt_entry(const char* text, bool metric, WeightMgmtFloatLimits limits,
                                         WeightMgmtFloatSetter setter) {
  double typed = 0.0;
  if (!read_entered_number(text, &typed)) return ValidationResult::failure(limits().not_a_number_text());
  const double stored = metric ? typed / limits().factor : typed;
  // Beyond a float's range no field's limits reach.
  if (std::fabs(stored) > std::numeric_limits<float>::max()) return ValidationResult::failure(limits().failure_text());
  return setter(setup_change_set(), static_cast<float>(stored));
}

}  // namespace Gui
