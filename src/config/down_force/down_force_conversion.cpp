// The forms of the down-force conversions (change/down_force_rules.h).
#include "config/down_force/down_force_conversion.h"

#include "config/change/down_force_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// The overloads differ only in the reader they wrap around the configuration; the function of the
// same name in change does the arithmetic. A change to the formula belongs there, so that the
// forms keep agreeing.
float kalvorn_cylinder_area(const ConfigRef& config, bool lift) {
  return change::kalvorn_cylinder_area(RefConfigReader(config), lift);
}
float kalvorn_cylinder_area(const PlanterConfig& config, bool lift) {
  return change::kalvorn_cylinder_area(PlainConfigReader(config), lift);
}
float kalvorn_cylinder_area(const CTPlanterConfig& root, bool lift) {
  return change::kalvorn_cylinder_area(TreeConfigReader(root), lift);
}

// The reader is a temporary that lasts until the call returns, which is enough because the result
// is a plain float.
float down_force_pressure_to_force(const ConfigRef& config, float pressure, bool lift) {
  return change::down_force_pressure_to_force(RefConfigReader(config), pressure, lift);
}
float down_force_pressure_to_force(const PlanterConfig& config, float pressure, bool lift) {
  return change::down_force_pressure_to_force(PlainConfigReader(config), pressure, lift);
}
float down_force_pressure_to_force(const CTPlanterConfig& root, float pressure, bool lift) {
  return change::down_force_pressure_to_force(TreeConfigReader(root), pressure, lift);
}

// Pass the same lift and configuration as for the opposite conversion, since the factor depends on
// both.
float down_force_force_to_pressure(const ConfigRef& config, float force, bool lift) {
  return change::down_force_force_to_pressure(RefConfigReader(config), force, lift);
}
float down_force_force_to_pressure(const PlanterConfig& config, float force, bool lift) {
  return change::down_force_force_to_pressure(PlainConfigReader(config), force, lift);
}
float down_force_force_to_pressure(const CTPlanterConfig& root, float force, bool lift) {
  return change::down_force_force_to_pressure(TreeConfigReader(root), force, lift);
}
// This conversion alone also takes a change-set handle, passed by value and wrapped in a form
// instead of a reader.
float down_force_force_to_pressure(ChangeSet<CTPlanterConfig> handle, float force, bool lift) {
  return change::down_force_force_to_pressure(ChangeSetConfigForm(handle), force, lift);
}

}  // namespace veltrin::config
