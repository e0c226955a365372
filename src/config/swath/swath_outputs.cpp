// The forms of the swath output queries (change/swath_output_rules.h).
#include "config/swath/swath_outputs.h"

#include "config/change/swath_output_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

int swath_output_count(const ConfigRef& config) { return change::swath_output_count(RefConfigReader(config)); }
int swath_output_count(const PlanterConfig& config) { return change::swath_output_count(PlainConfigReader(config)); }
int swath_output_count(const CTPlanterConfig& config) { return change::swath_output_count(TreeConfigReader(config)); }

int row_swath_output(const PlanterConfig& config, int row) {
  return change::row_swath_output(PlainConfigReader(config), row);
}
int row_swath_output(const CTPlanterConfig& config, int row) {
  return change::row_swath_output(TreeConfigReader(config), row);
}

int swath_output_section(const ConfigRef& config, int output) {
  return change::swath_output_section(RefConfigReader(config), output);
}
int swath_output_section(const PlanterConfig& config, int output) {
  return change::swath_output_section(PlainConfigReader(config), output);
}
int swath_output_section(const CTPlanterConfig& config, int output) {
  return change::swath_output_section(TreeConfigReader(config), output);
}

int swath_section_output_count(const ConfigRef& config, int section) {
  return change::swath_section_output_count(RefConfigReader(config), section);
}
int swath_section_output_count(const PlanterConfig& config, int section) {
  return change::swath_section_output_count(PlainConfigReader(config), section);
}
int swath_section_output_count(const CTPlanterConfig& config, int section) {
  return change::swath_section_output_count(TreeConfigReader(config), section);
}

float swath_section_centre_offset(const ConfigRef& config, int section) {
  return change::swath_section_centre_offset(RefConfigReader(config), section);
}
float swath_section_centre_offset(const PlanterConfig& config, int section) {
  return change::swath_section_centre_offset(PlainConfigReader(config), section);
}
float swath_section_centre_offset(const CTPlanterConfig& config, int section) {
  return change::swath_section_centre_offset(TreeConfigReader(config), section);
}

}  // namespace veltrin::config
