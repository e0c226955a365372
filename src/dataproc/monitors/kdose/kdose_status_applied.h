// The kDose products as the field summary reads what a planting step
// applied: each configured product with the gallons it delivered, and per
// planter row whether a running module serves it and its gallons.
#pragma once

#include <array>

#include "dataproc/field_summary/product_step.h"
#include "packets/kdose_status_record.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

void kdose_applied_liquids(const KDoseStatusRecord& status, const veltrin::config::PlanterConfig& config,
                           std::array<LiquidProductStatus, kLiquidProducts>& liquids);
