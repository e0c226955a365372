// The planter section's effective row spacing and effective planter width,
// derived from its row spacing, row count and active-rows choice, over a
// writable configuration form.
#pragma once

#include <cstdint>
#include <optional>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/planter/effective_row_spacing.h"

namespace veltrin::config::change {

inline bool plants_every_second_row(PlanterConfig_ActiveRows rows) {
  return rows == PlanterConfig::ACTIVE_ROWS_ODD || rows == PlanterConfig::ACTIVE_ROWS_EVEN ||
         rows == PlanterConfig::ACTIVE_ROWS_LEFT || rows == PlanterConfig::ACTIVE_ROWS_RIGHT;
}

// The rows the choice plants of row_count; none for NONE and CUSTOM.
inline std::optional<uint64_t> planted_row_count(PlanterConfig_ActiveRows rows, uint32_t row_count) {
  const uint64_t n = row_count;
  switch (rows) {
    case PlanterConfig::ACTIVE_ROWS_ALL: return n;
    case PlanterConfig::ACTIVE_ROWS_EVEN:
    case PlanterConfig::ACTIVE_ROWS_RIGHT: return n / 2;
    case PlanterConfig::ACTIVE_ROWS_ODD:
    case PlanterConfig::ACTIVE_ROWS_LEFT: return (n + 1) / 2;
    default: return std::nullopt;
  }
}

// effective_row_spacing := 2 x row_spacing for ODD, EVEN, LEFT and RIGHT,
// else row_spacing; written every time.
template <ConfigWriteForm Form>
void update_effective_row_spacing(const Form& form) {
  const auto& planter = form.read().planter();
  const float spacing = planter.row_spacing();
  const float effective = plants_every_second_row(planter.active_rows()) ? 2 * spacing : spacing;
  form.write().mutable_planter()->set_effective_row_spacing(effective);
}

// effective_planter_width := planted rows x effective_row_spacing / 12
// (feet); nothing when active_rows, effective_row_spacing and num_rows are
// all absent, or for NONE and CUSTOM.
template <ConfigWriteForm Form>
void update_effective_planter_width(const Form& form) {
  const auto& planter = form.read().planter();
  if (!planter.has_active_rows() && !planter.has_effective_row_spacing() && !planter.has_num_rows()) return;
  const std::optional<uint64_t> rows = planted_row_count(planter.active_rows(), planter.num_rows());
  if (!rows) return;
  const double width = static_cast<double>(*rows) * planter.effective_row_spacing() / kInchesPerFoot;
  form.write().mutable_planter()->set_effective_planter_width(static_cast<float>(width));
}

}  // namespace veltrin::config::change
