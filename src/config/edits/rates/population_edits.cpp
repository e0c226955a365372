#include "config/edits/rates/population_edits.h"

#include <algorithm>
#include <optional>

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "config/limits/dependent/population_limits.h"
#include "config/planter/row_flags.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

constexpr unsigned kRateSetPoints = 8;
using AssignedRows = PlanterConfig_Population;

// The option left to the only other set point with rows; none for hybrid
// and others options.
std::optional<PlanterConfig_Population_AssignedRows> complement_rows(PlanterConfig_Population_AssignedRows option) {
  switch (option) {
    case AssignedRows::ASSIGNED_ROWS_ALL:
      return AssignedRows::ASSIGNED_ROWS_NONE;
    case AssignedRows::ASSIGNED_ROWS_NONE:
      return AssignedRows::ASSIGNED_ROWS_ALL;
    case AssignedRows::ASSIGNED_ROWS_ODD:
      return AssignedRows::ASSIGNED_ROWS_EVEN;
    case AssignedRows::ASSIGNED_ROWS_EVEN:
      return AssignedRows::ASSIGNED_ROWS_ODD;
    case AssignedRows::ASSIGNED_ROWS_LEFT:
      return AssignedRows::ASSIGNED_ROWS_RIGHT;
    case AssignedRows::ASSIGNED_ROWS_RIGHT:
      return AssignedRows::ASSIGNED_ROWS_LEFT;
    case AssignedRows::ASSIGNED_ROWS_CUSTOM:
      return AssignedRows::ASSIGNED_ROWS_OTHERS;
    default:
      return std::nullopt;
  }
}

// The other set points with a positive rate and rows: how many, the first,
// and whether any has rows of its own (neither ALL nor OTHERS).
struct OtherSetPoints {
  int count = 0;
  int first = -1;
  bool specific = false;
};

OtherSetPoints survey_other_set_points(const PlanterConfig_CTPopulation& population, unsigned set_point) {
  OtherSetPoints others;
  const int listed = std::min(population.set_point_size(), population.assigned_rows_size());
  for (int j = 0; j < listed; ++j) {
    if (static_cast<unsigned>(j) == set_point) continue;
    const auto option = population.assigned_rows(j);
    if (!(population.set_point(j) > 0.0) || option == AssignedRows::ASSIGNED_ROWS_NONE) continue;
    ++others.count;
    if (others.first < 0) others.first = j;
    if (option != AssignedRows::ASSIGNED_ROWS_ALL && option != AssignedRows::ASSIGNED_ROWS_OTHERS) {
      others.specific = true;
    }
  }
  return others;
}

// A custom option over the flags below the row count: none NONE, all ALL.
PlanterConfig_Population_AssignedRows settled_custom_option(const PlanterRowFlags* rows, uint32_t row_count) {
  uint32_t flagged = 0;
  for (uint32_t r = 0; rows != nullptr && r < row_count && r < rows->size(); ++r) flagged += (*rows)[r] != 0 ? 1 : 0;
  if (flagged == 0) return AssignedRows::ASSIGNED_ROWS_NONE;
  if (flagged == row_count) return AssignedRows::ASSIGNED_ROWS_ALL;
  return AssignedRows::ASSIGNED_ROWS_CUSTOM;
}

ValidationResult set_rate_entry(const ChangeSet<CTPlanterConfig>& handle, CTRepeatedField<double>& rates,
                                unsigned set_point, double rate, const char* refusal) {
  if (set_point >= kRateSetPoints) return handle.fail(translate(refusal));
  while (static_cast<unsigned>(rates.size()) <= set_point) rates.add(0.0);
  rates.set(static_cast<int>(set_point), rate);
  return handle.validate();
}

}  // namespace

ORV_DEFINE_FIELD_EDITS(ORV_POPULATION_FIELD_EDITS)

ValidationResult set_population_set_point(ChangeSet<CTPlanterConfig> handle, unsigned set_point, double rate) {
  return set_rate_entry(handle, *handle->mutable_population()->mutable_set_point(), set_point, rate,
                        "Invalid population set point specified.");
}

ValidationResult set_population_liquid_rate(ChangeSet<CTPlanterConfig> handle, unsigned set_point, double rate) {
  return set_rate_entry(handle, *handle->mutable_population()->mutable_liquid_rate(), set_point, rate,
                        "Invalid liquid rate set point specified.");
}

ValidationResult set_population_set_point_rows(ChangeSet<CTPlanterConfig> handle, unsigned set_point,
                                               PlanterConfig_Population_AssignedRows option,
                                               const PlanterRowFlags* rows) {
  if (set_point >= static_cast<unsigned>(kSetPointCount)) return handle.fail(translate("Invalid set point index"));
  if (!is_declared_option(option))
    return handle.fail(undeclared_option_text(PlanterConfig_CTPopulation_assigned_rows_limits()));
  PlanterConfig_CTPopulation& population = *handle->mutable_population();
  while (static_cast<unsigned>(population.set_point_size()) <= set_point) population.mutable_set_point()->add(0.0);
  while (static_cast<unsigned>(population.assigned_rows_size()) <= set_point) {
    population.mutable_assigned_rows()->add(AssignedRows::ASSIGNED_ROWS_NONE);
  }
  const OtherSetPoints others = survey_other_set_points(population, set_point);
  if (option == AssignedRows::ASSIGNED_ROWS_OTHERS && !others.specific) {
    return handle.fail(translate("You must assign rows for another set point before selecting the Others option."));
  }
  while (static_cast<unsigned>(population.row_list_size()) <= set_point) population.mutable_row_list()->add();
  if (option == AssignedRows::ASSIGNED_ROWS_CUSTOM) option = settled_custom_option(rows, handle->planter().num_rows());
  population.mutable_assigned_rows()->set(static_cast<int>(set_point), option);
  if (rows != nullptr) {
    auto* flags = population.mutable_row_list()->mutable_get(static_cast<int>(set_point))->mutable_row_active();
    for (int r = 0; r < kRowListSize; ++r) set_row_flag(flags, r, (*rows)[static_cast<std::size_t>(r)] != 0);
  }
  const auto complement = complement_rows(option);
  if (others.count == 1 && complement) population.mutable_assigned_rows()->set(others.first, *complement);
  reconcile_set_point_rows(*handle, static_cast<int32_t>(set_point));
  return handle.validate();
}

ValidationResult set_population_hybrid_rows(ChangeSet<CTPlanterConfig> handle, const HybridRowTable& hybrid_rows) {
  apply_hybrid_set_point_rows(*handle, hybrid_rows);
  return handle.validate();
}

}  // namespace veltrin::config
