#include "config/effective_row_spacing.h"

#include <cstdint>
#include <optional>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

bool plants_every_second_row(PlanterConfig_ActiveRows rows) {
  return rows == PlanterConfig::ACTIVE_ROWS_ODD || rows == PlanterConfig::ACTIVE_ROWS_EVEN ||
         rows == PlanterConfig::ACTIVE_ROWS_LEFT || rows == PlanterConfig::ACTIVE_ROWS_RIGHT;
}

std::optional<uint32_t> active_row_count(PlanterConfig_ActiveRows rows, uint32_t row_count) {
  switch (rows) {
    case PlanterConfig::ACTIVE_ROWS_ALL: return row_count;
    case PlanterConfig::ACTIVE_ROWS_EVEN:
    case PlanterConfig::ACTIVE_ROWS_RIGHT: return row_count / 2;
    case PlanterConfig::ACTIVE_ROWS_ODD:
    case PlanterConfig::ACTIVE_ROWS_LEFT: return (row_count + 1) / 2;
    default: return std::nullopt;
  }
}

}  // namespace

void update_effective_row_spacing(PlanterConfig& config) {
  PlanterConfig_Planter& planter = *config.mutable_planter();
  const float spacing = planter.row_spacing();
  planter.set_effective_row_spacing(plants_every_second_row(planter.active_rows()) ? 2 * spacing : spacing);
}

void update_effective_planter_width(PlanterConfig& config) {
  PlanterConfig_Planter& planter = *config.mutable_planter();
  if (!planter.has_active_rows() && !planter.has_effective_row_spacing() && !planter.has_num_rows()) return;
  const std::optional<uint32_t> rows = active_row_count(planter.active_rows(), planter.num_rows());
  if (!rows) return;
  planter.set_effective_planter_width(static_cast<float>(static_cast<double>(*rows) * planter.effective_row_spacing() /
                                                         kInchesPerFoot));
}

}  // namespace veltrin::config
