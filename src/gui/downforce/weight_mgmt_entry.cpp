/*
 * Turns typed text into a stored weight management value: it is parsed, converted from metric when
 * needed, checked against the range of a float and given to the field's setter.
 */
#include "gui/downforce/weight_mgmt_entry.h"

#include <glib.h>

#include <cmath>
#include <limits>

#include "gui/config_screen/commit_verdicts.h"

namespace Gui {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::ValidationResult;

bool read_weight_mgmt_number(const char* text, double* value) {
  if (text == nullptr || *text == '\0') return false;
  // The parser used next expects a decimal point whatever the locale.
  char* end = nullptr;
  *value = g_ascii_strtod(text, &end);
  // The whole text must be a number: "12x" stops at the x and is refused, and "inf" parses but is
  // not finite.
  return end != text && *end == '\0' && std::isfinite(*value);
}

ChangeSet<CTPlanterConfig> weight_mgmt_change_set() {
  const ChangeSet<CTPlanterConfig> handle;
  handle.on_commit(show_refused_commit());
  return handle;
}

ValidationResult store_weight_mgmt_entry(const char* text, bool metric, WeightMgmtFloatLimits limits,
                                         WeightMgmtFloatSetter setter) {
  double typed = 0.0;
  if (!read_weight_mgmt_number(text, &typed)) return ValidationResult::failure(limits().not_a_number_text());
  // The factor is metric units per stored unit: with a factor of 2, a typed 10 is stored as 5.
  const double stored = metric ? typed / limits().factor : typed;
  // Beyond a float's range no field's limits reach.
  if (std::fabs(stored) > std::numeric_limits<float>::max()) return ValidationResult::failure(limits().failure_text());
  return setter(weight_mgmt_change_set(), static_cast<float>(stored));
}

}  // namespace Gui
