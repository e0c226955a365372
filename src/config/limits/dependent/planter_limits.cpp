#include "config/limits/dependent/planter_limits.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "config/limits/row_pattern.h"
#include "i18n/language.h"

namespace veltrin::config {

namespace {

struct PlanterTypesOfMake {
  int make;
  std::initializer_list<int> types;
};

// The types each make offers, in the order offered.
const std::array<PlanterTypesOfMake, 7> kPlanterTypesOfMake{{
    {0, {0, 3, 12, 14, 15, 16, 17, 18}},
    {1, {0, 1, 8, 11, 13, 9}},
    {2, {4, 5, 6, 7}},
    {3, {0, 2}},
    {4, {0}},
    {5, {10}},
    {6, {0}},
}};

struct PlanterRowCounts {
  int make;
  int type;
  std::initializer_list<uint32_t> rows;
};

constexpr int kPlanterCustomMake = 5;
constexpr int kPlanterCustomType = 10;

const std::initializer_list<uint32_t> kPlanterWhiteRows{4, 6, 8, 10, 11, 12, 13, 15, 16, 20, 23, 24, 31};
const std::initializer_list<uint32_t> kPlanterDeereDrawbarRows{24, 26, 32, 36, 47, 48, 54};
const std::initializer_list<uint32_t> kPlanterCnhSmallRows{6, 8};
const std::initializer_list<uint32_t> kPlanterDeere48Rows{48};

// The row counts of each make and type (custom/custom is a range instead).
const std::array<PlanterRowCounts, 22> kPlanterRowCounts{{
    {0, 0, {4, 6, 8, 10, 11, 12, 16, 20, 23, 24, 31, 32}},
    {0, 3, {36}},
    {0, 12, kPlanterCnhSmallRows},
    {0, 14, kPlanterCnhSmallRows},
    {0, 15, {8, 12, 16}},
    {0, 16, {12, 16, 23, 24, 31}},
    {0, 17, {12, 16, 24}},
    {0, 18, {32, 36}},
    {1, 0, {2, 3, 4, 5, 6, 8, 10, 11, 12, 15, 16, 18, 20, 23, 24, 31, 32}},
    {1, 1, kPlanterDeereDrawbarRows},
    {1, 11, kPlanterDeereDrawbarRows},
    {1, 8, kPlanterDeere48Rows},
    {1, 9, kPlanterDeere48Rows},
    {1, 13, kPlanterDeere48Rows},
    {2, 4, {12, 16, 18, 24, 32}},
    {2, 5, {24, 36, 47, 48}},
    {2, 6, {16, 24, 31, 32}},
    {2, 7, {32}},
    {3, 0, {4, 6, 8, 10, 11, 12, 15, 16, 20, 23, 24, 31, 32}},
    {3, 2, {36}},
    {4, 0, kPlanterWhiteRows},
    {6, 0, kPlanterWhiteRows},
}};

ValueLimits<PlanterConfig_ActiveRows> planter_row_option_limits(const char* label) {
  ValueLimits<PlanterConfig_ActiveRows> limits;
  limits.set_label(translate(label));
  return limits;
}

// The row option of one seed exit over the rows' exit locations.
ValueLimits<PlanterConfig_ActiveRows> planter_exit_rows_limits(const char* label, const CTPlanterConfig& root,
                                                               uint32_t exit) {
  ValueLimits<PlanterConfig_ActiveRows> limits = planter_row_option_limits(label);
  const CTRepeatedField<uint32_t>& rows = root.planter().row_exit_location();
  const uint32_t row_count = root.planter().num_rows();
  set_row_set_validator(limits, row_count, &rows, exit);
  return limits;
}

}  // namespace

ValueLimits<PlanterConfig_Planter_PlanterType> PlanterConfig_CTPlanter_type_limits(const CTPlanterConfig& root) {
  ValueLimits<PlanterConfig_Planter_PlanterType> limits;
  limits.set_label(translate("planter type"));
  const int make = static_cast<int>(root.planter().make());
  for (const PlanterTypesOfMake& entry : kPlanterTypesOfMake) {
    if (entry.make != make) continue;
    for (int type : entry.types) limits.add_option(static_cast<PlanterConfig_Planter_PlanterType>(type));
  }
  return limits;
}

ValueLimits<uint32_t> PlanterConfig_CTPlanter_num_rows_limits(const CTPlanterConfig& root) {
  ValueLimits<uint32_t> limits;
  limits.set_label(translate("number of rows"));
  const int type = static_cast<int>(root.planter().type());
  const int make = static_cast<int>(root.planter().make());
  if (make == kPlanterCustomMake && type == kPlanterCustomType) {
    limits.add_range(kPlanterRowsMin, kPlanterRowsMax);
    return limits;
  }
  for (const PlanterRowCounts& entry : kPlanterRowCounts) {
    if (entry.make != make || entry.type != type) continue;
    for (uint32_t rows : entry.rows) limits.add_option(rows);
  }
  return limits;
}

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_active_rows_limits(const CTPlanterConfig& root) {
  ValueLimits<PlanterConfig_ActiveRows> limits = planter_row_option_limits("active rows");
  const CTRepeatedField<bool>& rows = root.planter().row_active();
  const uint32_t row_count = root.planter().num_rows();
  set_row_set_validator(limits, row_count, &rows, true);
  return limits;
}

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_exit1_rows_limits(const CTPlanterConfig& root) {
  return planter_exit_rows_limits("exit 1 rows", root, 1u);
}

ValueLimits<PlanterConfig_ActiveRows> PlanterConfig_CTPlanter_exit2_rows_limits(const CTPlanterConfig& root) {
  return planter_exit_rows_limits("exit 2 rows", root, 2u);
}

}  // namespace veltrin::config
