#include "gui/config_screen/weight_mgmt_entry.h"

#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"

namespace Gui {

using veltrin::config::ValidationResult;

ValidationResult store_weight_mgmt_entry(const char* text, int32_t decimals, WeightMgmtFloatLimits limits,
                                         WeightMgmtFloatSetter setter) {
  veltrin::config::ValueLimits<float> judged = limits();
  judged.set_decimals(decimals);
  const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(judged, text != nullptr ? text : "");
  if (!typed.verdict.ok) return typed.verdict;
  return setter(setup_change_set(), typed.stored);
}

}  // namespace Gui
