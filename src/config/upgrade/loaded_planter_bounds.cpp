/*
 * Tests the row count against limits that are themselves allowed; a configuration without planter
 * settings is judged by the field's default value.
 */
#include "config/upgrade/loaded_planter_bounds.h"

#include "PlanterConfig.pb.h"
#include "config/limits/dependent/planter_limits.h"

namespace veltrin::config {

std::string loaded_planter_out_of_limits(const PlanterConfig& config) {
  const uint32_t rows = config.planter().num_rows();
  if (rows >= kPlanterRowsMin && rows <= kPlanterRowsMax) return {};
  return "planter.num_rows " + std::to_string(rows);
}

}  // namespace veltrin::config
