/*
 * Copies each kDose product's delivered volumes and row activity from the status record into the
 * liquid entries that a field summary consumes.
 */
#include "dataproc/monitors/kdose/kdose_status_applied.h"

#include <algorithm>
#include <cstddef>

#include "PlanterConfig.pb.h"

// Both sides are indexed with the same product and row numbers, so differing sizes must stop the
// build.
static_assert(kLiquidProducts == kKDoseStatusProducts && kProductRows == kKDoseStatusRows);

void kdose_applied_liquids(const KDoseStatusRecord& status, const veltrin::config::PlanterConfig& config,
                           std::array<LiquidProductStatus, kLiquidProducts>& liquids) {
  const auto rows = static_cast<int32_t>(std::min<uint32_t>(config.planter().num_rows(), kProductRows));
  for (std::size_t p = 0; p < liquids.size(); ++p) {
    const KDoseProductStatus& product = status.products[p];
    LiquidProductStatus& liquid = liquids[p];
    liquid.present = product.configured != 0;
    liquid.volume = product.total_volume;
    liquid.rows = rows;
    // Fills all row slots, not just the planter's configured rows, so no value from an earlier
    // call remains.
    for (std::size_t r = 0; r < liquid.row_volume.size(); ++r) {
      liquid.row_applying[r] = product.rows[r].active != 0 ? 1.0f : 0.0f;
      liquid.row_volume[r] = product.rows[r].volume;
    }
  }
}
