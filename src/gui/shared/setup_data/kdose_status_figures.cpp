/*
 * Derives display figures from a kDose product's status record without changing it. Indexes from
 * callers and from the record itself are range-checked before use. The meridox flag selects the
 * monitor's figures instead of the module's or pump's; the section figures take no such flag and
 * read the module's rate and target.
 */
#include "gui/shared/setup_data/kdose_status_figures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Gui {

namespace {

bool kdose_figures_in(int value, int count) { return value >= 0 && value < count; }

// Null when the section lies beyond the product's count or its first_row is no valid row. The
// count is clamped first, so a count above the array's size can't lead past its end.
const KDoseRowStatus* kdose_section_first_row(const KDoseProductStatus& product, int section) {
  if (!kdose_figures_in(section, std::clamp(product.section_count, 0, kKDoseStatusSections))) return nullptr;
  const int row = product.sections[static_cast<std::size_t>(section)].first_row;
  return kdose_figures_in(row, kKDoseStatusRows) ? &product.rows[static_cast<std::size_t>(row)] : nullptr;
}

}  // namespace

uint8_t kdose_product_state(const KDoseProductStatus& product, bool meridox) {
  if (product.enabled == 0) return 0;
  const uint8_t state = meridox ? product.flow_state_monitor : product.flow_state_rate;
  // State 0 is reserved for a product that is not enabled, so an enabled one without a state yet
  // reports 1.
  return state == 0 ? 1 : state;
}

// Searches from the last row down, so gaps are included: with only rows 0, 1 and 5 assigned the
// result is 6.
int kdose_row_count(const KDoseProductStatus& product) {
  for (int row = kKDoseStatusRows; row > 0; --row) {
    if (product.rows[static_cast<std::size_t>(row - 1)].section >= 0) return row;
  }
  return 0;
}

uint8_t kdose_row_state(const KDoseProductStatus& product, int row, bool meridox) {
  if (!kdose_figures_in(row, kKDoseStatusRows)) return 0;
  const KDoseRowStatus& status = product.rows[static_cast<std::size_t>(row)];
  if (status.section < 0) return 0;
  const uint8_t state = meridox ? status.state_monitor : status.state_rate;
  return state == 0 ? 1 : state;
}

float kdose_row_rate(const KDoseProductStatus& product, int row, bool meridox) {
  if (!kdose_figures_in(row, kKDoseStatusRows)) return 0.0f;
  const KDoseRowStatus& status = product.rows[static_cast<std::size_t>(row)];
  return meridox ? status.monitor_value : status.module_rate;
}

// Two kinds of missing value: -1 for a section the product doesn't have, 0 for one whose first row
// is invalid.
float kdose_section_rate(const KDoseProductStatus& product, int section) {
  if (!kdose_figures_in(section, std::clamp(product.section_count, 0, kKDoseStatusSections))) return -1.0f;
  const KDoseRowStatus* row = kdose_section_first_row(product, section);
  return row != nullptr ? row->module_rate : 0.0f;
}

float kdose_section_target(const KDoseProductStatus& product, int section) {
  if (!kdose_figures_in(section, std::clamp(product.section_count, 0, kKDoseStatusSections))) return -1.0f;
  const KDoseRowStatus* row = kdose_section_first_row(product, section);
  return row != nullptr ? row->vr_target : 0.0f;
}

float kdose_applied_rate(const KDoseProductStatus& product, bool meridox) {
  return meridox ? product.average_measured : product.pump_rate;
}

bool kdose_applying(const KDoseProductStatus& product) { return product.running_modules > 0; }

int kdose_average_flow_stability(const KDoseProductStatus& product) {
  int64_t sum = 0;
  int64_t count = 0;
  for (const KDoseModuleStatus& module : product.modules) {
    if (module.present == 0 || !(module.rate > 0)) continue;
    sum += module.flow_stability;
    ++count;
  }
  if (count == 0) return -1;
  // Adding half the count rounds to the nearest: 90, 95 and 90 sum to 275, and (275 + 1) / 3 gives
  // 92. The zero count was returned above, before this division.
  return static_cast<int>((sum + count / 2) / count);
}

}  // namespace Gui
