#include "config/limits/dependent/population_limits.h"

#include <cstdint>

#include "config/limits/dependent/variable_rate_limits.h"
#include "config/limits/row_pattern.h"
#include "config/upgrade/upgrade_rules.h"
#include "i18n/language.h"

namespace veltrin::config {

namespace {

// The row option a set point's assignment names; none for the hybrid,
// others and custom assignments, which take any rows.
bool assigned_row_option(int assigned, PlanterConfig_ActiveRows* option) {
  switch (assigned) {
    case PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_ALL:
      *option = PlanterConfig_ActiveRows_ACTIVE_ROWS_ALL;
      return true;
    case PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_NONE:
      *option = PlanterConfig_ActiveRows_ACTIVE_ROWS_NONE;
      return true;
    case PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_ODD:
      *option = PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD;
      return true;
    case PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_EVEN:
      *option = PlanterConfig_ActiveRows_ACTIVE_ROWS_EVEN;
      return true;
    case PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_LEFT:
      *option = PlanterConfig_ActiveRows_ACTIVE_ROWS_LEFT;
      return true;
    case PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_RIGHT:
      *option = PlanterConfig_ActiveRows_ACTIVE_ROWS_RIGHT;
      return true;
    default:
      return false;
  }
}

ValidationResult population_set_point_validator(const CTPlanterConfig& root,
                                                const PlanterConfig_CTPopulation& population) {
  const CTRepeatedField<int>& assigned = population.assigned_rows();
  const CTRepeatedMessage<PlanterConfig_Population_CTRowList>& lists = population.row_list();
  if (assigned.size() != lists.size())
    return ValidationResult::failure(translate("Inconsistent population set-point row assignments."));
  for (int i = 0; i < assigned.size(); ++i) {
    const uint32_t row_count = root.planter().num_rows();
    const RowPattern pattern = row_pattern(row_count, lists.get(i).row_active(), true);
    PlanterConfig_ActiveRows option = PlanterConfig_ActiveRows_ACTIVE_ROWS_CUSTOM;
    if (assigned_row_option(assigned.get(i), &option) && !pattern.allows(option))
      return ValidationResult::failure(translate("Invalid row set for selected population assigned row option."));
  }
  // Rows past the longest list are inactive in every list: the loop stops there.
  uint32_t longest = 0;
  for (int i = 0; i < lists.size(); ++i) {
    const auto length = static_cast<uint32_t>(lists.get(i).row_active().size());
    if (length > longest) longest = length;
  }
  for (uint32_t row = 0; row < root.planter().num_rows() && row < longest; ++row) {
    int holders = 0;
    for (int i = 0; i < lists.size(); ++i) {
      const CTRepeatedField<bool>& active = lists.get(i).row_active();
      if (row < static_cast<uint32_t>(active.size()) && active.get(static_cast<int>(row))) ++holders;
    }
    if (holders > 1)
      return ValidationResult::failure(translate("Each row can only be assigned to one population set-point."));
  }
  return {};
}

}  // namespace

ValueLimits<PlanterConfig_Population_Mode> PlanterConfig_CTPopulation_mode_limits(const CTPlanterConfig& root) {
  ValueLimits<PlanterConfig_Population_Mode> limits;
  limits.set_label(translate("population mode"));
  const bool electric = is_electric_drive_system(root.planter().drive_system());
  const CTRepeatedField<bool>& expected = root.lintrel().expected();
  bool lintrel_expected = false;
  for (int i = 0; i < expected.size(); ++i) lintrel_expected = expected.get(i) || lintrel_expected;
  if (!electric && !lintrel_expected) limits.add_option(PlanterConfig_Population_Mode_POPULATION_MODE_SINGLE_SETTING);
  limits.add_option(PlanterConfig_Population_Mode_POPULATION_MODE_VARIABLE_RATE);
  if (!electric) limits.add_option(PlanterConfig_Population_Mode_POPULATION_MODE_SPECIFIC_ROWS);
  return limits;
}

ValueLimits<PlanterConfig_Population_Mode> PlanterConfig_CTPopulation_mode_limits_crop() {
  ValueLimits<PlanterConfig_Population_Mode> limits;
  limits.accept_all();
  return limits;
}

ValueLimits<double> PlanterConfig_CTPopulation_liquid_rate_limits(const CTPlanterConfig& root) {
  return granular_or_liquid_rate_limits(
      root, {"preset granular application rate", 1.12087f, "preset liquid application rate", 9.353957f});
}

ValueLimits<PlanterConfig_CTPopulation> CTPlanterConfig_population_limits(const CTPlanterConfig& root) {
  ValueLimits<PlanterConfig_CTPopulation> limits;
  const CTPlanterConfig* held_root = &root;
  limits.accept_all().set_validator([held_root](const PlanterConfig_CTPopulation& population) {
    return population_set_point_validator(*held_root, population);
  });
  return limits;
}

}  // namespace veltrin::config
